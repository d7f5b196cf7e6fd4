// A script resource made from text, entered in the script registry while it lives.
#pragma once

#include "io/MemoryStream.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"

#include <lua.hpp>

#include <string>

class cTestScript : public cScriptResource
{
public:
    cTestScript(const std::string& name, const std::string& source)
        : cScriptResource(name, cResourceSource(cCountedRef<cStream>(MakeStream(source)), "", "", false))
    {
        Register();
    }
    ~cTestScript() override { Unregister(); }

private:
    static cStream* MakeStream(const std::string& source)
    {
        auto* stream = new cMemoryStream();
        stream->Write(source.data(), static_cast<uint32_t>(source.size()));
        return stream;
    }
};

// The script's global as text: "nil" when unset, "?" when it is no string or number.
// With clear set, the global becomes "" after reading (a log the script appends to).
inline std::string ScriptGlobalText(const cScriptResource& script, const char* name, bool clear = false)
{
    lua_State* state = script.GetInterface()->GetState();
    lua_getglobal(state, name);
    const char* value = lua_tostring(state, -1);
    const std::string text = lua_isnil(state, -1) ? "nil" : value ? value : "?";
    lua_pop(state, 1);
    if (clear) {
        lua_pushstring(state, "");
        lua_setglobal(state, name);
    }
    return text;
}
