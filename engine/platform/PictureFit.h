// Where the back buffer's picture lies in a window of another size: as large as
// fits with its proportions kept, centred, black bars filling the rest. The window
// manager, a full-screen switch or the user may leave the window at a size other
// than the one the picture was made for; the mouse is mapped back through the same fit.
#pragma once

struct sPictureFit
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture or area without pixels gives the whole area.
sPictureFit FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// A point of the area in the picture's own pixels (points on the bars land outside the picture).
void AreaToPicture(const sPictureFit& fit, int pictureWidth, int pictureHeight, int& x, int& y);
// The area pixel where the picture's point is drawn: the way back of AreaToPicture.
void PictureToArea(const sPictureFit& fit, int pictureWidth, int pictureHeight, int& x, int& y);
