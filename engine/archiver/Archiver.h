// The compression methods by name. Packs store the method's name with every entry;
// the empty name means the bytes are stored raw.
#pragma once

#include "core/CountedRef.h"
#include "core/Singleton.h"

#include <map>
#include <string>
#include <vector>

class cCompressionMethod;
class cMemoryStream;
class cStream;

enum eCompressionMode : int
{
    COMPRESS_DEFAULT = 0, // the default method, raw when it fails
    COMPRESS_BEST = 1,    // the smallest result of all methods and raw
    COMPRESS_STORED = 2,  // raw (also any unknown mode)
};

class cArchiver : public SingletoneBase, public cSingleton<cArchiver>
{
public:
    // Registers "Zlib", which so becomes the default.
    cArchiver();

    // Takes ownership. The first method registered becomes the default; a method registered
    // earlier under the same name is released.
    bool RegisterMethod(cCompressionMethod* method);
    // The empty name (raw) first, then every registered name in name order.
    void ListMethodNames(std::vector<std::string>& names) const;

    // Never fails: writes the packed or raw bytes at the output's position and names the
    // method used (empty for raw).
    bool Compress(cStream& input, cStream& output, int mode, std::string& methodName);
    // Into a fresh memory stream. The empty name copies; an unknown name fails. The origin
    // (which resource of which pack) goes into the error lines.
    bool Uncompress(cStream& input, cMemoryStream& output, const std::string& methodName,
                    const std::string& origin = std::string());
    // As Uncompress into any stream, which a failure leaves untouched.
    bool UncompressCopy(cStream& input, cStream& output, const std::string& methodName,
                        const std::string& origin = std::string());

private:
    cCompressionMethod* FindMethod(const std::string& name) const;

    std::map<std::string, cCountedRef<cCompressionMethod>> m_methods;
    std::string m_defaultName;
};
