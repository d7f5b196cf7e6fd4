// Writes each fuzz target's seed corpus, made by the engine's own writers, into
// <folder>/<target>/: the inputs the readers meet in the field, for the fuzzer to mutate.
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "LevelCommandBytes.h"
#include "LevelScreenBytes.h"
#include "SampleModels.h"
#include "SoundAuthoring.h"
#include "game/sim/ProgressSamples.h"
#include "graphics/TextureFileBuilders.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/particles/ModifierKeyBlocks.h"
#include "support/HostileScripts.h"
#include "support/ImageFixtures.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"
#include "archiver/Archiver.h"
#include "archiver/ZlibArchiver.h"
#include "config/Config.h"
#include "graphics/font/FontResource.h"
#include "io/CurrentFolder.h"
#include "io/FileOperations.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "menu/RateController.h"
#include "platform/Win32File.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/image/GfxImageFile.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "resource/DataResource.h"
#include "resource/PackFormat.h"
#include "resource/ResourceSource.h"
#include "resource/XmlBinaryForm.h"
#include "resource/XmlResource.h"
#include "sim/ProductInfo.h"
#include "text/TextBinary.h"
#include "text/TextResource.h"
#include "xml/XmlDocument.h"

#include <lua.hpp>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Collects sample inputs, made in memory or copied from the repository's content, and stores each
// as a numbered file in the folder of the target that reads it. Each writer takes the root folder,
// opens one or more cSeedFolder objects on it and hands them finished bytes or the path of a file.
// The writers run one after another from main and share the engine's singletons and the global
// byte-swap flag, so what one writer leaves there is what the next one finds. Those that need
// player profiles start the profile manager for themselves and shut it down at their end. The XML
// documents and text chapters are made once in main and reused by several writers.
class cSeedFolder
{
public:
    // The target's folder is made together with any missing parents, and one that already exists
    // is kept with its files, so several objects may be opened on the same target. A folder that
    // cannot be made throws out of the constructor.
    cSeedFolder(const fs::path& root, const char* target) : m_folder(root / target) { fs::create_directories(m_folder); }

    // The other Add overloads and AddFile all end here, so numbering and error reporting live in
    // one place.
    void Add(const uint8_t* data, size_t size)
    {
        // One numbering for all folders: two writers may fill the same folder.
        static int s_serial = 0;
        // The number goes up before it is used, so the first file is seed_1. For the first XML
        // document this gives seed_1 in fuzz_xml_text, seed_2 in fuzz_text and seed_3 in
        // fuzz_xml_binary. A seed added in the middle shifts the numbers of all later ones, in
        // every folder.
        const std::string path = (m_folder / ("seed_" + std::to_string(++s_serial))).string();
        // A failed write is reported and the run goes on; main's exit code does not show it.
        if (!WriteFuzzFile(path, data, size))
            std::fprintf(stderr, "seed %s not written\n", path.c_str());
    }
    // Takes the whole buffer through Data() and Size() and never asks for the stream's position,
    // so callers need not rewind a stream they have just written.
    void Add(cMemoryStream& stream) { Add(stream.Data(), stream.Size()); }
    void Add(const std::vector<uint8_t>& bytes) { Add(bytes.data(), bytes.size()); }
    // Copies the file's bytes as they are at the time of the call, under a new numbered name; the
    // source's name and extension are dropped. Callers rely on the immediate copy: they add the
    // same path again after the engine has rewritten it, and get a second, different seed.
    void AddFile(const std::string& path)
    {
        cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        cMemoryStream bytes;
        bytes.CopyFrom(file);
        Add(bytes);
    }

private:
    fs::path m_folder;
};

// Returns the new child, not the parent, so calls nest from the outside in: the innermost call
// makes the outermost element. AddNamed(AddNamed(root, "group", "game"), "group", "texts") puts
// "texts" inside "game".
XmlNode* AddNamed(XmlNode* parent, const char* element, const char* name)
{
    XmlNode* child = parent->AddChild(element);
    child->AddAttribute("name")->SetValue(name);
    return child;
}

// The shapes of the content's XML: settings items, texts with every escaped character,
// nested groups of phrases, and the game's text file.
std::vector<std::unique_ptr<XmlDocument>> MakeDocuments()
{
    // The order counts: main passes documents[1], the "scene" with the escaped characters, on to
    // the pack writer. A new document belongs at the end.
    std::vector<std::unique_ptr<XmlDocument>> documents;
    auto config = std::make_unique<XmlDocument>("config");
    // All three keys get the same "0.7", whatever kind of setting they name, so the items differ
    // only in their id.
    for (const char* key : {"music_volume", "video.window", "log"}) {
        XmlNode* item = config->GetRoot().AddChild("item");
        item->AddAttribute("id")->SetValue(key);
        item->AddAttribute("value")->SetValue("0.7");
    }
    documents.push_back(std::move(config));

    auto escapes = std::make_unique<XmlDocument>("scene");
    // The same special characters stand in an attribute here and in an element's text below, since
    // the two places are escaped separately in XML: a quote matters inside an attribute value, an
    // angle bracket in both.
    escapes->GetRoot().AddAttribute("name")->SetValue("a \"quoted\" <island> & 'more'");
    XmlNode* layer = escapes->GetRoot().AddChild("layer");
    layer->SetValue("text & <tags> \"quotes\" 'apostrophes'");
    layer->AddChild("object")->AddAttribute("pos")->SetValue("1.5 0 -2");
    // In an element name the backslash parts the steps of a path, so this asks for a "model"
    // inside an "object". In the value it is an ordinary character.
    layer->AddChild("object\\model")->AddAttribute("file")->SetValue("models\\palm.gscene");
    documents.push_back(std::move(escapes));

    auto texts = std::make_unique<XmlDocument>("texts");
    XmlNode* variant = AddNamed(AddNamed(&texts->GetRoot(), "group", "game"), "group", "texts");
    XmlNode* section = AddNamed(AddNamed(AddNamed(variant, "v", "common"), "group", "main"), "group", "messages");
    // The doubled backslash leaves two characters in the text, a backslash and an "n", and not a
    // line break.
    AddNamed(section, "phrase", "title")->AddAttribute("text")->SetValue("Island Resort\\nLoading...");
    documents.push_back(std::move(texts));

    auto description = std::make_unique<XmlDocument>("resource");
    description->GetRoot().AddAttribute("type")->SetValue("text_resource");
    // The variable is used again for another document. The node it pointed to before still lives
    // in the vector, because moving the unique_ptr moved only the pointer to the document.
    section = AddNamed(AddNamed(&description->GetRoot(), "chapter", "hud"), "section", "money");
    AddNamed(section, "phrase", "balance")->AddAttribute("text")->SetValue("Balance: %d \xE2\x82\xAC");
    documents.push_back(std::move(description));
    return documents;
}

// Each document yields three seeds: its saved text for the XML parser, the same text for the text
// target, which also tries its input as XML, and the binary node form. Documents that hold no
// texts go to the text target as well, so it also meets XML of the wrong shape.
void WriteXmlSeeds(const fs::path& root, const std::vector<std::unique_ptr<XmlDocument>>& documents)
{
    cSeedFolder text(root, "fuzz_xml_text");
    cSeedFolder binary(root, "fuzz_xml_binary");
    cSeedFolder texts(root, "fuzz_text");
    for (const auto& document : documents) {
        cMemoryStream saved;
        document->Save(saved);
        text.Add(saved);
        texts.Add(saved);
        cMemoryStream form;
        WriteXmlBinaryForm(form, document->GetRoot());
        binary.Add(form);
    }
}

// The three levels of keys are chapter, section and phrase, and indexing creates the levels that
// are not there yet. The result has two chapters, three sections' worth of nesting at most and
// three phrases; "hud", "money", "balance" is also the path used in the "resource" document.
TextChapterMap MakeChapters()
{
    TextChapterMap chapters;
    chapters["hud"]["money"]["balance"] = u"Balance: %d \u20AC";
    chapters["hud"]["money"]["debt"] = u"Debt";
    chapters["menu"]["main"]["title"] = u"Island Resort";
    return chapters;
}

// Uses cZlibArchiver directly, so the blobs carry no method name; the zlib target supplies "Zlib"
// itself when it unpacks them.
void WriteTextAndZlibSeeds(const fs::path& root, const TextChapterMap& chapters)
{
    cSeedFolder texts(root, "fuzz_text");
    cMemoryStream binary;
    WriteTextChapters(binary, chapters);
    texts.Add(binary);

    cSeedFolder zlib(root, "fuzz_zlib");
    cZlibArchiver archiver;
    // Three sizes of raw data: none at all, 14 bytes that hardly shrink, and 3004 bytes whose long
    // run of one letter packs into back references before the four different letters at the end.
    for (const std::string& raw : {std::string(), std::string("island resort "), std::string(3000, 'a') + "palm"}) {
        cMemoryStream input;
        input.Write(raw.data(), static_cast<uint32_t>(raw.size()));
        // Writing leaves the position at the end of the stream; without the rewind the archiver
        // would start reading there and find nothing.
        input.Seek(0, STREAM_SEEK_BEGIN);
        cMemoryStream blob;
        if (archiver.Compress(input, blob))
            zlib.Add(blob);
    }
}

// Returns a new stream on each call, owned by the counted reference, with its position at the
// start so that a resource reads it from the first byte. The bytes are copied, so the string
// passed in may be a temporary.
cCountedRef<cStream> MemorySource(const std::string& bytes)
{
    auto* stream = new cMemoryStream();
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return cCountedRef<cStream>(stream);
}

// Copies by length and not up to a terminator, so the zero bytes in a binary form survive the trip
// through std::string.
std::string StringOf(cMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

// Raw data, an XML resource (written in its binary form) and a text resource, stored and packed.
void WritePackSeeds(const fs::path& root, const TextChapterMap& chapters, const XmlDocument& document)
{
    cSeedFolder packs(root, "fuzz_pack");
    cMemoryStream xmlText;
    document.Save(xmlText);
    cMemoryStream textForm;
    WriteTextChapters(textForm, chapters);
    // The data resource is 605 bytes long, 600 of them the same letter, so its stored and its
    // packed entry differ clearly in size.
    cDataResource data("readme", cResourceSource(MemorySource(std::string(600, 'x') + " data"), "", "", false));
    cXmlResource xml("scene", cResourceSource(MemorySource(StringOf(xmlText)), "scene.xml", "", false));
    cTextResource texts("texts", cResourceSource(MemorySource(StringOf(textForm)), "", "", false));
    // The texts are read from their binary form here, so the chapters are in memory when the packs
    // are written. The other two resources are handed over with nothing but their sources.
    texts.Load();
    // The vector holds plain pointers to the three locals above, which must outlive both WritePack
    // calls.
    const std::vector<cResource*> resources{&data, &xml, &texts};
    // The same resources go through both modes, so the two seeds differ only in how the entries
    // are compressed. A pack that cannot be written is left out without a message.
    for (int mode : {COMPRESS_STORED, COMPRESS_DEFAULT}) {
        cMemoryStream pack;
        if (WritePack(resources, pack, mode))
            packs.Add(pack);
    }
}

// The steps depend on each other: profiles are created and filled, then stored, then the list is
// saved, and only then are the files copied. Moving an AddFile before the save it follows would
// copy an older file or none.
void WriteProfileSeeds(const fs::path& root)
{
    cProfileManager* manager = StartFuzzProfiles();
    cSeedFolder profiles(root, "fuzz_profile");
    cSeedFolder lists(root, "fuzz_profile_list");
    // Each profile saved with progress of its own when the next one is selected.
    int variant = 1;
    // Ann gets variant 1 of the sample progress and Bob variant 2. FillProgress works on the
    // current profile, so it has to come after SelectProfile.
    for (const char16_t* name : {u"Ann", u"Bob"}) {
        manager->CreateProfile(name);
        manager->SelectProfile(name);
        FillProgress(*cPlayerProgress::Current(), variant++);
    }
    // Bob is the last one selected, and no later selection saves him, so his profile is stored
    // explicitly.
    GetCurrentProfile()->Store(true);
    manager->SaveProfileList();
    lists.AddFile(manager->ProfileFolder() + "profiles.data");
    // A list whose global record holds a rated game and counted prompts.
    cProductInfo* info = cProductInfo::Instance();
    // The counters belong to a singleton that outlives this function. They are kept here and put
    // back after the second list is saved, so that the 3 and the 9 do not reach the seeds written
    // later.
    const int32_t counters[2] = {info->rateCounter, info->secondCounter};
    // Marks the game as rated in the shared rate controller, for the one list saved below;
    // ResetState takes the mark back afterwards.
    cRateController::Instance()->OnRateNow();
    info->rateCounter = 3;
    info->secondCounter = 9;
    manager->SaveProfileList();
    cRateController::Instance()->ResetState();
    info->rateCounter = counters[0];
    info->secondCounter = counters[1];
    for (const char16_t* name : {u"Ann", u"Bob"})
        profiles.AddFile(manager->ProfileFilePath(name, false));
    lists.AddFile(manager->ProfileFolder() + "profiles.data");
    // The legacy form of a profile file is the game data alone, unwrapped.
    cMemoryStream legacy;
    // The current profile is still Bob, so this seed holds the same progress as his profile file,
    // without the wrapping.
    cPlayerProgress::Current()->SaveGameData(legacy);
    profiles.Add(legacy);

    cSeedFolder names(root, "fuzz_profile_name");
    // Each name gives two seeds, the encoded file name and the plain UTF-8 text, eight in all. The
    // names cover plain ASCII, an accented letter, a character from outside the Latin script
    // followed by a space and a digit, and one that starts with a minus sign and a number.
    for (const char16_t* name : {u"Ann", u"Zo\u00EB", u"\u5C9B 2", u"-1 x"}) {
        const std::string fileName = ProfileFileName(name, false);
        names.Add(reinterpret_cast<const uint8_t*>(fileName.data()), fileName.size());
        const std::string text = WideToUtf8(name);
        names.Add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Comes last because everything above reads the manager or the current progress; the next
    // writer that needs profiles starts them again.
    manager->Shutdown();
}

// The save-slot list as the manager writes it after renaming the one slot of a list made
// by hand (the manager has no other way to add one).
void WriteSaveSlotSeeds(const fs::path& root)
{
    // Declared before the current folder is changed, so the temporary folder is destroyed only
    // after PopCurrentFolder has left it.
    cTempFolder work;
    PushCurrentFolder(work.Path());
    cProfileManager* manager = cProfileManager::Instance();
    cMemoryStream list;
    // The four letters are written byte by byte without the terminating zero, so their order in
    // the file does not depend on the byte-swap setting. The three numbers after them go through
    // the stream helper as 32-bit values.
    for (const char* byte = "PRFL"; *byte; ++byte)
        list.Write(byte, 1);
    for (uint32_t value : {102u, 1u, 1u})
        StreamWriteValue32(list, value);
    StreamWriteWideString(list, u"Beach");
    // The folder has to exist before the list is written into it.
    CreateFolder(manager->SaveSlotFolder());
    WriteFuzzFile(manager->SaveSlotFolder() + "saveslots.data", list.Data(), list.Size());
    // The list is on disk and the cheat mode set before the profiles start, because the renames
    // below need the manager to know a slot called "Beach".
    manager->SetCheatMode(true);
    StartFuzzProfiles();
    cSeedFolder seeds(root, "fuzz_save_slots");
    WideString previous = u"Beach";
    // Each rename names the slot by its present name, so "previous" must follow every step: Beach
    // becomes Alps with a mountain sign, and that becomes Sea. The list file is copied after each
    // rename, which gives two seeds.
    for (const char16_t* name : {u"Alps \u26F0", u"Sea"}) {
        manager->RenameSaveSlot(previous, name);
        previous = name;
        seeds.AddFile(manager->SaveSlotFolder() + "saveslots.data");
    }
    manager->Shutdown();
    // Restores the folder that was current on entry; later writers must not run inside the
    // temporary one.
    PopCurrentFolder();
}

// The record's own bytes in both byte orders, and profile files that hold records.
void WriteProgressSeeds(const fs::path& root)
{
    cProfileManager* manager = StartFuzzProfiles();
    cSeedFolder records(root, "fuzz_progress");
    cSeedFolder profiles(root, "fuzz_profile");
    cSeedFolder slots(root, "fuzz_save_slot");
    // Variant 0 stays as the constructor leaves it, the record of a player who has done nothing; 1
    // and 2 are filled with sample progress. With two byte orders each, that makes six record
    // seeds.
    for (const int variant : {0, 1, 2}) {
        cPlayerProgress record;
        if (variant > 0)
            FillProgress(record, variant);
        for (const bool swapped : {false, true}) {
            // The flag is global and affects every stream. It is set back to false after the loop,
            // before SaveToFile, so that the profile files and all later seeds are in the normal
            // order.
            SetByteSwapFlag(swapped);
            cMemoryStream bytes;
            record.Write(bytes);
            records.Add(bytes);
        }
        SetByteSwapFlag(false);
        // Adding the variant to the digit zero gives the names Progress0, Progress1 and Progress2,
        // so every record has a file of its own. This works for a single digit only.
        record.SetName(u"Progress" + std::u16string(1, u'0' + variant));
        if (record.SaveToFile(record.GetFilePath())) {
            // One file serves two targets, as a profile and as a save slot.
            profiles.AddFile(record.GetFilePath());
            slots.AddFile(record.GetFilePath());
        }
    }
    manager->Shutdown();
}

// A player part-way through the content: a medal at each of the content's locations and
// every research of its catalogue, some done, one running; saved as a profile file and as
// the record's own bytes.
void WriteContentProgressSeeds(const fs::path& root)
{
    cFileStream levelsFile(RESORT_SOURCE_DIR "/content/data/levels/levels_desc.xml", FILE_OPEN_EXISTING,
                           FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    cFileStream catalogueFile(RESORT_SOURCE_DIR "/content/data/building_config.xml", FILE_OPEN_EXISTING,
                              FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    const XmlDocument levels(levelsFile), catalogue(catalogueFile);
    cProfileManager* manager = StartFuzzProfiles();
    manager->CreateProfile(u"Content");
    manager->SelectProfile(u"Content");
    // The reference is to the selected profile's progress, so it is taken after SelectProfile and
    // must not be used once the manager is shut down.
    cPlayerProgress& record = *cPlayerProgress::Current();
    // Counts down over the locations and then stays at 1: the first four get 4, 3, 2 and 1, and
    // any further ones get 1. The value never reaches 0, so each location holds a medal.
    int32_t medal = 4;
    if (const XmlNode* locations = levels.GetRoot().FindChild("locations_desc"))
        for (const XmlNode* location = locations->GetFirstChild(); location; location = location->GetNextSibling())
            record.completedLocations[std::string(location->GetName())] = {medal > 1 ? medal-- : 1, 40};
    // Flips after each named research, so the first is done, the second not, the third done again.
    // The first one not done, the second in the list, becomes the research in progress.
    bool done = true;
    if (const XmlNode* researches = catalogue.GetRoot().FindChild("researches"))
        for (const XmlNode* research = researches->GetFirstChild(); research; research = research->GetNextSibling()) {
            const std::string name = GetXmlAttribute(research, "building");
            // An entry without a building name is passed over before the flip, so it does not
            // disturb the alternation.
            if (name.empty())
                continue;
            record.unlockFlags[name] = done;
            if (!done && record.currentResearch.empty())
                record.currentResearch = name;
            done = !done;
        }
    // A research counts as active only if one was found above; a catalogue with fewer than two
    // named researches leaves the name empty and the flag false.
    record.researchActive = !record.currentResearch.empty();
    record.researchElapsed = 12.5f;
    record.wealth = 2400;
    record.researchPoints = 6;
    // The profile must be stored before its file is copied on the next line.
    record.Store(true);
    cSeedFolder(root, "fuzz_profile").AddFile(manager->ProfileFilePath(u"Content", false));
    cMemoryStream bytes;
    record.Write(bytes);
    cSeedFolder(root, "fuzz_progress").Add(bytes);
    manager->Shutdown();
}

// Saves the settings once through the engine's own configuration and copies the file it wrote, so
// the seed has the form the game itself leaves behind.
void WriteConfigSeeds(const fs::path& root)
{
    cConfig* config = cConfig::Instance();
    // The three variables are static because the configuration is given their addresses and, as a
    // singleton, lives on after this function returns; ordinary locals would leave it pointing at
    // dead stack memory.
    static int32_t width = 1280;
    static bool window = true;
    static float volume = 0.5f;
    config->BindInt("video.width", &width);
    config->BindBool("video.window", &window);
    config->BindFloat("music_volume", &volume);
    config->SetValue("short_name", "fz");
    config->Load();
    config->Save();
    cSeedFolder seeds(root, "fuzz_config");
    seeds.AddFile(config->GetConfigPath());
}

// The demo fonts' descriptions as the content carries them, and their binary forms
// written by the font resource.
void WriteFontSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_font");
    // A directory is walked in no fixed order, so the seed numbers of these files can differ from
    // one machine to the next. The folder has to exist, since the iterator throws otherwise.
    for (const auto& entry : fs::directory_iterator(fs::path(RESORT_SOURCE_DIR) / "content" / "data" / "fonts")) {
        if (entry.path().extension() != ".resource")
            continue;
        seeds.AddFile(entry.path().string());
        cFileStream file(entry.path().string(), FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        XmlDocument description(file);
        cFontResource font("seed", cResourceSource());
        // The font is read from the first "resource" element in the file, so the binary seed
        // covers that one only, while the copied file keeps all of them. The empty resource source
        // is enough because the description comes from the XML node.
        font.LoadFromXml(description.GetRoot().FindChild("resource"));
        cMemoryStream binary;
        font.WriteData(binary);
        seeds.Add(binary);
    }
}

// The demo effects as the content and the tests carry them, for the reader and for effects
// made on a device.
void WriteEffectSeeds(const fs::path& root)
{
    cSeedFolder parsed(root, "fuzz_effect");
    cSeedFolder created(root, "fuzz_effect_create");
    for (const char* folder :
         {RESORT_SOURCE_DIR "/content/data/shaders", RESORT_SOURCE_DIR "/tests/graphics/shaders"}) {
        // Looks at the folder itself and not below it, so an effect placed in a subfolder yields
        // no seed.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".fx") {
                parsed.AddFile(entry.path().string());
                created.AddFile(entry.path().string());
            }
        }
    }
}

// Small images in every format of the image layer (DDS in every pixel format its reader
// converts), one demo texture, and the engine's own containers around them. The texture
// resources read all of them.
void WriteImageSeeds(const fs::path& root)
{
    const TestImage image = GradientImage(16, 16);
    // The last JPEG is encoded with one component; it is a seed of its own and also the second
    // picture of the JIMG container below.
    const Bytes png = EncodePng(image), jpeg = EncodeJpeg(image), grey = EncodeJpeg(image, 1);
    cSeedFolder images(root, "fuzz_image");
    cSeedFolder textures(root, "fuzz_texture");
    for (const Bytes& file : {png, jpeg, grey, EncodeTga(image), EncodeBmp(image)}) {
        images.Add(file);
        textures.Add(file);
    }
    // 16 x 16 pixels of 4 bytes, or 4 rows of DXT blocks, rows 64 bytes apart.
    const uint8_t* pixels = reinterpret_cast<const uint8_t*>(image.pixels.data());
    for (uint32_t format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5,
                            D3DFMT_A4R4G4B4, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
        Bytes dds;
        // One pitch of 16 * 4 = 64 bytes fits every format: a row of 32-bit pixels takes exactly
        // 64, rows of 24-bit and 16-bit pixels take 48 and 32, and a row of four DXT3 or DXT5
        // blocks takes 4 * 16 = 64. The pixel buffer of 16 * 64 = 1024 bytes is therefore never
        // overrun.
        if (!GfxWriteDds(format, image.width, image.height, pixels, image.width * 4, dds)) {
            std::fprintf(stderr, "DDS seed of format %u not written\n", format);
            continue;
        }
        images.Add(dds);
        textures.Add(dds);
    }
    images.AddFile(RESORT_SOURCE_DIR "/tests/game/data/demo_scenes/textures/building_thatch.png");

    cSeedFolder jimg(root, "fuzz_jimg");
    // The first seed is two JPEGs joined with their sizes, the second a bare JPEG without any
    // container, so that both ways into the reader are covered.
    for (const Bytes& file : {JoinWithSizes(jpeg, grey), jpeg}) {
        jimg.Add(file);
        textures.Add(file);
    }
    cSeedFolder aimg(root, "fuzz_aimg");
    aimg.Add(JoinWithSizes(png, EncodePng(SolidImage(16, 16, 0x80FFFFFF))));
    aimg.Add(JoinWithSizes(jpeg, png));
}

// PVR: 8888 in both header lengths, 4444, and both PVRTC depths. GIM: 8888, a swizzled
// 4-bit image with its palette, DXT1 and DXT5.
void WritePvrAndGimSeeds(const fs::path& root)
{
    // 64 bytes make a 4 x 4 image with 4 bytes a pixel. The values step by 13 and wrap at 256, so
    // byte 19 is 247 and byte 20 is 4, and neighbouring pixels differ.
    Bytes pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 13);
    const Bytes pvrtc(32, 0x5A);
    cSeedFolder pvr(root, "fuzz_pvr");
    // The texture resources fall back on both readers.
    cSeedFolder textures(root, "fuzz_texture");
    // The data lengths match the sizes in the headers: 4 x 4 pixels of 2 bytes need 32 bytes,
    // hence the half of the pixel buffer; 8 x 8 at 4 bits and 16 x 8 at 2 bits need 32 as well, so
    // one PVRTC buffer serves both depths.
    for (const Bytes& file : {PvrFile(44, 4, 4, 0x12, pixels), PvrFile(52, 4, 4, 0x12, pixels),
                              PvrFile(44, 4, 4, 0x10, Bytes(pixels.begin(), pixels.begin() + 32)),
                              PvrFile(44, 8, 8, 0x19, pvrtc), PvrFile(44, 16, 8, 0x18, pvrtc)}) {
        pvr.Add(file);
        textures.Add(file);
    }

    cSeedFolder gim(root, "fuzz_gim");
    GimImageLayout colour;
    colour.width = colour.height = 4;
    gim.Add(GimFile(GimImageData(colour, pixels)));
    // A row of 32 pixels at 4 bits is 16 bytes, which meets the pitch alignment of 16, and 8 rows
    // make the 16 * 8 = 128 bytes passed below. All those bytes are equal, so reordering them for
    // the swizzle would change nothing.
    GimImageLayout indexed;
    indexed.format = 4;
    indexed.order = 1;
    indexed.width = 32;
    indexed.height = 8;
    indexed.bitsPerPixel = 4;
    indexed.pitchAlign = 16;
    GimImageLayout palette;
    palette.width = 16;
    Bytes entries;
    // Sixteen entries of 4 bytes, one for each value a 4-bit index can take. Entry 3, for example,
    // is 48, 3, 252, 255.
    for (uint32_t i = 0; i < 16; ++i)
        entries.insert(entries.end(), {uint8_t(i * 16), uint8_t(i), uint8_t(255 - i), 255});
    gim.Add(GimFile(GimImageData(indexed, Bytes(16 * 8, 0x21)), GimImageData(palette, entries)));
    GimImageLayout dxt;
    dxt.format = 8;
    dxt.width = dxt.height = 4;
    dxt.bitsPerPixel = 16;
    gim.Add(GimFile(GimImageData(dxt, {0x03, 0, 0, 0, 0x1F, 0x00, 0x00, 0xF8})));
    // The layout is changed and used again for the second block format. A 4 x 4 image is a single
    // block, 8 bytes long in DXT1 above and 16 in DXT5 here.
    dxt.format = 10;
    dxt.bitsPerPixel = 32;
    gim.Add(GimFile(GimImageData(dxt, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 255, 0})));
    textures.Add(GimFile(GimImageData(indexed, Bytes(16 * 8, 0x21)), GimImageData(palette, entries)));
}

// The two smallest demo sounds, a short stereo WAV and a short Ogg Vorbis (the demo
// music is tens of kilobytes: the encoder makes a smaller one).
void WriteSoundSeeds(const fs::path& root)
{
    cSeedFolder wav(root, "fuzz_wav_reader");
    for (const char* name : {"button_click.wav", "rating_click.wav"})
        wav.AddFile(std::string(RESORT_SOURCE_DIR "/content/data/sounds/") + name);
    wav.Add(MakePcmWav(SineTone(440.0, 0.01, 2, 44100), 2, 44100));
    // A file with chunks a reader must step over. The LIST chunk carries the letters "data" as its
    // text, so a reader that searches for them, instead of walking the chunks, stops at the wrong
    // place. Its 17 bytes and the 33 of the real data are odd lengths, where RIFF puts a padding
    // byte. 0x80 is silence in unsigned 8-bit samples.
    wav.Add(MakeRiffWave({{"JUNK", SoundBytes(28)},
                          {"fmt ", PcmFormatBlock(1, 1, 8000, 8)},
                          {"LIST", SoundBytes{'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 5, 0, 0, 0, 'd', 'a', 't', 'a', 0}},
                          {"data", SoundBytes(33, 0x80)}}));
    cSeedFolder ogg(root, "fuzz_ogg_reader");
    ogg.Add(EncodeOggVorbis(SineTone(440.0, 0.2, 1, 22050), 1, 22050));
}

// Scene descriptions compiled from XML: the tiny test scene, an empty one, and a nested
// one with repeated names, colours, shader requirements, motions and properties.
void WriteSceneSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_scene");
    // Two buttons share the name "ok" but have opposite shader requirements, one object has an
    // empty name and another has no name attribute. The "local" attribute lists nine numbers of an
    // identity matrix and then an offset of 10, 20, 0.
    const char* const nested = R"(<resource name="ui">
  <add_motion name="show" first="0" last="30" length="0.5"/>
  <window name="main" motion="Fade" color="1 0.2 0.4 0.6" text_id="title">
    <button name="ok" model="buttons.ok" shader_req="must_be" local="1 0 0 0 1 0 0 0 1 10 20 0">
      <animation name="hover" speed="0.5"/>
      <add_motion name="press" first="1" last="4" length="0.2" loop="1"/>
    </button>
    <button name="ok" shader_req="must_not_be" visible="0"/>
    <object><text name="label" font_id="3"/></object>
  </window>
  <object name="" enable="false"/>
</resource>)";
    for (const char* xml : {kTinySceneXml, nested, R"(<resource name="empty"/>)"}) {
        // Every description gives two seeds in the same folder, its compiled form and its XML
        // text, six in all.
        seeds.Add(StoredSceneForm(*CompileSceneXml(xml)));
        // The XML the compiler takes, as our own XML writer puts it.
        XmlDocument document;
        document.Parse(xml, std::strlen(xml));
        cMemoryStream text;
        document.Save(text);
        seeds.Add(text);
    }
}

// Description files: the demo's scenes and fonts, and one of every type that loads from
// its element, as our XML writer puts it.
void WriteDescriptionSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_description");
    for (const char* folder : {"scenes", "fonts"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(RESORT_SOURCE_DIR) / "content" / "data" / folder))
            if (entry.path().extension() == ".resource")
                seeds.AddFile(entry.path().string());
    }
    // One document with four resources directly under the root, one for each type name, so a
    // single seed leads into every loader. The last, of type "data", has no children.
    XmlDocument description("resources");
    XmlNode* texts = AddNamed(&description.GetRoot(), "resource", "hud_texts");
    texts->AddAttribute("type")->SetValue("text_resource");
    AddNamed(AddNamed(AddNamed(texts, "chapter", "hud"), "section", "money"), "phrase", "balance")
        ->AddAttribute("text")
        ->SetValue("Balance: %d");
    XmlNode* scene = AddNamed(&description.GetRoot(), "resource", "menu");
    scene->AddAttribute("type")->SetValue("scene_resource");
    AddNamed(scene, "object", "page")->AddChild("add_motion")->AddAttribute("name")->SetValue("appear");
    XmlNode* font = AddNamed(&description.GetRoot(), "resource", "font_small");
    font->AddAttribute("type")->SetValue("font");
    AddNamed(font, "texture", "font_small_0");
    XmlNode* symbol = font->AddChild("symbol");
    symbol->AddAttribute("char")->SetValue("65");
    symbol->AddAttribute("rect")->SetValue("0 0 8 12");
    AddNamed(&description.GetRoot(), "resource", "readme")->AddAttribute("type")->SetValue("data");
    cMemoryStream text;
    description.Save(text);
    seeds.Add(text);
}

// The demo's "game_config", as the content carries it and as our XML writer puts it.
void WriteGameConfigSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_game_config");
    const std::string path = RESORT_SOURCE_DIR "/content/data/game_config.xml";
    seeds.AddFile(path);
    cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    // Parsed from the file just copied, so the two seeds hold the same settings and differ only in
    // how the text is laid out.
    XmlDocument config(file);
    cMemoryStream text;
    config.Save(text);
    seeds.Add(text);
}

// Callback for lua_dump, which delivers the compiled chunk in pieces and passes its last argument
// through, here the string that collects them. Returning 0 asks for the next piece; any other
// value would stop the dump with that as its error.
int AppendChunk(lua_State*, const void* bytes, size_t size, void* chunk)
{
    static_cast<std::string*>(chunk)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// Scripts of the shapes the game runs: event handlers, "using", the engine's "log", errors
// caught and not; the hostile tests' scripts; and one precompiled by Lua's own writer, which
// the loader refuses.
void WriteScriptSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_script");
    // The first script defines the OnEvent that the target calls with 7, 0.5 and "fuzz": count
    // goes from 0 to 7 and the handler returns true, as 7 > 3. It must stay first, because
    // scripts[0] is also the one that is precompiled below. The last has a syntax error in its
    // second line, so its first line does not run either.
    const char* const scripts[] = {
        "count = 0\nfunction OnEvent(id, share, name)\n  count = count + id\n  log('event ', name, ' ', share)\n"
        "  return count > 3\nend\n",
        "local parts = {}\nfor word in string.gmatch('sun sea sand', '%a+') do table.insert(parts, word:upper()) end\n"
        "result = table.concat(parts, ','):rep(2)\nlevel = using('fuzz') or math.floor(2.5)\n",
        "ok, message = pcall(error, {code = 1})\nlocal co = coroutine.create(function(a) coroutine.yield(a * 2) end)\n"
        "print = nil\nreturn coroutine.resume(co, 21), setmetatable({}, {__index = function() return 0 end}).x\n",
        "before = 1\nafter = = 2\n",
    };
    for (const char* script : scripts)
        seeds.Add(reinterpret_cast<const uint8_t*>(script), std::strlen(script));
    // Every script the hostile tests hold to the budget, and the range that crashes Lua's own unpack.
    for (const sHostileCase& hostile : kHostileScripts) {
        // The setup and the body are joined by a line break, so that a comment or an unfinished
        // line at the end of the one cannot swallow the start of the other.
        const std::string script = std::string(hostile.setup) + "\n" + hostile.body + "\n";
        seeds.Add(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    }
    // The range from 0 to 2^31 - 1 holds 2^31 values, one more than a 32-bit signed integer can
    // count.
    const std::string unpack = "log(pcall(unpack, {}, 0, 2^31 - 1))";
    seeds.Add(reinterpret_cast<const uint8_t*>(unpack.data()), unpack.size());
    // The state gets no libraries: the script is only compiled and dumped, never run, so its calls
    // to "log" need not exist.
    lua_State* state = luaL_newstate();
    std::string chunk;
    // The dump takes the function on top of the stack, which is where loading has just put it, so
    // the tests must stay in this order. If one of them fails, this seed is left out.
    if (state && luaL_loadstring(state, scripts[0]) == 0 && lua_dump(state, &AppendChunk, &chunk) == 0)
        seeds.Add(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size());
    if (state)
        lua_close(state);
}

// A catalogue with every section and attribute kind, written by the XML writer, and the
// demo content's.
void WriteCatalogueSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_catalogue");
    XmlDocument catalogue("catalogue");
    const std::vector<std::pair<const char*, const char*>> attributes = {
        {"name", "hq"}, {"pad_type", "land"}, {"size", "2, 3"}, {"income", "40"}, {"materials", "100"},
        {"worker", "2"}, {"raiting_0", "5"}, {"building_time", "7.5"}, {"demolish_time", "4"},
        {"periodicity_buy_time", "90"}, {"demolish_worker", "2"}, {"upgrade_cost_0", "300"},
        {"upgrade_cost_3", "900"}, {"repair_time", "20"}};
    // The path makes both the section and the building inside it. The second building is added
    // through FindChild, so that it joins the same section and does not open another one.
    XmlNode* building = catalogue.GetRoot().AddChild("building_config\\building");
    for (const auto& [name, value] : attributes)
        building->AddAttribute(name)->SetValue(value);
    building = catalogue.GetRoot().FindChild("building_config")->AddChild("building");
    building->AddAttribute("name")->SetValue("ground_1");
    building->AddAttribute("pad_type")->SetValue("water");
    XmlNode* cell = catalogue.GetRoot().AddChild("cell_type_values\\cell_type_value");
    cell->AddAttribute("cell_type")->SetValue("beach");
    cell->AddAttribute("value")->SetValue("25");
    // The numbered attributes leave a gap, 0 and 2 without 1, as do the upgrade costs 0 and 3
    // above, so the reader also meets numbering that is not continuous.
    XmlNode* research = catalogue.GetRoot().AddChild("researches\\research");
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"building", "hq#2"}, {"time", "30"}, {"money_time", "5"}, {"money_fast", "20"}, {"building_0", "hq"},
             {"building_2", "ground_1"}})
        research->AddAttribute(name)->SetValue(value);
    cMemoryStream saved;
    catalogue.Save(saved);
    seeds.Add(saved);
    seeds.AddFile(RESORT_SOURCE_DIR "/content/data/building_config.xml");

    // The families' types with every number at one end of its range, or not a number.
    for (const char* value : {"2147483647", "-2147483648", "nan"}) {
        // One document for each value, so an overflow or a NaN in a sum is not hidden by a
        // different extreme next to it. The size attribute repeats the value, for example "nan,
        // nan".
        XmlDocument extremes("catalogue");
        XmlNode* types = extremes.GetRoot().AddChild("building_config");
        for (const char* name : {"hotel_button_0", "raiting_button_0", "income_button_0", "help_button_0"}) {
            XmlNode* type = types->AddChild("building");
            type->AddAttribute("name")->SetValue(name);
            type->AddAttribute("size")->SetValue(std::string(value) + ", " + value);
            for (const char* attribute : {"income", "materials", "worker", "people", "max_people", "income_0",
                                          "income_1", "materials_1", "worker_1", "upgrade_cost_0", "upgrade_cost_1",
                                          "building_time", "repair_time", "repair_materials", "periodicity_buy_time"})
                type->AddAttribute(attribute)->SetValue(value);
        }
        cMemoryStream extremesSaved;
        extremes.Save(extremesSaved);
        seeds.Add(extremesSaved);
    }
}

using XmlAttributes = std::vector<std::pair<const char*, std::string>>;

// A new element at the path with the attributes in order.
XmlNode* AddDescribedElement(XmlNode& parent, const char* path, const XmlAttributes& attributes)
{
    // The list is a vector and not a map, so attributes are added in the order given and a name
    // may occur twice, as "water" does in one of the level cells.
    XmlNode* element = parent.AddChild(path);
    for (const auto& [name, value] : attributes)
        element->AddAttribute(name)->SetValue(value);
    return element;
}

// Level descriptions written by the XML writer: one with every section and attribute kind
// (repeated flags, merged and unknown events, refused indices), a field's worth of cells,
// and the content's own.
void WriteLevelXmlSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_level_xml");
    XmlDocument every("level");
    XmlNode& level = every.GetRoot();
    AddDescribedElement(level, "settings",
                        {{"money", "1500"}, {"workers", "3"}, {"drown_probability", "5"}, {"motto", "sun"}});
    XmlNode* types = level.AddChild("available_building_types");
    for (const char* type : {"hut", "villa#2", "pier"})
        AddDescribedElement(*types, "building", {{"name", type}});
    // The flag is spelt "True" for one building and "true" for another. Index 500 lies far outside
    // the 128 cells of the field written further down, and "castle" is not among the types listed
    // above.
    XmlNode* buildings = level.AddChild("buildings");
    AddDescribedElement(
        *buildings, "building",
        {{"index", "17"}, {"type", "villa"}, {"player_own", "True"}, {"cost", "900"}, {"upgrade", "1"}});
    AddDescribedElement(*buildings, "building", {{"index", "18"}, {"type", "hut"}, {"player_own", "true"}});
    AddDescribedElement(*buildings, "building", {{"index", "2"}, {"type", "pier"}, {"event_type", "sale"}});
    AddDescribedElement(*buildings, "building", {{"index", "500"}, {"type", "hut"}});
    AddDescribedElement(*buildings, "building", {{"index", "40"}, {"type", "castle"}});
    XmlNode* cells = level.AddChild("cells");
    AddDescribedElement(*cells, "cell", {{"index", "0"}, {"water", "True"}, {"water", "no"}, {"road", "True"}});
    AddDescribedElement(*cells, "cell", {{"index", "1"}, {"sand", "True"}, {"grass", "True"}, {"work", "True"}});
    AddDescribedElement(*cells, "cell", {{"index", "17"}, {"grass", "True"}, {"unavailable", "True"}});
    // The indices -3 and 128 lie on either side of the valid range, which for a field of 128 cells
    // is 0 to 127.
    AddDescribedElement(*cells, "cell", {{"index", "-3"}, {"water", "True"}});
    AddDescribedElement(*cells, "cell", {{"index", "128"}, {"road", "True"}});
    XmlNode* events = level.AddChild("events");
    // The first two events agree in time, duration and type and differ only in the target, so they
    // are the pair to be merged. The one added after the loop has no time, duration or target at
    // all.
    const std::vector<std::array<const char*, 4>> described = {{"30", "10", "building_sale", "17"},
                                                                {"30", "10", "building_sale", "18"},
                                                                {"30", "20", "sale_by_type", "villa"},
                                                                {"10", "0", "breakdown", "hut"},
                                                                {"5", "0", "meteor", "1"}};
    for (const auto& [time, duration, type, target] : described)
        AddDescribedElement(*events, "event",
                            {{"time", time}, {"duration", duration}, {"type", type}, {"target", target}});
    AddDescribedElement(*events, "event", {{"type", "drown_tourist"}});
    cMemoryStream saved;
    every.Save(saved);
    seeds.Add(saved);

    XmlDocument field("level");
    XmlNode* fieldCells = field.GetRoot().AddChild("cells");
    // Fills 8 rows of 16 cells: the first three columns are water, then every index divisible by 5
    // is road and the rest sand. Index 18 is in column 2 and so water, 20 is road and 21 sand;
    // index 0 is water although 5 divides it, as the column is tested first.
    for (int32_t index = 0; index < 128; ++index)
        AddDescribedElement(*fieldCells, "cell",
                            {{"index", std::to_string(index)},
                             {index % 16 < 3 ? "water" : index % 5 == 0 ? "road" : "sand", "True"}});
    cMemoryStream savedField;
    field.Save(savedField);
    seeds.Add(savedField);

    // The content's locations, as the level generator writes them.
    for (const auto& entry : fs::directory_iterator(fs::path(RESORT_SOURCE_DIR) / "content" / "data" / "levels"))
        if (entry.path().filename().string().starts_with("location"))
            seeds.AddFile(entry.path().string());
}

// The level generator's own grids.
void WriteLevelGridSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_level_grid");
    // There is no test of the extension: whatever lies in this folder becomes a seed, so it should
    // hold nothing but grids.
    for (const auto& entry : fs::directory_iterator(fs::path(RESORT_SOURCE_DIR) / "tools" / "level_generator" / "levels"))
        seeds.AddFile(entry.path().string());
}

// Command sequences a level script runs: counting in every argument form, properties of
// live and deleted buildings, the end of the level twice, sounds, dialogs opened and
// closed, and commands after the level was replaced or stopped being current.
void WriteLevelCommandSeeds(const fs::path& root)
{
    using namespace level_command_bytes;
    cSeedFolder seeds(root, "fuzz_level_commands");
    // Each sequence starts from a new writer with the same points, so the seeds do not depend on
    // each other.
    const auto withPoints = [] {
        cLevelCommandWriter writer;
        writer.Points(1, 2, 3, 4);
        return writer;
    };
    // The number given to Call is the count of arguments that must follow it: with 3, exactly
    // three of Known, Word, Bool, Text and the like. A wrong count would make the target read the
    // next command's bytes as arguments.
    cLevelCommandWriter counting = withPoints();
    counting.Call("building_count", 1).Known(0);
    counting.Call("building_count", 3).Known(0).Known(2).Bool(false);
    counting.Call("building_count", 3).Known(0).Known(3).Word(2);
    counting.Call("building_count", 2).Known(1).Known(2);
    counting.Call("building_count", 0);
    seeds.Add(counting.Bytes());

    cLevelCommandWriter properties = withPoints();
    properties.Call("upgrade", 2).Object(2).Text("2");
    properties.Call("set_building_param", 3).Object(3).Known(7).Word(77);
    // Building 0 is object 2, since "none" and the level come before the buildings. The same
    // upgrade is called on it before and after this step, first alive and then deleted.
    properties.Step(STEP_DELETE_BUILDING, 0);
    properties.Call("upgrade", 2).Object(2).Text("3");
    // Object 1 is the level itself, so this sets a building's property on something that is not a
    // building, with a number far beyond the range of a float.
    properties.Call("set_building_param", 3).Object(1).Text("caption").Number(1e300);
    properties.Call("set_loc_var", 2).Text("a").Text(std::string(200, 'x'));
    properties.Call("get_loc_var", 1).Text("a");
    seeds.Add(properties.Bytes());

    cLevelCommandWriter ending = withPoints();
    ending.Call("set_sound_effect", 3).Known(6).Bool(false).Number(5);
    ending.Call("set_sound_effect", 2).Text("nothing").Bool(true);
    ending.Call("display_dlg", 2).Known(4).Known(5);
    ending.Call("stop_level", 1).Bool(true);
    ending.Step(STEP_CLOSE_DIALOG);
    ending.Call("display_dlg", 2).Text("no_such_form").Nil();
    ending.Call("level_complete", 0).Call("level_complete", 0);
    ending.Step(STEP_CLOSE_RESULTS);
    seeds.Add(ending.Bytes());

    cLevelCommandWriter replaced = withPoints();
    replaced.Call("play_time", 1).Number(33.5).Call("start_random_at", 1).Word(-1);
    replaced.Call("allow_demolish", 1).Bool(true).Call("set_fall", 1).Bool(true).Call("allow_drow", 0);
    // The new level is given the largest signed 32-bit number as its last value, so that anything
    // added to it would overflow.
    replaced.Call("level_complete", 0).Step(STEP_REPLACE_LEVEL).Points(10, 20, 30, 2147483647);
    replaced.Call("upgrade", 2).Object(3).Text("1");
    replaced.Call("load_xml", 1).Known(9).Call("start_animation", 1).Text("start");
    // Once the level is forgotten, the commands that count buildings and open dialogs run with no
    // level current.
    replaced.Step(STEP_FORGET_LEVEL).Call("building_count", 1).Known(0).Call("display_dlg", 1).Known(4);
    seeds.Add(replaced.Bytes());

    // The quests: forms made, the quest loaded and ticking, its bubble pressed, the watched
    // object clicked, deleted or its quest unloaded, and the quest events.
    cLevelCommandWriter quests = withPoints();
    // QuestCall counts arguments as Call does; Generic() and the value after it make one argument
    // together, so the five of quest_display_dlg are three quest texts and two generic values.
    quests.QuestCall("add_dialog_form", 1).QuestText(1).QuestCall("add_scene", 1).QuestText(2);
    quests.QuestCall("quest_add", 1).QuestText(0).Step(STEP_QUEST_UPDATE, 0).Step(STEP_QUEST_UPDATE, 15);
    quests.Step(STEP_QUEST_PRESS).Step(STEP_QUEST_CLICK).Step(STEP_QUEST_UPDATE, 1);
    quests.QuestCall("quest_get_param", 2).QuestText(7).Generic().Text("pier");
    quests.QuestCall("quest_display_dlg", 5).QuestText(4).QuestText(1).Generic().Number(1e300);
    quests.QuestText(5).Generic().Nil();
    quests.Step(STEP_QUEST_EVENT, QUEST_EVENT_RELOAD).Step(STEP_QUEST_UPDATE, 2);
    // Each deletion is followed at once by the step that would touch what was deleted: a click
    // after the spot is gone, a press after the forms are gone. Removing the quest is likewise
    // followed by an update and a click.
    quests.Step(STEP_QUEST_EVENT, QUEST_EVENT_DELETE_SPOT).Step(STEP_QUEST_CLICK);
    quests.Step(STEP_QUEST_EVENT, QUEST_EVENT_DELETE_FORMS).Step(STEP_QUEST_PRESS);
    quests.QuestCall("check_click", 2).QuestText(3).QuestText(5).QuestCall("quest_remove", 1).QuestText(0);
    quests.Step(STEP_QUEST_UPDATE, 4).Step(STEP_QUEST_CLICK).Step(STEP_QUEST_EVENT, QUEST_EVENT_LEVEL_START);
    quests.Step(STEP_QUEST_EVENT, QUEST_EVENT_CHARACTER_CLICK).Step(STEP_QUEST_EVENT, QUEST_EVENT_HIDE_ALL);
    seeds.Add(quests.Bytes());
    // The six placed buildings follow "none" and the level: the first one build_custom
    // makes is object 8 and the seventh building.
    cLevelCommandWriter scripted = withPoints();
    scripted.Call("build_custom", 2).Word(25).Known(10);
    scripted.Call("custom_command", 6).Object(8).Known(11).Known(16).Known(17).Known(18).Known(19);
    scripted.Call("custom_command", 6).Object(8).Known(11).Text("fish").Text("Fish").Text("Missing").Known(19);
    scripted.Call("custom_command", 5).Object(8).Known(13).Known(16).Known(20).Bool(false);
    scripted.Call("custom_command", 6).Object(8).Known(14).Known(16).Known(21).Text("text").Word(250);
    // Steps number the buildings from 0, so 6 here is the seventh building, the same one the
    // commands call object 8.
    scripted.Step(STEP_SELECT, 6).Step(STEP_FRAME).Step(STEP_PRESS, 16);
    for (int frame = 0; frame < 4; ++frame)
        scripted.Step(STEP_FRAME);
    scripted.Call("custom_command", 6).Object(8).Known(15).Known(22).Word(0).Number(0.5).Known(17);
    scripted.Call("custom_command", 3).Object(8).Known(12).Known(16).Call("custom_command", 2).Object(2).Known(11);
    // Asks for a type that does not exist, then deletes the custom building and runs one more
    // frame, in which nothing may still refer to it.
    scripted.Call("build_custom", 2).Word(26).Text("no_such_type").Step(STEP_DELETE_BUILDING, 6).Step(STEP_FRAME);
    seeds.Add(scripted.Bytes());
}

// The sample models with every chunk, the arm, and the demo models of the content and the tests.
void WriteModelSeeds(const fs::path& root)
{
    cSeedFolder models(root, "fuzz_gscene");
    for (const sGSceneContent& content : {MakeEveryChunkModel(), MakeArmModel()}) {
        cMemoryStream file;
        // WriteGScene fills a stream of its own for each sample, so no model's chunks run into the
        // next one's.
        WriteGScene(content, file);
        models.Add(file);
    }
    for (const char* folder :
         {RESORT_SOURCE_DIR "/content/data/models", RESORT_SOURCE_DIR "/tests/game/data/demo_scenes/models"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".gscene")
                models.AddFile(entry.path().string());
}

} // namespace

// The demo effects, the shipped ones and the tests', and key blocks of every key type as the
// modifiers write them.
void WriteParticleSeeds(const fs::path& root)
{
    cSeedFolder psys(root, "fuzz_psys");
    cSeedFolder emitter(root, "fuzz_emitter");
    const fs::path source(RESORT_SOURCE_DIR);
    const fs::path folders[] = {source / "content" / "data" / "effects",
                                source / "tests" / "game" / "data" / "demo_scenes" / "effects"};
    // Only the extension .psys is tested; every other file in these folders is taken as an
    // emitter. A file of a third kind placed there would end up among the emitter seeds.
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder))
            (entry.path().extension() == ".psys" ? psys : emitter).AddFile(entry.path().string());

    cSeedFolder blocks(root, "fuzz_key_block");
    // The keys repeat their first number, 0 twice and 1 twice, so the distance between neighbours
    // is zero in places; code that divides by it has to cope. A colour key below lists the colour
    // first and the single number last, the other way round from a vector key.
    const std::vector<ScalarKey> scalars = {{0, 1}, {0, 2}, {1, 3}, {1, 4}};
    const std::vector<VectorKey> vectors = {{0, {1, 2, 3}}, {0.5f, {-1, 0, 4}}};
    const std::vector<ColourKey> colours = {{{1, 0.5f, 0, 1}, 0}, {{0, 0, 1, 0.5f}, 1}};
    cMemoryStream scalarBlock, vectorBlock, colourBlock, threeBlocks;
    WriteKeyBlock(scalarBlock, std::span<const ScalarKey>(scalars));
    WriteKeyBlock(vectorBlock, std::span<const VectorKey>(vectors));
    WriteKeyBlock(colourBlock, std::span<const ColourKey>(colours));
    // Three scalar blocks one after another in one stream, so the reader must stop exactly at the
    // end of each to find the next.
    for (int component = 0; component < 3; ++component)
        WriteKeyBlock(threeBlocks, std::span<const ScalarKey>(scalars));
    for (cMemoryStream* block : {&scalarBlock, &vectorBlock, &colourBlock, &threeBlocks})
        blocks.Add(*block);
}

// Story dialogs written by the XML writer: every command word, both speakers, a speaker
// the scene lacks, an unknown word, a repeated dialog and one without a scene; and the
// content's own "strings".
void WriteDialogSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_dialogs");
    XmlDocument strings("group");
    AddNamed(&strings.GetRoot(), "group", "texts");
    XmlNode* dialogs = AddNamed(&strings.GetRoot(), "group", "dialogs");
    XmlNode* first = AddNamed(dialogs, "dialog", "dlg_a");
    // The order is kept as written, since a dialog is played from top to bottom. One "command" has
    // spaces around its name, "nobody" is the speaker the scene lacks and "dance" the unknown
    // word.
    const std::vector<std::pair<const char*, const char*>> entries = {
        {"command", "@music@theme"}, {"host", "Welcome!"},         {"guest", "Thank you."},
        {" command ", "@animation@nod"}, {"command", "@wait"},     {"nobody", "Who?"},
        {"command", "@sound@chime"},  {"command", "@wait_click"},  {"command", "@dance@now"},
        {"host", "Bye."},             {"command", "@wait"}};
    for (const auto& [name, text] : entries)
        AddDescribedElement(*first, "e", {{"name", name}, {"text", text}});
    AddDescribedElement(*AddNamed(dialogs, "dialog", "dlg_b"), "e", {{"name", "host"}, {"text", "Hi"}});
    // Uses the name "dlg_a" a second time, and its command has a text without the "@" marks that
    // the other commands carry.
    AddDescribedElement(*AddNamed(dialogs, "dialog", "dlg_a"), "e", {{"name", "command"}, {"text", "plain"}});
    AddNamed(dialogs, "dialog", "no_scene");
    cMemoryStream saved;
    strings.Save(saved);
    seeds.Add(saved);
    seeds.AddFile(RESORT_SOURCE_DIR "/content/localization.en/strings.xml");
}

// The content's "interface", stored, as the in-level screen's description, then a run of
// every step: commands with texts, numbers and booleans, frames, pages, money, tourists,
// workers, a hide and show, refreshes, build states and a pause; and the same steps over
// an empty description.
void WriteLevelScreenSeeds(const fs::path& root)
{
    using namespace level_screen_bytes;
    cSeedFolder seeds(root, "fuzz_level_screen");
    std::ifstream file(RESORT_SOURCE_DIR "/content/data/scenes/interface.resource");
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    // Cuts one element out of the file as text. This works because resources do not nest, so the
    // first closing tag after the start is its own, and because the name is the first attribute of
    // the tag. If the start is not found, the second search begins past the end and fails too, so
    // one test covers both.
    const size_t begin = all.find("<resource name=\"interface\"");
    const size_t end = all.find("</resource>", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        std::fprintf(stderr, "no \"interface\" in the content\n");
        return;
    }
    const Bytes steps = {0, 3, 0, 0, 0, 1, 0, 9,           // panel_hide("line/gold", "menu", "x")
                         1, 2, 0, 6, 0, 7,                 // setupColor two texts
                         2, 1, 2, 1, 3, 0,                 // setFreeze(true), hide_awards()
                         STEP_UPDATE, 5, STEP_SELECT, 6, 1, STEP_MONEY, 250, 0, 0, 0,
                         STEP_TOURISTS, 131, STEP_WORKERS, 5, 2, STEP_SHOW_HIDE, 0, STEP_SHOW_HIDE, 1,
                         STEP_REFRESH, STEP_CAN_BUILD, 7, STEP_PAUSE, 1, STEP_UPDATE, 255, STEP_SELECT, 0, 0};
    const std::string empty = R"(<resource type="scene_resource" name="interface"/>)";
    // The length includes the closing tag itself, 11 characters beyond where it was found.
    for (const std::string& xml : {all.substr(begin, end - begin + std::strlen("</resource>")), empty}) {
        const Bytes scene = StoredSceneForm(*CompileSceneXml(xml));
        Bytes seed;
        // The seed starts with the length of the scene in 4 bytes, lowest first, so that the
        // reader can tell where the scene ends and the steps begin: 1000 bytes would be written as
        // E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            seed.push_back(uint8_t(scene.size() >> (8 * i)));
        seed.insert(seed.end(), scene.begin(), scene.end());
        seed.insert(seed.end(), steps.begin(), steps.end());
        seeds.Add(seed);
    }
}

// The content's "levels_desc", a NUL, then each location's description.
void WriteLevelRecordSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_level_records");
    // Read in binary mode, so the bytes are those of the file on every platform. A file that
    // cannot be opened gives an empty string and no error.
    const auto read = [](const std::string& path) {
        std::ifstream file(RESORT_SOURCE_DIR "/content/data/levels/" + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string levelsDesc = read("levels_desc.xml");
    for (int location = 1; location <= 6; ++location) {
        // A NUL cannot occur in XML text, so the first one marks the border between the two parts.
        // The seed is passed on by its size, because a C string would end at that border.
        const std::string seed = levelsDesc + '\0' + read("location" + std::to_string(location) + ".xml");
        seeds.Add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    }
}

// The content's "map" in its stored form.
void WriteMapLayoutSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_map_layout");
    std::ifstream file(RESORT_SOURCE_DIR "/content/data/scenes/map.resource", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    XmlDocument document;
    // Without a document that parses there is nothing to compile, and the folder stays empty.
    if (!document.Parse(text.data(), text.size()))
        return;
    for (XmlNode* resource = document.GetRoot().GetFirstChild(); resource; resource = resource->GetNextSibling()) {
        if (GetXmlAttribute(resource, "name") != "map")
            continue;
        cSceneResource scene("map", cResourceSource());
        scene.LoadFromXml(resource);
        seeds.Add(StoredSceneForm(scene));
    }
}

// The research lab's scene: the demo's own, as the compiler stores it, and a small one with
// an item of each kind, the finish button and a picture.
void WriteResearchLabSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_research_lab");
    cFileStream file(RESORT_SOURCE_DIR "/content/data/scenes/research_lab.resource", FILE_OPEN_EXISTING,
                     FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    XmlDocument scenes;
    if (scenes.Parse(file))
        for (XmlNode* element = scenes.GetRoot().GetFirstChild(); element; element = element->GetNextSibling())
            if (GetXmlAttribute(element, "name") == "research_lab") {
                cSceneResource lab("research_lab", cResourceSource());
                lab.LoadFromXml(element);
                seeds.Add(StoredSceneForm(lab));
            }
    // The button "hotel_button_0#2" has a picture of the same name, while "str_1" and "mat_1" have
    // none, so both outcomes of looking for a picture are present.
    seeds.Add(StoredSceneForm(*CompileSceneXml(R"(<resource type="scene_resource" name="research_lab">
  <object name="back"><button name="hotel_button_0#2" hint="hotel"><object name="cost"/><object name="done"/></button>
    <button name="str_1" hint="bonus"><object name="cost"/></button><button name="mat_1" hint="raiting"/>
    <object name="rp"/><object name="time"/><object name="name"/><object name="left"/><button name="back"/></object>
  <button name="buy"/><object name="pictures"><object name="hotel_button_0#2"/></object>
  <object name="hotel_info"><object name="name"/><object name="income"/><object name="time"/></object>
  <object name="bonus_info"/><object name="raiting_info"><object name="bag"/></object></resource>)")));
}

// The layouts of the windows scripts open: the content's own, compiled, and two that
// lack most of what the windows look for.
void WriteScriptWindowSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_script_windows");
    XmlDocument content;
    std::ifstream file(RESORT_SOURCE_DIR "/content/data/scenes/script_windows.resource", std::ios::binary);
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function called "text" instead of a string.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (content.Parse(text.data(), text.size()))
        for (XmlNode* element = content.GetRoot().GetFirstChild(); element; element = element->GetNextSibling()) {
            cSceneResource scene(GetXmlAttribute(element, "name"), cResourceSource());
            scene.LoadFromXml(element);
            // An element that gives no scene data is passed over, as there would be nothing to
            // store.
            if (scene.Data())
                seeds.Add(StoredSceneForm(scene));
        }
    for (const char* xml : {R"(<resource name="bare"><object name="back"><object name="interface">
                                <object name="inventory"><object name="shell"/></object></object></object>
                                <object name="card_11"/><object name="card_21"><object name="card_21" card="x"/>
                                </object></resource>)",
                            R"(<resource name="empty"/>)"})
        seeds.Add(StoredSceneForm(*CompileSceneXml(xml)));
}

// The real layouts of the results window, the info popups and the tourist meter's figure,
// stored as the scene compiler writes them.
void WriteResultsWindowSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_results_windows");
    // Pairs of a file and the resource wanted from it. A file named twice is opened and parsed
    // twice, which keeps each round of the loop independent.
    const std::pair<const char*, const char*> layouts[] = {{"results.resource", "level_done"},
                                                           {"results.resource", "no_tourist"},
                                                           {"yard_popups.resource", "hotel_popup"},
                                                           {"yard_popups.resource", "income_popup"}};
    for (const auto& [file, name] : layouts) {
        cFileStream stream(std::string(RESORT_SOURCE_DIR "/content/data/scenes/") + file, FILE_OPEN_EXISTING,
                           FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        XmlDocument description(stream);
        for (XmlNode* resource = description.GetRoot().GetFirstChild(); resource; resource = resource->GetNextSibling()) {
            if (GetXmlAttribute(resource, "name") != name)
                continue;
            cSceneResource scene(name, cResourceSource());
            scene.LoadFromXml(resource);
            seeds.Add(StoredSceneForm(scene));
        }
    }
}

// The files a scripted run of the game left in its per-user folder: the profile list, the
// players' profiles (also loadable as save slots) and the settings.
void WritePlaythroughSaveSeeds(const fs::path& root, const fs::path& saves)
{
    std::error_code error;
    // The error code keeps a missing folder from throwing: the function reports it and returns,
    // and the seeds written before stay as they are.
    if (!fs::is_directory(saves, error)) {
        std::fprintf(stderr, "no playthrough saves in %s: the playthrough test writes them\n", saves.c_str());
        return;
    }
    cSeedFolder lists(root, "fuzz_profile_list");
    cSeedFolder profiles(root, "fuzz_profile");
    cSeedFolder slots(root, "fuzz_save_slot");
    cSeedFolder settings(root, "fuzz_config");
    int added = 0;
    for (const auto& entry : fs::recursive_directory_iterator(saves, error)) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().string();
        if (entry.path().filename() == "profiles.data") {
            lists.AddFile(path);
        } else if (entry.path().extension() == ".profile") {
            profiles.AddFile(path);
            // The same file is added to both folders but counted once below, so the number printed
            // is of files found and not of seeds written.
            slots.AddFile(path);
        } else if (entry.path().extension() == ".xml") {
            settings.AddFile(path);
        } else {
            // Skips the count for files of any other kind.
            continue;
        }
        ++added;
    }
    std::printf("%d playthrough saves from %s\n", added, saves.c_str());
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <seed folder> [<folder of the playthrough's saves>]\n", argv[0]);
        return 2;
    }
    // Absolute: some writers run inside a folder of their own.
    const fs::path root = fs::absolute(argv[1]);
    // The path stays empty when the second argument is not given, and that is what the test at the
    // end of main looks at.
    const fs::path saves = argc == 3 ? fs::absolute(argv[2]) : fs::path();
    PrepareFuzzTarget();
    const auto documents = MakeDocuments();
    const TextChapterMap chapters = MakeChapters();
    WriteXmlSeeds(root, documents);
    WriteTextAndZlibSeeds(root, chapters);
    // Index 1 is the "scene" document with the escaped characters, which the pack writer stores
    // under "scene.xml".
    WritePackSeeds(root, chapters, *documents[1]);
    WriteProfileSeeds(root);
    WriteProgressSeeds(root);
    WriteContentProgressSeeds(root);
    WriteConfigSeeds(root);
    WriteEffectSeeds(root);
    WriteFontSeeds(root);
    WriteImageSeeds(root);
    WritePvrAndGimSeeds(root);
    WriteSoundSeeds(root);
    WriteModelSeeds(root);
    WriteParticleSeeds(root);
    WriteSceneSeeds(root);
    WriteDescriptionSeeds(root);
    WriteGameConfigSeeds(root);
    WriteScriptSeeds(root);
    WriteSaveSlotSeeds(root);
    WriteCatalogueSeeds(root);
    WriteLevelXmlSeeds(root);
    WriteLevelGridSeeds(root);
    WriteLevelCommandSeeds(root);
    WriteDialogSeeds(root);
    WriteLevelScreenSeeds(root);
    WriteLevelRecordSeeds(root);
    WriteMapLayoutSeeds(root);
    WriteResearchLabSeeds(root);
    WriteScriptWindowSeeds(root);
    WriteResultsWindowSeeds(root);
    if (!saves.empty())
        WritePlaythroughSaveSeeds(root, saves);
    return 0;
}
