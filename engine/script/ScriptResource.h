// A script: a name and its Lua source bytes. Loading gives it a state of its own
// in which the chunk runs at once; unloading closes the state. While it exists,
// "using" finds its source by its exact name.
#pragma once

#include <string>

class cScriptInterface;

class cScriptResource
{
public:
    cScriptResource(const std::string& name, const std::string& source);
    ~cScriptResource();
    cScriptResource(const cScriptResource&) = delete;
    cScriptResource& operator=(const cScriptResource&) = delete;

    // True also when the chunk fails to compile or to run (the failure is logged).
    bool Load();
    bool Unload();

    const std::string& GetName() const { return m_name; }
    const std::string& GetSource() const { return m_source; }
    cScriptInterface* GetInterface() const { return m_interface; }
    static const char* TypeName() { return "script"; }

private:
    std::string m_name;
    std::string m_source;
    cScriptInterface* m_interface = nullptr;
};
