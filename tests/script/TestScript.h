// A script resource made from text, entered in the script registry while it lives.
#pragma once

#include "io/MemoryStream.h"
#include "script/ScriptResource.h"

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
