/*
 * Turns the roads around a cell into one piece number and passes it to the host to draw. The
 * constructor works it out once; later changes among the neighbours show only after another
 * UpdateShape.
 */
#include "sim/Road.h"

#include "graphics/GraphicsBase.h"
#include "sim/Field.h"

cRoad::cRoad(int32_t cellIndex, cField& field, iFieldHost& host)
    : cGameObject("road", &host.LevelObject()), m_field(field), m_host(host), m_cellIndex(cellIndex)
{
    SetFlag(CollectWithoutVisual, true);
    UpdateShape();
}

// With a width of 10, cell 23 is column 3, row 2.
void cRoad::UpdateShape()
{
    const int32_t width = m_field.Width();
    const int32_t column = width > 0 ? m_cellIndex % width : 0;
    const int32_t row = width > 0 ? m_cellIndex / width : 0;
    // Cells outside the grid count as no road.
    const int32_t piece = 8 * m_field.IsRoadCell(column, row - 1) + 4 * m_field.IsRoadCell(column - 1, row) +
                          2 * m_field.IsRoadCell(column, row + 1) + 1 * m_field.IsRoadCell(column + 1, row);
    // An unchanged piece must not erase a change still waiting to be cleared.
    m_changed = m_changed || piece != m_piece;
    m_piece = piece;
}

void cRoad::Render()
{
    if (cGraphicsBase* graphics = GetGraphics())
        graphics->SetWorldTransform(Transform().GetWorldMatrix());
    m_host.DrawRoadPiece(m_piece);
}
