#pragma once
// Puzzle play's part of the game's shared state: the level table with its results, the running
// level (pieces, target, board grid), the slide, the clock and the last solved run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ziblet {

// One level of the level select.
struct LevelCell {
    std::string MapKey;
    int32_t Number = 0;
    int32_t CellSprite = 0;
    int32_t BestSteps = 0;  // 0: never solved
    int64_t BestTime = 0;   // milliseconds of the run that set BestSteps
    int32_t StepLimit3 = 0;
    int32_t StepLimit2 = 0;
    int32_t StepLimit1 = 0;
    int8_t Stars = 0;
    int32_t LayoutSprite = 0;
    uint8_t Hovered = 0;
    int32_t X = 0, Y = 0;
    int32_t ShadowX = 0, ShadowY = 0;
    int32_t RightEdge = 0, BottomEdge = 0;
    int32_t HoverX = 0, HoverY = 0;
    int32_t HoverShadowX = 0, HoverShadowY = 0;
};

struct AtomPiece {
    std::string Name;  // the atom code, such as "C12"
    int32_t Sprite = 0;
    int8_t X = 0, Y = 0;
    int32_t PixelX = 0, PixelY = 0;
    uint8_t Selected = 0;
};

struct TargetAtom {
    std::string Name;
    int8_t DX = 0, DY = 0;
};

enum Direction : int32_t { Idle = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

inline constexpr int kLevelColumns = 10;
inline constexpr int kLevelRows = 4;

struct PuzzleState {
    // Level table, addressed [column][row].
    std::vector<std::string> LevelKeyList;
    std::array<std::array<LevelCell, kLevelRows>, kLevelColumns> LevelTable{};

    // The running level.
    int32_t CurrentColumn = 0;
    int32_t CurrentRow = 0;
    std::string CurrentMapKey;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int8_t AtomCount = 0;
    std::vector<AtomPiece> AtomList;
    std::vector<TargetAtom> TargetList;
    int32_t BoardWidth = 0;  // the grid's size, from the map's width and height
    int32_t BoardHeight = 0;
    std::vector<int8_t> BoardGrid;  // BoardWidth x BoardHeight, -1 for no piece
    int8_t SelectedAtom = 0;
    int32_t StepCount = 0;
    int32_t LabTubeSprite = 0;

    // The slide.
    Direction SlideDirection = Idle;
    uint8_t MoveFinished = 0;

    // Clock and results.
    int64_t LevelStartTime = 0;
    int64_t PauseStartTime = 0;
    int64_t CompleteTime = 0;
    int32_t CompleteSteps = 0;
    int8_t CompleteStars = 0;
    int8_t CompleteAtomCount = 0;

    // The level cell at (CurrentColumn, CurrentRow), or null: the level select leaves them at
    // -1 while no cell is hovered.
    LevelCell* CurrentCell() {
        return IsLevelCell(CurrentColumn, CurrentRow) ? &LevelTable[CurrentColumn][CurrentRow]
                                                      : nullptr;
    }
    const LevelCell* CurrentCell() const {
        return IsLevelCell(CurrentColumn, CurrentRow) ? &LevelTable[CurrentColumn][CurrentRow]
                                                      : nullptr;
    }
    static bool IsLevelCell(int32_t column, int32_t row) {
        return column >= 0 && column < kLevelColumns && row >= 0 && row < kLevelRows;
    }

    // The index in AtomList of the piece on (x, y), or -1; nothing stands outside the board.
    int PieceAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= BoardWidth || y >= BoardHeight) return -1;
        const int at = BoardGrid[static_cast<size_t>(y) * BoardWidth + x];
        return at < static_cast<int>(AtomList.size()) ? at : -1;
    }
};

}  // namespace ziblet
