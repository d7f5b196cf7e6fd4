// JPEG decoding from memory into a locked 32-bit texture level (bytes B, G, R, A,
// rows pitch bytes apart), over libjpeg-turbo. cJpegReader reads a plain JPEG;
// cJimgReader a JIMG file: uint32 n, n bytes of a colour JPEG, uint32 m, m bytes
// of a JPEG whose grey level is the alpha. Both answer 1 on success, -1 on failure.
#pragma once

#include <cstddef>
#include <cstdint>

// One libjpeg-turbo decompressor over a byte range.
class cJpegDecoder
{
public:
    cJpegDecoder();
    ~cJpegDecoder();
    cJpegDecoder(const cJpegDecoder&) = delete;
    cJpegDecoder& operator=(const cJpegDecoder&) = delete;

    // Reads the header of the JPEG in the range; false when it is not one.
    bool Open(const uint8_t* data, size_t size);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 1 grey, 3 colour, 4 CMYK.
    int Components() const { return m_components; }
    // Decodes the whole image into rows pitch bytes apart, in a TurboJPEG pixel format.
    bool Decode(uint8_t* pixels, int pitch, int pixelFormat);

private:
    void* m_handle = nullptr;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    int m_width = 0, m_height = 0, m_components = 0;
};

class cJpegReader
{
public:
    cJpegReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    int ReadHeader(int& width, int& height);
    // Colour and grey images give B, G, R with byte 3 = 255 (grey in all three);
    // CMYK images their four raw samples.
    int ReadPixels(uint8_t* bits, int pitch);
    int Components() const { return m_decoder.Components(); }

private:
    const uint8_t* m_data;
    size_t m_size;
    cJpegDecoder m_decoder;
};

class cJimgReader
{
public:
    cJimgReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Fails when n or m reach past the end of the data. The size is the colour image's.
    int ReadHeader(int& width, int& height);
    // The colour into bytes 0-2 (byte 3 untouched), then the alpha image's grey into
    // byte 3, over the part both images cover.
    int ReadPixels(uint8_t* bits, int pitch);

private:
    const uint8_t* m_data;
    size_t m_size;
    const uint8_t* m_alpha = nullptr;
    size_t m_alphaSize = 0;
    cJpegDecoder m_colour;
};
