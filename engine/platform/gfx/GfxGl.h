// OpenGL declarations for the layer's own .cpp files (never included elsewhere).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
