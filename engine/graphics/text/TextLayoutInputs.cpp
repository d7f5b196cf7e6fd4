/*
 * Remembers a request with the results of its layout and tells by exact comparison whether a later
 * request would lay out the same; until Keep has been called, nothing matches.
 */
#include "graphics/text/TextLayoutInputs.h"

#include "graphics/font/FontResource.h"

#include <algorithm>

bool cTextLayoutInputs::Matches(const sTextLayoutRequest& request) const
{
    // m_kept comes first, as the other members mean nothing before Keep. The generation catches a
    // font whose glyphs changed at the same address.
    return m_kept && request.font == m_font && request.font->GetGeneration() == m_fontGeneration &&
           request.layoutFlags == m_layoutFlags && request.bufferFlags == m_bufferFlags &&
           request.maxWidth == m_maxWidth && request.invertHorizontal == m_invertHorizontal &&
           request.skipWrap == m_skipWrap && request.text == m_text &&
           std::ranges::equal(request.pages, m_pages);
}

void cTextLayoutInputs::Keep(const sTextLayoutRequest& request, const cBoundingBox& bounds, float lineHeight)
{
    // An owned copy, as the request merely views its text; the same goes for the pages.
    m_text.assign(request.text);
    m_font = request.font;
    m_fontGeneration = request.font->GetGeneration();
    m_layoutFlags = request.layoutFlags;
    m_bufferFlags = request.bufferFlags;
    m_maxWidth = request.maxWidth;
    m_invertHorizontal = request.invertHorizontal;
    m_skipWrap = request.skipWrap;
    m_pages.assign(request.pages.begin(), request.pages.end());
    m_bounds = bounds;
    m_lineHeight = lineHeight;
    m_kept = true;
}
