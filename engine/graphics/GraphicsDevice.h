// The one rendering device of the process, reachable by every graphics class.
#pragma once

class cGfxDevice;

cGfxDevice* GetGraphicsDevice();
// The device's owner sets it after creation and clears it before destruction.
void SetGraphicsDevice(cGfxDevice* device);
