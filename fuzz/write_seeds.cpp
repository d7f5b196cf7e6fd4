// Writes each fuzz target's seed corpus, made by the engine's own writers, into
// <folder>/<target>/: the inputs the readers meet in the field, for the fuzzer to mutate.
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "archiver/Archiver.h"
#include "archiver/ZlibArchiver.h"
#include "config/Config.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "platform/Win32File.h"
#include "profile/ProfileManager.h"
#include "resource/DataResource.h"
#include "resource/PackFormat.h"
#include "resource/ResourceSource.h"
#include "resource/XmlBinaryForm.h"
#include "resource/XmlResource.h"
#include "text/TextBinary.h"
#include "text/TextResource.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class cSeedFolder
{
public:
    cSeedFolder(const fs::path& root, const char* target) : m_folder(root / target) { fs::create_directories(m_folder); }

    void Add(const uint8_t* data, size_t size)
    {
        // One numbering for all folders: two writers may fill the same folder.
        static int s_serial = 0;
        const std::string path = (m_folder / ("seed_" + std::to_string(++s_serial))).string();
        if (!WriteFuzzFile(path, data, size))
            std::fprintf(stderr, "seed %s not written\n", path.c_str());
    }
    void Add(cMemoryStream& stream) { Add(stream.Data(), stream.Size()); }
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
    std::vector<std::unique_ptr<XmlDocument>> documents;
    auto config = std::make_unique<XmlDocument>("config");
    for (const char* key : {"music_volume", "video.window", "log"}) {
        XmlNode* item = config->GetRoot().AddChild("item");
        item->AddAttribute("id")->SetValue(key);
        item->AddAttribute("value")->SetValue("0.7");
    }
    documents.push_back(std::move(config));

    auto escapes = std::make_unique<XmlDocument>("scene");
    escapes->GetRoot().AddAttribute("name")->SetValue("a \"quoted\" <island> & 'more'");
    XmlNode* layer = escapes->GetRoot().AddChild("layer");
    layer->SetValue("text & <tags> \"quotes\" 'apostrophes'");
    layer->AddChild("object")->AddAttribute("pos")->SetValue("1.5 0 -2");
    layer->AddChild("object\\model")->AddAttribute("file")->SetValue("models\\palm.gscene");
    documents.push_back(std::move(escapes));

    auto texts = std::make_unique<XmlDocument>("texts");
    XmlNode* variant = AddNamed(AddNamed(&texts->GetRoot(), "group", "game"), "group", "texts");
    XmlNode* section = AddNamed(AddNamed(AddNamed(variant, "v", "common"), "group", "main"), "group", "messages");
    AddNamed(section, "phrase", "title")->AddAttribute("text")->SetValue("Island Resort\\nLoading...");
    documents.push_back(std::move(texts));

    auto description = std::make_unique<XmlDocument>("resource");
    description->GetRoot().AddAttribute("type")->SetValue("text_resource");
    section = AddNamed(AddNamed(&description->GetRoot(), "chapter", "hud"), "section", "money");
    AddNamed(section, "phrase", "balance")->AddAttribute("text")->SetValue("Balance: %d \xE2\x82\xAC");
    documents.push_back(std::move(description));
    return documents;
}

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

TextChapterMap MakeChapters()
{
    TextChapterMap chapters;
    chapters["hud"]["money"]["balance"] = u"Balance: %d \u20AC";
    chapters["hud"]["money"]["debt"] = u"Debt";
    chapters["menu"]["main"]["title"] = u"Island Resort";
    return chapters;
}

void WriteTextAndZlibSeeds(const fs::path& root, const TextChapterMap& chapters)
{
    cSeedFolder texts(root, "fuzz_text");
    cMemoryStream binary;
    WriteTextChapters(binary, chapters);
    texts.Add(binary);

    cSeedFolder zlib(root, "fuzz_zlib");
    cZlibArchiver archiver;
    for (const std::string& raw : {std::string(), std::string("island resort "), std::string(3000, 'a') + "palm"}) {
        cMemoryStream input;
        input.Write(raw.data(), static_cast<uint32_t>(raw.size()));
        input.Seek(0, STREAM_SEEK_BEGIN);
        cMemoryStream blob;
        if (archiver.Compress(input, blob))
            zlib.Add(blob);
    }
}

cCountedRef<cStream> MemorySource(const std::string& bytes)
{
    auto* stream = new cMemoryStream();
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return cCountedRef<cStream>(stream);
}

std::string Bytes(cMemoryStream& stream)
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
    cDataResource data("readme", cResourceSource(MemorySource(std::string(600, 'x') + " data"), "", "", false));
    cXmlResource xml("scene", cResourceSource(MemorySource(Bytes(xmlText)), "scene.xml", "", false));
    cTextResource texts("texts", cResourceSource(MemorySource(Bytes(textForm)), "", "", false));
    texts.Load();
    const std::vector<cResource*> resources{&data, &xml, &texts};
    for (int mode : {COMPRESS_STORED, COMPRESS_DEFAULT}) {
        cMemoryStream pack;
        if (WritePack(resources, pack, mode))
            packs.Add(pack);
    }
}

void WriteProfileSeeds(const fs::path& root)
{
    cProfileManager* manager = StartFuzzProfiles();
    cSeedFolder profiles(root, "fuzz_profile");
    cSeedFolder lists(root, "fuzz_profile_list");
    for (const char16_t* name : {u"Ann", u"Bob"}) {
        manager->CreateProfile(name);
        manager->SelectProfile(name);
    }
    GetCurrentProfile()->Store(true);
    manager->SaveProfileList();
    for (const char16_t* name : {u"Ann", u"Bob"})
        profiles.AddFile(manager->ProfileFilePath(name, false));
    lists.AddFile(manager->ProfileFolder() + "profiles.data");
    manager->Shutdown();
}

void WriteConfigSeeds(const fs::path& root)
{
    cConfig* config = cConfig::Instance();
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

// The demo effects as the content carries them.
void WriteEffectSeeds(const fs::path& root)
{
    cSeedFolder seeds(root, "fuzz_effect");
    for (const auto& entry : fs::directory_iterator(fs::path(RESORT_SOURCE_DIR) / "content" / "data" / "shaders"))
        if (entry.path().extension() == ".fx")
            seeds.AddFile(entry.path().string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    PrepareFuzzTarget();
    const auto documents = MakeDocuments();
    const TextChapterMap chapters = MakeChapters();
    WriteXmlSeeds(root, documents);
    WriteTextAndZlibSeeds(root, chapters);
    WritePackSeeds(root, chapters, *documents[1]);
    WriteProfileSeeds(root);
    WriteConfigSeeds(root);
    WriteEffectSeeds(root);
    return 0;
}
