// What a script reports through a command of the test's: each call is one line, its
// arguments as text separated by spaces (booleans as "true" and "false").
#pragma once

#include "script/ScriptArgs.h"

#include <lua.hpp>

#include <string>
#include <vector>

struct cScriptCheckLog
{
    std::vector<std::string> lines;
    void Check(cScriptArgs* args)
    {
        std::string line;
        for (int index = 1; index <= args->GetCount(); ++index) {
            std::string text;
            if (lua_type(args->GetState(), index) == LUA_TBOOLEAN)
                text = lua_toboolean(args->GetState(), index) ? "true" : "false";
            else
                args->GetString(index, text);
            line += (index > 1 ? " " : "") + text;
        }
        lines.push_back(line);
    }
};
