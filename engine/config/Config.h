// The program's named settings as text, keyed through the name registry. Engine objects
// bind their own variables to some of them; the bound ("saved") ones are kept in
// "<short name>.xml" in the player's per-user folder, which the store also decides.
// No lock: the main thread loads, saves and changes settings.
#pragma once

#include "core/PropertyMap.h"
#include "core/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

class cConfig : public SingletoneBase, public cSingleton<cConfig>
{
public:
    // The defaults as stored strings.
    cConfig();

    // The text of the setting; empty when nothing is stored or bound under the name.
    std::string GetValue(std::string_view name) const;
    void SetValue(std::string_view name, const std::string& text);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Adds the key to the saved keys (once) and binds the variable, which outlives the
    // store; a value loaded before is carried into the variable.
    void BindInt(std::string_view name, int32_t* variable);
    void BindFloat(std::string_view name, float* variable);
    void BindBool(std::string_view name, bool* variable);
    // Adds the key to the saved keys (once) and hands it to the binder (cPropertyMap::Bind).
    void Bind(std::string_view name, cPropertyBinder* binder);
    void AddSavedKey(std::string_view name);

    // Decides and creates the per-user folder, points "log_directory", "engine_directory"
    // and the logger at it, and reads the file when there is one. False when the folder
    // could not be created, or is refused (FolderRefusal): it is another account's or other
    // accounts can change it, and nothing is written there. A damaged file is logged and left
    // alone: the defaults stay.
    bool Load();
    // Why the per-user folder was refused, in words for the player; empty when it was not.
    const std::string& FolderRefusal() const { return m_folderRefusal; }
    // Writes the saved keys; the old file is replaced only once the new one is complete
    // on the disk. False when nothing could be written (the old file then stays).
    bool Save();

    // Without a trailing separator; empty before Load.
    const std::string& GetUserFolder() const { return m_userFolder; }
    const std::string& GetConfigPath() const { return m_configPath; }

private:
    void ReadFile();

    cPropertyMap m_map;
    std::vector<std::string> m_savedKeys;
    std::string m_userFolder;
    std::string m_configPath;
    std::string m_folderRefusal;
};
