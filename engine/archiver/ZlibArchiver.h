// The "Zlib" method: a blob of the raw size (32-bit little-endian) and one zlib stream.
#pragma once

#include "archiver/CompressionMethod.h"

#include <cstdint>

class cZlibArchiver : public cCompressionMethod
{
public:
    // A declared raw size above this is taken for damage, not for content.
    static constexpr uint32_t kMaxRawSize = 256u << 20;

    const char* Name() const override { return "Zlib"; }
    bool Compress(cStream& input, cMemoryStream& output) override;
    bool Uncompress(cStream& input, cMemoryStream& output) override;
};
