#include "platform/PictureFit.h"

#include <cmath>
#include <cstdint>

sPictureFit FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    sPictureFit fit{0, 0, areaWidth, areaHeight};
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return fit;
    // 64-bit: the cross products of two large sizes overflow 32 bits.
    const int64_t byWidth = int64_t(areaWidth) * pictureHeight;
    const int64_t byHeight = int64_t(areaHeight) * pictureWidth;
    if (byWidth > byHeight)
        fit.width = int(byHeight / pictureHeight);   // the area is wider: bars left and right
    else if (byWidth < byHeight)
        fit.height = int(byWidth / pictureWidth);    // the area is taller: bars above and below
    fit.x = (areaWidth - fit.width) / 2;
    fit.y = (areaHeight - fit.height) / 2;
    return fit;
}

void AreaToPicture(const sPictureFit& fit, int pictureWidth, int pictureHeight, int& x, int& y)
{
    if (fit.width <= 0 || fit.height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // The centre of the area pixel, so that a window pixel lands on the picture pixel drawn there.
    const double px = (double(x - fit.x) + 0.5) * pictureWidth / fit.width;
    const double py = (double(y - fit.y) + 0.5) * pictureHeight / fit.height;
    x = int(std::floor(px));
    y = int(std::floor(py));
}

void PictureToArea(const sPictureFit& fit, int pictureWidth, int pictureHeight, int& x, int& y)
{
    if (fit.width <= 0 || fit.height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    x = fit.x + int(std::floor((double(x) + 0.5) * fit.width / pictureWidth));
    y = fit.y + int(std::floor((double(y) + 0.5) * fit.height / pictureHeight));
}
