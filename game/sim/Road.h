// One road tile on a road cell of the field: it draws the piece of the level's road set
// that joins its road neighbours, numbered 8 up + 4 left + 2 down + 1 right.
#pragma once

#include "framework/GameObject.h"

#include <cstdint>

class cField;
class iFieldHost;

class cRoad : public cGameObject
{
public:
    // A child "road" of the host's level on the cell.
    cRoad(int32_t cellIndex, cField& field, iFieldHost& host);

    void UpdateShape();
    void Render() override;
    const char* TypeName() const override { return "road"; }

    int32_t Piece() const { return m_piece; }
    int32_t CellIndex() const { return m_cellIndex; }
    // Set by UpdateShape when the piece changed; the field clears it.
    bool& Changed() { return m_changed; }

private:
    const cField& m_field;
    iFieldHost& m_host;
    int32_t m_cellIndex;
    int32_t m_piece = 0;
    bool m_changed = true;
};
