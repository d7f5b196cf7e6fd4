/*
 * Does the work that comes before the game proper: it chooses the localisation group, reads the
 * command line, builds resource packs and applies "game_config". ProcessCommandLine decides
 * between playing and building. Both builders call PrepareBuild first and then write one group
 * after another through WritePack. InitEngine hands each known section of the configuration to a
 * helper, and MapConfigFonts reuses the one for fonts. Nothing is kept here: the results live in
 * the singletons and in the written files.
 */
#include "framework/FrameworkUtils.h"

#include "config/Config.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "core/TextConversion.h"
#include "framework/CursorManager.h"
#include "framework/Language.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "io/FileOperations.h"
#include "io/FileStream.h"
#include "io/FolderListing.h"
#include "io/StreamHelpers.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "text/TextManager.h"
#include "xml/XmlNode.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultCompression = 0;
constexpr int kStored = 2;

bool ExistsHere(const std::string& name)
{
    const cFolderListing listing(name);
    // One match of either kind is enough, so a folder and a file of that name both count.
    return !listing.Folders().empty() || !listing.Files().empty();
}

// Writes the group's pack and tells the person running the builder what it holds.
void WritePack(const std::string& groupName, const std::string& fileName, const std::string& outputFolder, int mode)
{
    const std::string path = outputFolder + "/" + fileName;
    // An existing pack is opened without being emptied, which is why the case of a missing group
    // has to set the size to 0 itself.
    cFileStream output(path, FILE_OPEN_ALWAYS, FILE_ACCESS_READ | FILE_ACCESS_WRITE, FILE_SHARE_READ_BIT);
    if (!output.IsOpen())
        return;
    cResourceGroup* group = cResourceManager::Instance()->FindGroup(groupName);
    if (!group) {
        // A group that does not exist has an empty pack, not the one of an earlier run.
        output.SetSize(0);
        return;
    }
    // A pack cut short by a full disk would only be noticed when the game fails to read it.
    if (!group->WritePack(output, mode)) {
        LOG_ERROR("The pack \"%s\" of group %s could not be written whole", path.c_str(), groupName.c_str());
        return;
    }
    std::printf("%s: %zu entries, %u bytes\n", path.c_str(), group->Resources().size(), output.Size());
}

// Adds the group of the folder's name, writes its pack and removes the group again.
void PackFolder(const std::string& folder, const std::string& fileName, const std::string& outputFolder, int mode)
{
    cResourceManager* manager = cResourceManager::Instance();
    // The group lives only while its pack is written. WritePack reports failures by log and
    // returns normally, so the removal below follows in those cases too.
    manager->AddGroup(folder);
    WritePack(folder, fileName, outputFolder, mode);
    manager->RemoveGroup(folder);
}

void PrepareBuild(bool reorder, const std::string& outputFolder)
{
    // The flag is global and must be set before the first pack is written. It is not reset
    // afterwards, so it holds for the whole run.
    SetByteSwapFlag(reorder);
    CreateFolder(outputFolder);
}

void LoadTextSection(const XmlNode* texts, const std::string& platformName)
{
    for (const XmlNode* text = texts->GetFirstChild(); text; text = text->GetNextSibling()) {
        if (text->GetName() != "text")
            continue;
        const std::string name = GetXmlAttribute(text, "name");
        cResourceHandleOf<cXmlResource> handle;
        handle.SetByName(name);
        // A file that fails is logged and the loop goes on, so the other texts still load.
        if (!TextManager::Instance()->LoadTexts(handle.Get(), platformName))
            LOG_ERROR("Error loading TextManager from \"%s\"", name.c_str());
    }
}

void SetAppStoreValues(const XmlNode* appstore)
{
    LOG_MESSAGE("Setting AppStore vars...");
    cConfig* config = cConfig::Instance();
    config->SetValue("app_link", GetXmlAttribute(appstore, "link"));
    // The values are stored as text. A section without "enabled" or "visible" switches that
    // setting off instead of leaving an earlier value in place.
    config->SetValue("app_enabled", GetXmlAttribute(appstore, "enabled", "false"));
    config->SetValue("app_visible", GetXmlAttribute(appstore, "visible", "false"));
}

// The text switches: right-to-left alignment and no word wrapping.
void SetTextSwitches(const XmlNode* config)
{
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    text->SetInvertHorizontal(ParseBool(GetXmlAttribute(config, "invert_horizontal")));
    text->SetSkipWrap(ParseBool(GetXmlAttribute(config, "skip_wrap")));
}

void MapFonts(const XmlNode* fonts)
{
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    for (const XmlNode* font = fonts->GetFirstChild(); font; font = font->GetNextSibling()) {
        if (font->GetName() != "font")
            continue;
        // An entry without an id is registered as font 0.
        const int32_t id = StringToInt(GetXmlAttribute(font, "id", "0"));
        text->AddFont(id, GetXmlAttribute(font, "name"));
        text->SetFontFiltering(id, ParseBool(GetXmlAttribute(font, "no_filter")));
    }
}

// "cursor" elements: name, model ("model.part") and an optional hotspot offset.
void LoadCursors(const XmlNode* cursors)
{
    // Instance makes the manager on first use, so even an empty "cursors" section brings it into
    // being.
    cCursorManager* manager = cCursorManager::Instance();
    for (const XmlNode* cursor = cursors->GetFirstChild(); cursor; cursor = cursor->GetNextSibling()) {
        if (cursor->GetName() != "cursor")
            continue;
        const std::string name = GetXmlAttribute(cursor, "name");
        manager->AddCursor(name, GetXmlAttribute(cursor, "model"));
        const std::string offset = GetXmlAttribute(cursor, "offset");
        if (offset.empty())
            continue;
        // Components the text does not give stay 0.
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        // Only white space separates the numbers: "4 6" gives (4, 6, 0), but "4,6" stops at the
        // comma and gives (4, 0, 0).
        std::sscanf(offset.c_str(), "%f %f %f", &xyz[0], &xyz[1], &xyz[2]);
        manager->SetCursorOffset(name, xyz[0], xyz[1], xyz[2]);
    }
}

} // namespace

std::string cFrameworkUtils::GetLocalizationPath(const std::string& prefix)
{
    // For the prefix "x_" and the language "fr" the order is "x_localization.fr",
    // "x_localization.en", "x_localization". The last is returned without a check, so the caller
    // may get a name that does not exist.
    const std::string chosen = prefix + "localization." + GetLanguage();
    if (ExistsHere(chosen))
        return chosen;
    const std::string english = prefix + "localization.en";
    if (ExistsHere(english))
        return english;
    return prefix + "localization";
}

int cFrameworkUtils::ProcessCommandLine(const std::string& commandLine, const std::string& defaultOutputFolder,
                                        const std::string& prefix)
{
    std::vector<std::string> words;
    SplitCommandLine(commandLine.c_str(), words);
    // Options are found by a plain substring search, as the builder has always done.
    if (commandLine.find("-pack") == std::string::npos) {
        // Writing the bound as i + 1 keeps words[i + 1] in range and also holds for an empty list,
        // where size() - 1 would wrap round. A "-loc" at the very end has no value and is ignored.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] == "-loc")
                cResourceManager::Instance()->AddGroup("localization." + words[i + 1]);
        }
        return 1;
    }
    const bool compress = commandLine.find("-no_compress") == std::string::npos;
    const bool reorder = commandLine.find("-reorder") != std::string::npos;
    std::string outputFolder = defaultOutputFolder;
    std::string folderPattern;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        // Taking the value with ++i also steps over it, so a value that looks like an option is
        // not read as one. From "-pack -f music* -o out" come the pattern "music*" and the folder
        // "out"; of a repeated option the last one counts.
        if (words[i] == "-f")
            folderPattern = words[++i];
        else if (words[i] == "-o")
            outputFolder = words[++i];
    }
    // A pattern replaces the standard set: "data", the save slots and the audio are then packed
    // only if they match it.
    if (!folderPattern.empty())
        BuildFilteredPacks(compress, reorder, outputFolder, prefix, folderPattern);
    else
        BuildPacks(compress, reorder, outputFolder, prefix);
    return 0;
}

void cFrameworkUtils::BuildPacks(bool compress, bool reorder, const std::string& outputFolder,
                                 const std::string& prefix)
{
    const int mode = compress ? kDefaultCompression : kStored;
    PrepareBuild(reorder, outputFolder);
    // Unlike the folders below, "data" is not added here: its group must already be registered,
    // and it stays registered. If it is missing, the pack comes out empty.
    WritePack("data", prefix + "data", outputFolder, mode);
    if (!cFolderListing("SaveSlots").Folders().empty())
        PackFolder("SaveSlots", prefix + "SaveSlots", outputFolder, mode);
    // The pattern below can also match a folder named plain "localization", and PackFolder adds
    // and removes a group of that name itself.
    cResourceManager::Instance()->RemoveGroup("localization");
    const cFolderListing localisations("localization*");
    // With the prefix "x_" the folder "localization.fr" becomes the pack "x_localization.fr", the
    // form of name that GetLocalizationPath looks for.
    for (const std::string& folder : localisations.Folders())
        PackFolder(folder, prefix + folder, outputFolder, mode);
    // Audio is already compressed: its packs are always stored, and carry no prefix.
    const cFolderListing audio("dataAudio*");
    for (const std::string& folder : audio.Folders())
        PackFolder(folder, folder, outputFolder, kStored);
}

void cFrameworkUtils::BuildFilteredPacks(bool compress, bool reorder, const std::string& outputFolder,
                                         const std::string& prefix, const std::string& folderPattern)
{
    const int mode = compress ? kDefaultCompression : kStored;
    PrepareBuild(reorder, outputFolder);
    cResourceManager::Instance()->RemoveGroup("localization");
    const cFolderListing matches(folderPattern);
    // All matches are treated alike: audio folders also get the prefix and the chosen mode here,
    // which BuildPacks does not give them.
    for (const std::string& folder : matches.Folders())
        PackFolder(folder, prefix + folder, outputFolder, mode);
}

void cFrameworkUtils::InitEngine(const std::string& platformName)
{
    cResourceHandleOf<cXmlResource> gameConfig;
    if (!gameConfig.SetByName("game_config")) {
        LOG_FATAL("game_config.xml is missing!");
        return;
    }
    const XmlNode& top = gameConfig->Document().GetRoot();
    // Sections run in document order. A name that appears twice is applied twice, and an unknown
    // one is passed over.
    for (const XmlNode* section = top.GetFirstChild(); section; section = section->GetNextSibling()) {
        if (section->GetName() == "texts")
            LoadTextSection(section, platformName);
        else if (section->GetName() == "config")
            SetTextSwitches(section);
        else if (section->GetName() == "appstore")
            SetAppStoreValues(section);
        else if (section->GetName() == "fonts")
            MapFonts(section);
        else if (section->GetName() == "cursors")
            LoadCursors(section);
    }
    // The root and its sections belong to the resource's document, so the handle is let go only
    // after the loop has finished with them.
    gameConfig.Release();
    LOG_MESSAGE("Engine is initialized.");
}

bool cFrameworkUtils::MapConfigFonts()
{
    cResourceHandleOf<cXmlResource> gameConfig;
    if (!gameConfig.SetByName("game_config"))
        return false;
    const XmlNode& top = gameConfig->Document().GetRoot();
    for (const XmlNode* section = top.GetFirstChild(); section; section = section->GetNextSibling())
        if (section->GetName() == "fonts")
            MapFonts(section);
    // True says only that the resource was found; a document without a "fonts" section gives true
    // as well.
    return true;
}
