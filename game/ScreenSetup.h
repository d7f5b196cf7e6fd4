// What the start-up sets up for the screens once the engine is ready.
#pragma once

// The scene's default camera shows the design rectangle in design pixels (y up, 0 0 at
// the bottom left), orthographic and without the depth test, so that screens draw in order.
void SetUpDefaultCamera();
// The drawn cursor "cursor", visible, its camera over the design rectangle.
void ShowCursor();
