/*
 * Changing the font drops the ranges and the remembered layout; setting the same font again keeps
 * both.
 */
#include "graphics/text/TextBuffer.h"

cTextBuffer::cTextBuffer() : m_vertices(kFvf) {}

void cTextBuffer::SetFont(cFontResource* font)
{
    if (font != m_font.Get()) {
        m_ranges.clear();
        m_laidOutFrom.Forget();
    }
    m_font.Set(font);
}
