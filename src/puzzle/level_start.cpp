#include "puzzle/level_start.h"

#include <algorithm>
#include <string_view>

#include "maps/map_module.h"
#include "platform/system.h"
#include "state/game_text.h"
#include "state/object_ids.h"

namespace ziblet {

namespace {

int8_t Byte(std::string_view text) { return static_cast<int8_t>(ParseGameNumber(text)); }

int32_t MapNumber(const Game& g, int32_t property) {
    return static_cast<int32_t>(ParseGameNumber(GetMapProperty(g, g.CurrentMapKey, property)));
}

struct TubeLevels {
    int32_t sprite;
    int32_t levels[7];
};

constexpr TubeLevels kLabTubes[] = {
    {LabTubeBlue, {1, 7, 15, 19, 27, 31, 37}},
    {LabTubeGreen, {3, 9, 13, 21, 24, 35, 38}},
    {LabTubePink, {2, 8, 14, 17, 22, 32, 39}},
    {LabTubePurple, {4, 11, 16, 23, 25, 33, 40}},
    {LabTubeRed, {5, 10, 20, 28, 29, 36, 0}},
    {LabTubeYellow, {6, 12, 18, 26, 30, 34, 0}},
};

}  // namespace

int32_t AtomCodeSprite(const std::string& code) {
    int32_t sprite = AtomSprite(code);
    return sprite < 0 ? 0 : sprite;
}

int32_t LabTubeForLevel(int32_t number) {
    if (number < 1) return 0;
    for (const TubeLevels& tube : kLabTubes)
        for (int32_t level : tube.levels)
            if (level == number) return tube.sprite;
    return 0;
}

void CentreBoard(Game& g) {
    const int64_t t = g.TileSize;
    const int64_t wm = MapNumber(g, MapPropertyWidth), hm = MapNumber(g, MapPropertyHeight);
    g.OffsetX = g.ScreenWidth / 2 - static_cast<int32_t>((t * wm) / 2);
    g.OffsetY = g.ScreenHeight / 2 - static_cast<int32_t>((t * hm) / 2);
    SetMapOffsetX(g, g.OffsetX);
    SetMapOffsetY(g, g.OffsetY);
}

void SetUpLevel(Game& g) {
    // A slide still running under the menu belongs to the last attempt: end it, so the new
    // selection never enters a square that was not tested free.
    g.SlideDirection = Idle;
    g.SlideProgress = g.SlideStep;
    g.MoveFinished = 0;

    // 1. The board origin.
    CentreBoard(g);
    const int32_t t = g.TileSize;

    // 2. The piece count: its low 8 bits; a level that reads below 1 has no pieces.
    g.AtomList.clear();
    int8_t count = Byte(GetMapProperty(g, g.CurrentMapKey, MapPropertyPieceCount));
    if (count < 0) count = 0;

    // 3. A new grid, every square empty; the map's record holds at most kMapGridSize squares a
    // side, and a size below 0 makes no squares.
    g.BoardWidth = std::clamp<int32_t>(MapNumber(g, MapPropertyWidth), 0, kMapGridSize);
    g.BoardHeight = std::clamp<int32_t>(MapNumber(g, MapPropertyHeight), 0, kMapGridSize);
    g.BoardGrid.assign(static_cast<size_t>(g.BoardWidth) * g.BoardHeight, -1);

    // 4. The pieces. One that lies off the map is left out: it could never be drawn on the
    // board or take part in the molecule.
    const std::string pieces = GetMapProperty(g, g.CurrentMapKey, MapPropertyPieces);
    for (int i = 0; i < count; ++i) {
        std::string_view item = TextField(pieces, '|', i);
        AtomPiece p;
        p.Name = std::string(TextField(item, ',', 0));
        p.X = Byte(TextField(item, ',', 1));
        p.Y = Byte(TextField(item, ',', 2));
        if (p.X < 0 || p.Y < 0 || p.X >= g.BoardWidth || p.Y >= g.BoardHeight) continue;
        p.PixelX = g.OffsetX + p.X * t;
        p.PixelY = g.OffsetY + p.Y * t;
        p.Sprite = AtomCodeSprite(p.Name);
        g.BoardGrid[static_cast<size_t>(p.Y) * g.BoardWidth + p.X] =
            static_cast<int8_t>(g.AtomList.size());
        g.AtomList.push_back(std::move(p));
    }
    g.AtomCount = static_cast<int8_t>(g.AtomList.size());

    // 5. The first piece is selected.
    if (!g.AtomList.empty()) g.AtomList[0].Selected = 1;
    g.SelectedAtom = 0;

    // 6. The target, one entry for each piece the level names.
    g.TargetList.clear();
    const std::string target = GetMapProperty(g, g.CurrentMapKey, MapPropertyTarget);
    for (int i = 0; i < count; ++i) {
        std::string_view item = TextField(target, '|', i);
        TargetAtom a;
        a.Name = std::string(TextField(item, ',', 0));
        a.DX = Byte(TextField(item, ',', 1));
        a.DY = Byte(TextField(item, ',', 2));
        g.TargetList.push_back(std::move(a));
    }

    // 7. No steps yet.
    g.StepCount = 0;

    // 8. The lab tube of the level.
    const LevelCell* cell = g.CurrentCell();
    g.LabTubeSprite = LabTubeForLevel(cell ? cell->Number : 0);
}

void StartLevelClock(Game& g) {
    g.LevelRunning = 1;
    g.LevelStartTime = plat::Millisecs();
    g.CurrentScreen = Playing;
}

bool ChooseHoveredLevel(Game& g) {
    LevelCell* cell = g.CurrentCell();
    // A cell without a map (a pack with no map at all) has nothing to play.
    if (!cell || cell->MapKey.empty()) return false;
    g.CurrentMapKey = cell->MapKey;
    cell->Hovered = 0;
    return true;
}

void ChooseNextLevel(Game& g) {
    if (g.CurrentColumn == kLevelColumns - 1 && g.CurrentRow == kLevelRows - 1) {
        g.CurrentColumn = 0;
        g.CurrentRow = 0;
    } else if (g.CurrentColumn == kLevelColumns - 1) {
        g.CurrentColumn = 0;
        ++g.CurrentRow;
    } else {
        ++g.CurrentColumn;
    }
    if (const LevelCell* cell = g.CurrentCell()) g.CurrentMapKey = cell->MapKey;
}

}  // namespace ziblet
