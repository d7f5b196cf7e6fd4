// The "Zlib" method: a blob of the raw size (32-bit little-endian) and one zlib stream.
#pragma once

#include "archiver/CompressionMethod.h"

#include <cstdint>
#include <string>

class cZlibArchiver : public cCompressionMethod
{
public:
    // A declared raw size above this is taken for damage, not for content.
    static constexpr uint32_t kMaxRawSize = 256u << 20;

    const char* Name() const override { return "Zlib"; }
    bool Compress(cStream& input, cMemoryStream& output) override;
    // The declared size is checked, not trusted: the output grows as the stream delivers,
    // and a stream that ends short of the declared size or runs past it is refused.
    bool Uncompress(cStream& input, cMemoryStream& output, const std::string& origin = std::string()) override;
};
