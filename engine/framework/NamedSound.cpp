/*
 * Sets a sound handle by name, logging a failed lookup only when the name is not empty.
 */
#include "framework/NamedSound.h"

#include "core/Logger.h"

bool SetNamedSound(cSoundHandle& handle, const std::string& name, const std::string& namedBy)
{
    if (handle.SetByName(name) || name.empty())
        return bool(handle);
    LOG_ERROR("The sound \"%s\" named by \"%s\" is missing: it is not played", name.c_str(), namedBy.c_str());
    return false;
}
