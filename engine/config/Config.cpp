/*
 * Holds the settings as text in one property map, which the constructor fills with defaults and
 * the typed getters parse on each read. "short_name" must be set before Load, which builds the
 * folder and file names from it, checks who controls the folder, creates it and then lets the
 * file's values replace the defaults. Save writes back only the keys that were bound or added as
 * saved, to the path that a successful Load has set.
 */
#include "config/Config.h"

#include "config/SafeFileSave.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "io/FileOperations.h"
#include "io/MemoryStream.h"
#include "platform/FileSystem.h"
#include "platform/FolderOwnership.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstdio>

namespace {
// Part of the per-user path: changing it makes Load look in a different folder, where settings
// saved earlier are not found.
const char* const kDeveloperFolder = "Quillmoor's games";

// What the player is told when the data folder is not this account's alone; empty when it is.
std::string OwnershipRefusal(const sFolderOwnership& ownership, const std::string& dataFolder)
{
    switch (ownership.problem) {
    case sFolderOwnership::kNone:
        return std::string();
    case sFolderOwnership::kAnotherAccounts: {
        const std::string whose = "the account \"" + ownership.owner + "\", not to \"" + ownership.self +
                                  "\": the game does not keep players in another account's folders. Start it from "
                                  "the account \"" + ownership.owner + "\".";
        // The comparison is textual, which is why Load passes the data folder in its native form.
        // When the two differ, the message names both folders, and its wording depends on whether
        // the data folder exists yet.
        if (ownership.folder == dataFolder)
            return "The game's data folder \"" + dataFolder + "\" belongs to " + whose;
        return "The game's data folder \"" + dataFolder + "\" " + (EntryExists(dataFolder) ? "is" : "would be made") +
               " in \"" + ownership.folder + "\", which belongs to " + whose;
    }
    case sFolderOwnership::kOpenToOthers:
        break;
    }
    // Octal digits are the form chmod takes: a mode of 509 decimal is shown as "0775", where the
    // group's 7 includes the write bit.
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", ownership.mode);
    return "The folder \"" + ownership.folder + "\" of the game's data can be changed by other accounts (its mode is " +
           mode + "): the game keeps its players only where no other account can change them. Make it private "
           "(chmod go-w) and start the game again.";
}
} // namespace

cConfig::cConfig()
{
    // These are stored before any variable is bound, so an engine object that binds "video.width"
    // receives 1024 unless the setting was changed in between.
    static const char* const kDefaults[][2] = {
        {"music_volume", "0.7"}, {"sound_volume", "0.7"}, {"application_name", ""},
        {"application_version", ""}, {"log", "true"}, {"video.x", "0"},
        {"video.y", "0"}, {"video.width", "1024"}, {"video.height", "768"},
        {"video.bpp", "32"}, {"video.window", "false"}, {"video.vsync", "true"},
        {"video.frame_cap", "60"},
    };
    for (const auto& entry : kDefaults)
        SetValue(entry[0], entry[1]);
}

std::string cConfig::GetValue(std::string_view name) const
{
    std::string text;
    m_map.GetValue(name, text);
    return text;
}

void cConfig::SetValue(std::string_view name, const std::string& text)
{
    m_map.SetValue(name, text);
}

bool cConfig::GetBool(std::string_view name) const
{
    return ParseBool(GetValue(name));
}

float cConfig::GetFloat(std::string_view name) const
{
    return StringToFloat(GetValue(name));
}

void cConfig::AddSavedKey(std::string_view name)
{
    // Save writes one item for each entry of this list, so a key bound twice would otherwise
    // appear twice in the file.
    if (std::find(m_savedKeys.begin(), m_savedKeys.end(), name) == m_savedKeys.end())
        m_savedKeys.emplace_back(name);
}

void cConfig::BindInt(std::string_view name, int32_t* variable)
{
    Bind(name, new cIntBinder(variable));
}

void cConfig::BindFloat(std::string_view name, float* variable)
{
    Bind(name, new cFloatBinder(variable));
}

void cConfig::BindBool(std::string_view name, bool* variable)
{
    Bind(name, new cBoolBinder(variable));
}

void cConfig::Bind(std::string_view name, cPropertyBinder* binder)
{
    AddSavedKey(name);
    m_map.Bind(name, binder);
}

bool cConfig::Load()
{
    const std::string shortName = GetValue("short_name");
    const std::string root = GetUserDataRoot();
    const std::string folder = root + "\\" + kDeveloperFolder + "\\" + shortName;
    // The check must come before the folder is created or the log is pointed at it. The refusal is
    // assigned on each call, so a Load that passes the check clears an earlier one.
    m_folderRefusal = OwnershipRefusal(CheckFolderOwnership(root, folder), ToNativePath(folder));
    if (!m_folderRefusal.empty()) {
        // Nothing is written there, the log included: its name stays, its output is standard error.
        cLogger::Instance()->SetLogLocation(std::string(), shortName);
        LOG_ERROR("%s", m_folderRefusal.c_str());
        return false;
    }
    if (!CreateFolder(folder)) {
        // The log keeps the game's name and its standard-error output; it has no folder.
        cLogger::Instance()->SetLogLocation(std::string(), shortName);
        LOG_ERROR("Can not create profile folder: %s", folder.c_str());
        return false;
    }
    SetPrivateFolder(folder);
    // Set only past both failure exits: when the first Load fails, the config path is still empty
    // and Save returns false.
    m_userFolder = folder;
    m_configPath = folder + "\\" + shortName + ".xml";
    SetValue("log_directory", folder);
    SetValue("engine_directory", folder);
    cLogger::Instance()->SetLogLocation(folder, shortName);
    // A missing file is normal, as on a first run, and does not make Load fail.
    if (EntryExists(m_configPath))
        ReadFile();
    return true;
}

void cConfig::ReadFile()
{
    std::vector<char> bytes;
    XmlDocument document;
    // The order matters: parsing needs the bytes, and the root's name needs a parsed document. All
    // three tests pass before the first value is applied, so a rejected file changes no setting.
    if (!ReadWholeFile(m_configPath, bytes) || !document.Parse(bytes.data(), bytes.size()) ||
        document.GetRoot().GetName() != "config") {
        LOG_WARNING("The settings file \"%s\" is damaged; the defaults stay until the next save",
                    m_configPath.c_str());
        return;
    }
    // Items are applied in file order, so the later of two with the same id wins. An empty value
    // is still stored and replaces the default; only an empty id skips the item.
    for (const XmlNode* item = document.GetRoot().GetFirstChild(); item; item = item->GetNextSibling()) {
        const std::string value = GetXmlAttribute(item, "value");
        const std::string id = GetXmlAttribute(item, "id");
        if (!id.empty())
            SetValue(id, value);
    }
}

bool cConfig::Save()
{
    if (m_configPath.empty())
        return false;
    XmlDocument document("config");
    // An item that ReadFile took from the old file under a key not in this list is not written
    // again.
    for (const std::string& key : m_savedKeys) {
        XmlNode* item = document.GetRoot().AddChild("item");
        item->AddAttribute("id")->SetValue(key);
        item->AddAttribute("value")->SetValue(GetValue(key));
    }
    cMemoryStream text;
    if (!document.Save(text))
        return false;
    return SaveFileSafely(m_configPath, "temp_file", text.Data(), text.Size());
}
