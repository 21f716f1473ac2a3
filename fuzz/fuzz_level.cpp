// A level from random map properties, then random moves, selections and clicks, each slide
// run to its end, with the molecule check and the connectors: no piece may leave the board and
// nothing may be read outside the board grid.
//
// The input is text lines: the map's width and height, its walls as rows of '#' and '.', a
// line "=" and then property 9, property 10 and property 11, and last the moves: L R U D slide
// the selected piece, T selects the next one, digits click piece 0 to 9, M opens and closes the
// in-game menu.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/map_pack_bytes.h"
#include "puzzle/completion.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "screens/playing_screen.h"
#include "shell/levels.h"
#include "state/game.h"

namespace {

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') out.emplace_back();
        else out.back() += static_cast<char>(data[i]);
    }
    return out;
}

void CheckBoard(const ziblet::Game& g) {
    for (const ziblet::AtomPiece& p : g.AtomList)
        if (p.X < 0 || p.Y < 0 || p.X >= g.BoardWidth || p.Y >= g.BoardHeight) std::abort();
    if (g.BoardGrid.size() != static_cast<size_t>(g.BoardWidth) * g.BoardHeight) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ziblet;
    const std::vector<std::string> lines = Lines(data, size);
    maptest::MapShape m;
    m.width = std::atoi(lines[0].c_str()) % 140;
    m.height = lines.size() > 1 ? std::atoi(lines[1].c_str()) % 140 : 0;
    size_t at = 2;
    std::vector<std::string> rows;
    while (at < lines.size() && lines[at] != "=") rows.push_back(lines[at++]);
    ++at;
    auto next = [&]() { return at < lines.size() ? lines[at++] : std::string(); };
    m.extra = std::atoi(next().c_str());
    m.texts[0] = next();
    m.texts[1] = next();
    const std::string moves = next();
    if (m.width > 0 && m.height > 0 && m.width <= kMapGridSize && m.height <= kMapGridSize) {
        std::vector<int16_t> floor, walls;
        for (int x = 0; x < m.width; ++x)
            for (int y = 0; y < m.height; ++y) {
                floor.push_back(1);
                const bool wall = static_cast<size_t>(y) < rows.size() &&
                                  static_cast<size_t>(x) < rows[y].size() && rows[y][x] == '#';
                walls.push_back(wall ? 64 : 0);
            }
        m.layers = {floor, walls};
    }
    maptest::EntrySource pack;
    pack.Put("index", maptest::Index({"m"}, {}, {}));
    pack.Put("MAPS/m", maptest::MapEntry(m));

    auto g = std::make_unique<Game>();
    InitMapModule(*g);
    g->MapEntryBufferSize = 1 << 20;
    LoadMapEntries(*g, pack.Reader());
    g->ScreenWidth = 1920;
    g->ScreenHeight = 1080;
    g->TileSize = 64;
    g->SlideStep = g->SlideProgress = 8.0;
    g->MenuIconPos = {1920 - 64, 0};
    g->Music = 0;
    g->LevelTable[0][0].MapKey = "m";
    g->CurrentColumn = g->CurrentRow = 0;
    StartLevelFromCell(*g);
    CheckBoard(*g);

    for (size_t i = 0; i < moves.size() && i < 64; ++i) {
        const char c = moves[i];
        if (c == 'L') StartMove(*g, Left);
        else if (c == 'R') StartMove(*g, Right);
        else if (c == 'U') StartMove(*g, Up);
        else if (c == 'D') StartMove(*g, Down);
        else if (c == 'T') CycleSelection(*g);
        else if (c == 'M') g->CurrentScreen == Playing ? PauseLevel(*g) : ResumeLevel(*g);
        else if (c >= '0' && c <= '9' && static_cast<size_t>(c - '0') < g->AtomList.size()) {
            const AtomPiece& p = g->AtomList[static_cast<size_t>(c - '0')];
            HandlePlayingClick(*g, p.PixelX + 32, p.PixelY + 32);
        }
        for (int frame = 0; frame < 8 * 140 && g->SlideDirection != Idle; ++frame) {
            SlideAtom(*g);
            DrawBondConnectors(*g);
            if (g->CurrentScreen == Playing) CheckLevelComplete(*g);
        }
        if (g->SlideDirection != Idle) std::abort();  // every slide stops on the board
        CheckBoard(*g);
        (void)IsMoleculeComplete(*g);
        DrawBondConnectors(*g);
    }
    return 0;
}
