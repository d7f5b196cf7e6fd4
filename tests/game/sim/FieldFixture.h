// A headless field: a level object, a "field" object with 10 x 10 unit cells and its
// size as properties, a host that makes plain buildings, and ASCII maps in and out.
//
// Map letters: '.' free land, '~' water, '#' unavailable, '=' road, 'A'..'Z' a
// building over the letter's cells (placed in letter order, already built).
#pragma once

#include "core/Singleton.h"
#include "framework/SceneManager.h"
#include "sim/Field.h"
#include "sim/Road.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Records what the field asks of it.
class cTestBuilding : public cGameObject, public iFieldBuilding
{
public:
    // The log is held by reference and written to by the destructor too, so the vector must
    // outlive the building.
    cTestBuilding(const std::string& name, cGameObject* parent, const CellRect& size, std::vector<std::string>& log)
        : cGameObject(name, parent), m_cells(size), m_log(log)
    {
    }
    ~cTestBuilding() override { m_log.push_back("deleted " + GetName()); }

    // The building is its own field object, so deleting the object returned here deletes the
    // building as well.
    cGameObject& FieldObject() override { return *this; }
    // The reference is writable because the field turns the size into a position through it: {0,
    // 0, 2, 2} placed on cell 1 of a four-column field becomes {1, 0, 3, 2}.
    CellRect& Cells() override { return m_cells; }
    bool IsPlayerOwn() const override { return playerOwn; }
    void AddImprovement(const std::string& cellType) override { m_log.push_back(GetName() + " improved " + cellType); }
    void StartBuild() override { m_log.push_back(GetName() + " starts building"); }
    void ShowRange() override { m_log.push_back(GetName() + " shows range"); }
    void HideRange() override { m_log.push_back(GetName() + " hides range"); }
    void AskDemolish() override { m_log.push_back(GetName() + " asked to demolish"); }

    bool playerOwn = true;

private:
    CellRect m_cells;
    std::vector<std::string>& m_log;
};

class cFieldFixture : public ::testing::Test, public iFieldHost
{
protected:
    static constexpr float kCell = 10.0f;

    void SetUp() override
    {
        m_manager = new cSceneManager(sSceneSetup{false});
        m_level = new cGameObject("level", m_manager->GetRoot());
    }
    // gtest calls this before the fixture's members are destroyed, so the log still exists for any
    // building that is deleted along with the scene.
    void TearDown() override { DestroySingleton(m_manager); }

    // A field object of width x height cells of kCell units, its box at the origin.
    cGameObject& MakeFieldObject(int32_t width, int32_t height)
    {
        cGameObject* object = new cGameObject("field", m_level);
        // Properties are text, hence the conversion. The numbers are passed on unchecked, which
        // lets a test hand Init a size such as 0 x 4 or -2 x -2.
        object->SetPropertyByName("width", std::to_string(width));
        object->SetPropertyByName("height", std::to_string(height));
        object->Transform().SetLocalBounds(
            cBoundingBox({0, 0, 0}, {float(width) * kCell, float(height) * kCell, 0}));
        return *object;
    }

    // Builds the field from the map (rows of equal length).
    void Load(const std::vector<std::string>& map)
    {
        // The first row sets the width for all rows, so the map needs at least one row and no row
        // may be shorter than the first.
        const int32_t width = int32_t(map[0].size()), height = int32_t(map.size());
        // The field object is made by the first Load of a test and keeps that size. Later maps in
        // the same test must have the same dimensions, or the indices computed below would not
        // match the field's grid.
        if (!m_fieldObject)
            m_fieldObject = &MakeFieldObject(width, height);
        ASSERT_TRUE(field.Init(*this, *m_fieldObject));
        // An ordered map, so the placing loop runs from A to Z and the buildings' list indices
        // follow the letters wherever they stand in the map.
        std::map<char, CellRect> letters;
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column) {
                const int32_t index = row * width + column;
                const char c = map[size_t(row)][size_t(column)];
                if (c == '~')
                    field.SetCellWater(index, true);
                else if (c == '#')
                    field.SetCellAvailable(index, false);
                else if (c == '=')
                    field.PlaceRoad(index);
                else if (c >= 'A' && c <= 'Z') {
                    // The first cell of a letter enters a one-cell rectangle and later ones
                    // stretch it. The result is a bounding box: "A.A" gives one building of three
                    // cells, the middle one included.
                    auto [entry, added] = letters.try_emplace(c, CellRect{column, row, column + 1, row + 1});
                    CellRect& rect = entry->second;
                    rect = {std::min(rect.left, column), std::min(rect.top, row), std::max(rect.right, column + 1),
                            std::max(rect.bottom, row + 1)};
                }
            }
        // Buildings wait until the whole map is read, since a rectangle is complete only after its
        // letter's last cell.
        for (const auto& [letter, rect] : letters) {
            // CreateBuilding looks the size up by type name, so it must be stored before
            // PlaceBuilding is called.
            sizes[std::string(1, letter)] = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
            field.PlaceBuilding(rect.top * width + rect.left, std::string(1, letter), true);
        }
        // Drops what loading itself caused, including the "deleted" entries of buildings from an
        // earlier Load, so that a test sees only its own calls.
        log.clear();
    }

    // Kinds: '.', '~', '#' as read; '=' road; a building cell shows its list index.
    std::vector<std::string> Kinds() const
    {
        return Draw([](const FieldCell& cell) -> char {
            if (cell.kind == CellRoad)
                return '=';
            // Gives a readable digit for indices 0 to 9.
            if (cell.kind == CellBuilding)
                return char('0' + cell.index);
            // An unavailable water cell shows as '#', because availability is tested first.
            return !cell.available ? '#' : cell.water ? '~' : '.';
        });
    }

    // The overlay tile of every cell: '0' to '3'.
    std::vector<std::string> Tiles() const
    {
        // Draw only supplies the shape here. The tile is looked up by cell index, which its
        // callback does not receive, so each '?' is replaced below.
        std::vector<std::string> rows = Draw([](const FieldCell&) { return '?'; });
        for (int32_t i = 0; i < field.Width() * field.Height(); ++i)
            rows[size_t(i / field.Width())][size_t(i % field.Width())] = char('0' + field.Overlay().TileOf(i));
        return rows;
    }

    template <class CellChar>
    std::vector<std::string> Draw(CellChar cellChar) const
    {
        std::vector<std::string> rows(size_t(field.Height()), std::string(size_t(field.Width()), ' '));
        // Cells are stored row by row: with a width of 4, cell 5 lands in row 5 / 4 = 1, column 5
        // % 4 = 1.
        for (int32_t i = 0; i < field.Width() * field.Height(); ++i)
            rows[size_t(i / field.Width())][size_t(i % field.Width())] = cellChar(field.Cell(i));
        return rows;
    }

    // iFieldHost.
    cGameObject& LevelObject() override { return *m_level; }
    // A type without an entry in sizes gets one cell. The rectangle starts at the origin and the
    // field moves it into place.
    iFieldBuilding* CreateBuilding(const std::string& typeName) override
    {
        const auto size = sizes.find(typeName);
        return new cTestBuilding(typeName, m_level, size == sizes.end() ? CellRect{0, 0, 1, 1} : size->second, log);
    }
    iFieldBuilding* CreateScriptedBuilding(const std::string& typeName) override
    {
        // Logged before creation, so the log also shows requests whose building the field then
        // rejects and deletes.
        log.push_back("scripted " + typeName);
        return CreateBuilding(typeName);
    }
    void OnBuild(iFieldBuilding& building) override { log.push_back("OnBuild " + building.FieldObject().GetName()); }
    int32_t PlacingPadType() const override { return placingPadType; }
    void DrawRoadPiece(int32_t piece) override {}

    cField field;
    std::map<std::string, CellRect> sizes;
    std::vector<std::string> log;
    // What the host reports as being carried. Tests set it and call RefreshOverlay to see its
    // effect on water tiles.
    int32_t placingPadType = 0;
    cSceneManager* m_manager = nullptr;
    cGameObject* m_level = nullptr;
    cGameObject* m_fieldObject = nullptr;
};
