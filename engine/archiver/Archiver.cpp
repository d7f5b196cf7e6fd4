/*
 * Keeps the compression methods in a map by name and sends packing and unpacking through them.
 * Compress picks a method by mode and reports its name, which must be kept with the bytes because
 * the unpacking calls find the method by that name alone. An empty name bypasses the map and
 * copies the bytes.
 */
#include "archiver/Archiver.h"

#include "archiver/ZlibArchiver.h"
#include "core/Logger.h"
#include "io/MemoryStream.h"

namespace {

void LogMethodNotFound(const std::string& origin)
{
    if (origin.empty())
        LOG_ERROR("archiver method not found ");
    else
        LOG_ERROR("archiver method not found (%s)", origin.c_str());
}

} // namespace

cArchiver::cArchiver()
{
    RegisterMethod(new cZlibArchiver());
}

bool cArchiver::RegisterMethod(cCompressionMethod* method)
{
    if (m_methods.empty())
        m_defaultName = method->Name();
    // The new reference starts its own count at 1, so a pointer the map already owns must not be
    // passed again.
    m_methods[method->Name()] = cCountedRef<cCompressionMethod>(method);
    return true;
}

void cArchiver::ListMethodNames(std::vector<std::string>& names) const
{
    names.emplace_back();
    for (const auto& entry : m_methods)
        names.push_back(entry.first);
}

cCompressionMethod* cArchiver::FindMethod(const std::string& name) const
{
    const auto found = m_methods.find(name);
    return found == m_methods.end() ? nullptr : found->second.get();
}

bool cArchiver::Compress(cStream& input, cStream& output, int mode, std::string& methodName)
{
    methodName.clear();
    if (mode == COMPRESS_DEFAULT) {
        if (cCompressionMethod* method = FindMethod(m_defaultName)) {
            cMemoryStream packed;
            if (method->Compress(input, packed)) {
                methodName = m_defaultName;
                output.CopyFrom(packed);
                return true;
            }
        }
    } else if (mode == COMPRESS_BEST) {
        // The raw bytes are the size to beat, and the strict comparison lets a tie keep the
        // earlier candidate: with 1000 raw bytes, a result of 1000 leaves the name empty, 400
        // wins, and a later 400 changes nothing.
        cMemoryStream best(input);
        for (const auto& entry : m_methods) {
            cMemoryStream packed;
            if (entry.second->Compress(input, packed) && packed.Size() < best.Size()) {
                best = packed;
                methodName = entry.first;
            }
        }
        output.CopyFrom(best);
        return true;
    }
    // Reached for stored and unknown modes, and when the default method is missing or fails; the
    // name is still empty from the clearing above.
    output.CopyFrom(input);
    return true;
}

bool cArchiver::Uncompress(cStream& input, cMemoryStream& output, const std::string& methodName,
                           const std::string& origin)
{
    if (methodName.empty()) {
        output.CopyFrom(input);
        return true;
    }
    cCompressionMethod* method = FindMethod(methodName);
    if (!method) {
        LogMethodNotFound(origin);
        return false;
    }
    return method->Uncompress(input, output, origin);
}

bool cArchiver::UncompressCopy(cStream& input, cStream& output, const std::string& methodName,
                               const std::string& origin)
{
    if (methodName.empty()) {
        output.CopyFrom(input);
        return true;
    }
    cCompressionMethod* method = FindMethod(methodName);
    if (!method) {
        LogMethodNotFound(origin);
        return false;
    }
    // A method may write part of its data before it fails, so the caller's stream receives bytes
    // only after success.
    cMemoryStream unpacked;
    if (!method->Uncompress(input, unpacked, origin))
        return false;
    output.CopyFrom(unpacked);
    return true;
}
