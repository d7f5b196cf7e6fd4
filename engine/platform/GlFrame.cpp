/*
 * Makes a GL context on an SDL window, clears its buffers and swaps the result to the screen. The
 * window is only borrowed: the destructor deletes the context alone, so the frame must go before
 * the window. Creation leaves the new context current, and Clear draws into whichever context is
 * current.
 */
#include "platform/GlFrame.h"

#include "platform/Window.h"

#include <SDL.h>
#include <GL/gl.h>

std::unique_ptr<cGlFrame> cGlFrame::Create(cPlatformWindow& window, std::string& failure)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        failure = SDL_GetError();
        return nullptr;
    }
    // Never wait for the vertical blank: frames are presented as soon as they are drawn.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<cGlFrame> frame(new cGlFrame());
    frame->m_window = sdlWindow;
    frame->m_context = context;
    return frame;
}

cGlFrame::~cGlFrame()
{
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

void cGlFrame::Clear(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void cGlFrame::Present()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}
