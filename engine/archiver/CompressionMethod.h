// One named way of packing bytes. Both transforms read the whole input from its start and
// write straight into the buffer of a fresh output memory stream.
#pragma once

#include <string>

class cStream;
class cMemoryStream;

class cCompressionMethod
{
public:
    virtual const char* Name() const = 0;
    virtual ~cCompressionMethod() = default;
    virtual bool Compress(cStream& input, cMemoryStream& output) = 0;
    // On failure the output is left empty. The origin (which resource of which pack) goes
    // into the error lines.
    virtual bool Uncompress(cStream& input, cMemoryStream& output, const std::string& origin = std::string()) = 0;
};
