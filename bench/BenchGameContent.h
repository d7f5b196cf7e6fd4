// What the benchmarks of the game's screens share: the game's window and device made
// offscreen, and the yardsticks' way of referencing a resource's file by hand.
#pragma once

#include "BenchImages.h"
#include "app/Win32Application.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceManager.h"

#include <fcntl.h>
#include <unistd.h>
#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The whole file; empty when it cannot be read.
inline std::vector<char> ReadPosix(const std::string& path)
{
    std::vector<char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    ::close(fd);
    return bytes;
}

// The game's window and its 1024 x 768 device, as the game makes them, offscreen.
inline bool CreateBenchGameGraphics()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    cLaunchParams params;
    params.singleInstance = false;
    if (!cWin32Application::Instance()->CreateMainWindow(params, "resort-bench", "game benchmark", "/nonexistent"))
        return false;
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->SetDesignRect(0, 0, 1024, 768);
    if (!graphics->CreateDevice(VideoMode{0, 0, 1024, 768, 32, true}) || !graphics->InitShaders(0x200, 0x200))
        return false;
    graphics->SetDepthTest(false);
    cDirectXGraphicsText::CreateInstance()->SetLayoutRect(graphics->GetDesignRect());
    return true;
}

// The resources of "data" that something holds.
inline std::vector<cResource*> ReferencedResources()
{
    std::vector<cResource*> referenced;
    if (const cResourceGroup* group = cResourceManager::Instance()->FindGroup("data"))
        for (cResource* resource : group->Resources())
            if (resource->RefCount() > 0)
                referenced.push_back(resource);
    return referenced;
}

// A resource's file as the yardstick names it: the engine's separators made native.
inline std::string NativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Bytes referenced by hand: a PNG picture decoded by libpng and uploaded as a GL texture,
// a description (XML) parsed by pugixml, anything else uploaded as a GL buffer.
inline bool ReferenceBytes(const char* bytes, size_t size, std::vector<GLuint>& textures, std::vector<GLuint>& buffers)
{
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size == 0)
        return false;
    if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0) {
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes, size))
            return false;
        image.format = PNG_FORMAT_BGRA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        const bool decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
        png_image_free(&image);
        if (!decoded)
            return false;
        textures.emplace_back();
        glGenTextures(1, &textures.back());
        glBindTexture(GL_TEXTURE_2D, textures.back());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(image.width), GLsizei(image.height), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, pixels.data());
        return true;
    }
    if (bytes[0] == '<') {
        pugi::xml_document document;
        return static_cast<bool>(document.load_buffer(bytes, size));
    }
    buffers.emplace_back();
    glGenBuffers(1, &buffers.back());
    glBindBuffer(GL_ARRAY_BUFFER, buffers.back());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), bytes, GL_STATIC_DRAW);
    return true;
}

// One file referenced by hand: read, then referenced by its bytes.
inline bool ReferencePlain(const std::string& path, std::vector<GLuint>& textures, std::vector<GLuint>& buffers)
{
    const std::vector<char> bytes = ReadPosix(path);
    return ReferenceBytes(bytes.data(), bytes.size(), textures, buffers);
}
