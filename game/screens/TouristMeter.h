// "touristmetr": a row of tourist figures, as many as its "tourists" property says, drawn
// right to left inside the meter's own box and pushed together when they would not fit.
// The figure is the child "tourist" of the scene "no_tourist"; it stays invisible, so the
// scene draws it only through the meter, and the meter's own model is not drawn.
#pragma once

#include "framework/GameGeometry.h"
#include "screens/FigureRowMesh.h"
#include "math/BoundingBox.h"
#include "math/Vector3.h"

#include <cstdint>
#include <vector>

class cTouristMeter : public cGameGeometry
{
public:
    cTouristMeter(const std::string& name, cGameObject* parent);

    // The meter's box as its scene left it.
    void OnLoaded() override;
    const char* TypeName() const override { return "touristmetr"; }
    // The figures with the depth test off; the setting is put back afterwards. A still
    // figure of one material draws the whole row in one call.
    void Render() override;
    // The invisible figure keeps its animations running.
    void Update(float dt) override;

    int32_t Tourists() const { return m_tourists; }
    // A count past kMostFigures is drawn as that many: a damaged value must not stall the frame.
    void SetTourists(int32_t count);
    static constexpr int32_t kMostFigures = 1000;
    cGameObject* Figure() const { return m_figure; }

    // Where the figures of the row stand, the first (rightmost) first: count figures of
    // the figure box's width from the right of the world box, squeezed to its width.
    // Empty for a count of 0 or less or a figure without width.
    static std::vector<cVector3> RowPositions(const cBoundingBox& figureBox, const cBoundingBox& worldBox,
                                              int32_t count);
    // The row of this meter where it stands now.
    std::vector<cVector3> Positions() const;

private:
    // The rightmost figure's place and the distance leftwards to each next one.
    struct sRow
    {
        cVector3 first;
        float step = 0.0f;
        int32_t count = 0;
    };
    // False when nothing stands: no count, a figure without width or a damaged box.
    static bool LayOutRow(const cBoundingBox& figureBox, const cBoundingBox& worldBox, int32_t count, sRow& row);
    bool CurrentRow(sRow& row) const;
    static std::vector<cVector3> ExpandRow(const sRow& row);

    cGameObject* m_figure = nullptr;
    cBoundingBox m_figureBox;
    cBoundingBox m_meterBox;
    int32_t m_tourists = 0;
    cFigureRowMesh m_rowMesh;
};
