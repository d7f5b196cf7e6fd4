// A GL context on the main window that can clear and present a frame; the
// graphics device takes over drawing once it exists.
#pragma once

#include <memory>
#include <string>

class cPlatformWindow;

class cGlFrame
{
public:
    static std::unique_ptr<cGlFrame> Create(cPlatformWindow& window, std::string& failure);
    ~cGlFrame();

    void Clear(float red, float green, float blue, float alpha);
    void Present();

private:
    cGlFrame() = default;
    void* m_window = nullptr;
    void* m_context = nullptr;
};
