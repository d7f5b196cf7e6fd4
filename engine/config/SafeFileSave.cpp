/*
 * Saves a file through a temporary sibling that takes the target's place only when it is complete.
 * The caller chooses the temporary name, so two saves with the same name in one folder must not
 * overlap.
 */
#include "config/SafeFileSave.h"

#include "core/Logger.h"
#include "io/FileOperations.h"
#include "platform/DurableFile.h"

namespace {
SafeSaveCheckpoint g_checkpoint = nullptr;
}

std::string SiblingPath(const std::string& target, const std::string& name)
{
    // Both separators count, whichever comes last: "a\b/game.xml" with "temp_file" gives
    // "a\b/temp_file".
    const size_t separator = target.find_last_of("\\/");
    if (separator == std::string::npos)
        return name;
    return target.substr(0, separator + 1) + name;
}

bool SaveFileSafely(const std::string& target, const std::string& tempName, const void* data, size_t size)
{
    const std::string temp = SiblingPath(target, tempName);
    // Whatever an earlier run left under the name goes first: a link there is removed, never
    // written through.
    RemoveFile(temp);
    if (!WriteFileDurably(temp, data, size)) {
        RemoveFile(temp);
        LOG_ERROR("Can not write \"%s\"; \"%s\" is kept as it was", temp.c_str(), target.c_str());
        return false;
    }
    // A stop here leaves the temporary file behind and logs nothing, as a crash would; the next
    // save under that name removes it.
    if (g_checkpoint && !g_checkpoint(temp))
        return false;
    if (!ReplaceFileDurably(temp, target)) {
        RemoveFile(temp);
        LOG_ERROR("Can not replace \"%s\"; it is kept as it was", target.c_str());
        return false;
    }
    return true;
}

void SetSafeSaveCheckpoint(SafeSaveCheckpoint checkpoint)
{
    g_checkpoint = checkpoint;
}
