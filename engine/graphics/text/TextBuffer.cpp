#include "graphics/text/TextBuffer.h"

cTextBuffer::cTextBuffer() : m_vertices(kFvf) {}
