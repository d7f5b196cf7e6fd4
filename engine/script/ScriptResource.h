// The "script" resource type: Lua source whose first reference gives it a state of
// its own in which the chunk runs at once; the last release closes the state. The
// global "using" finds scripts by exact name in this type's registry.
#pragma once

#include "resource/Resource.h"

class cScriptInterface;

class cScriptResource : public cResource
{
public:
    using cResource::cResource;
    ~cScriptResource() override;

    static cResourceRegistry& TypeRegistry();
    // Copies the raw source bytes of the script of that exact name, without loading it.
    static bool FindSource(const std::string& name, std::string& bytes);

    // True also when the chunk fails to compile or to run (the failure is logged).
    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "script"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }

    cScriptInterface* GetInterface() const { return m_interface; }

private:
    cScriptInterface* m_interface = nullptr;
};
