/*
 * Works out the size, position and viewport of a mode. The windowed path shrinks the wanted size
 * and centres it in the work area; the full-screen path compares the wanted aspect with the
 * desktop's, then reads the result back from the request the chooser was given. Both start from a
 * copy of the wanted mode, so fields they do not set pass through.
 */
#include "graphics/ModePreparation.h"

namespace {

sGfxViewport WholeViewport(uint32_t width, uint32_t height)
{
    sGfxViewport viewport;
    viewport.Width = width;
    viewport.Height = height;
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    return viewport;
}

}  // namespace

PreparedMode PrepareWindowedMode(const VideoMode& wanted, const sGfxRect& workArea, int32_t designWidth,
                                 int32_t designHeight)
{
    PreparedMode out;
    out.mode = wanted;
    VideoMode& mode = out.mode;
    const int32_t areaWidth = workArea.right - workArea.left;
    const int32_t areaHeight = workArea.bottom - workArea.top;
    // Without a design size the wanted size gives the proportions; the > 0 checks below then keep
    // a zero size from being a divisor.
    if (designWidth <= 0 || designHeight <= 0) {
        designWidth = mode.width;
        designHeight = mode.height;
    }
    if (mode.width >= areaWidth && designWidth > 0) {
        mode.width = int32_t(float(areaWidth) * 0.75f);
        mode.height = mode.width * designHeight / designWidth;
    }
    // Tests the height the width step may have changed. Area 1920x1040, wanted 1920x1080, design
    // 1024x768: first 1440x1080, then 1040x780, centred at offset 440, 130.
    if (mode.height >= areaHeight && designHeight > 0) {
        mode.height = int32_t(float(areaHeight) * 0.75f);
        mode.width = mode.height * designWidth / designHeight;
    }
    out.viewport = WholeViewport(uint32_t(mode.width), uint32_t(mode.height));
    mode.x = (areaWidth - mode.width) / 2 + workArea.left;
    mode.y = (areaHeight - mode.height) / 2 + workArea.top;
    return out;
}

PreparedMode PrepareFullscreenMode(const VideoMode& wanted, const std::vector<DisplayMode>& modes,
                                   const AspectClass& desktop, GraphicsVideoMode& chooser)
{
    PreparedMode out;
    out.mode = wanted;
    if (wanted.width <= 0 || wanted.height <= 0)
        return out;
    const float requestedAspect = float(wanted.width) / float(wanted.height);
    DisplayMode request{uint32_t(wanted.width), uint32_t(wanted.height), 0, uint32_t(wanted.bpp)};
    // The 0.01 margin keeps ratios that are equal but for rounding out of the side-bar path.
    if (requestedAspect + 0.01f > desktop.ratio) {
        chooser.SetChooseByAspect(false);
        chooser.ChooseMode(modes, desktop, request);
        out.mode.width = int32_t(request.width);
        out.mode.height = int32_t(request.height);
        out.viewport = WholeViewport(request.width, request.height);
        return out;
    }
    // The desktop is wider than the game: the image keeps its proportions between bars.
    chooser.SetChooseByAspect(true);
    chooser.ChooseMode(modes, desktop, request);
    out.mode.width = int32_t(request.width);
    out.mode.height = int32_t(request.height);
    // For 1024x768 on 1920x1080 the image is 1080 * 1024 / 768 = 1440 wide, so originX is 240.
    const int32_t imageWidth = int32_t(request.height) * wanted.width / wanted.height;
    out.originX = (int32_t(request.width) - imageWidth) / 2;
    out.viewport = WholeViewport(uint32_t(imageWidth), request.height);
    return out;
}
