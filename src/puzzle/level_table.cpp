#include "puzzle/level_table.h"

#include "maps/map_module.h"
#include "platform/files.h"
#include "state/game_text.h"

namespace ziblet {

namespace {

constexpr const char* kMapPackFile = "Ziblet.maps";
// 120 numbers of at most 20 digits: a real file is under 3 KiB. One far longer is damaged and is
// not read: it reads as an empty one, every level unsolved.
constexpr uint64_t kMaxScoresFileSize = 64 * 1024;

}  // namespace

void BuildLevelTable(Game& g) {
    LoadMapPack(g, g.GameDir + kMapPackFile, plat::PackFormat::BriefLz);
    CopyMapKeys(g, g.LevelKeyList);
    // Fewer than 40 maps: the remaining cells play the last one again. No map at all leaves
    // every cell without a key, and such a cell starts nothing.
    size_t next = 0;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int col = 0; col < kLevelColumns; ++col) {
            LevelCell& c = g.LevelTable[col][row];
            c.Number = row * kLevelColumns + col + 1;
            if (g.LevelKeyList.empty()) continue;
            if (next < g.LevelKeyList.size()) ++next;
            c.MapKey = g.LevelKeyList[next - 1];
            const std::string limits = GetMapProperty(g, c.MapKey, MapPropertyStarLimits);
            c.StepLimit3 = static_cast<int32_t>(ParseGameNumber(TextField(limits, ',', 0)));
            c.StepLimit2 = static_cast<int32_t>(ParseGameNumber(TextField(limits, ',', 1)));
            c.StepLimit1 = static_cast<int32_t>(ParseGameNumber(TextField(limits, ',', 2)));
        }
    }
    LoadScores(g, g.SaveTo);
}

int LoadScores(Game& g, const std::string& folder) {
    std::string bytes;
    const plat::FileRead read = plat::ReadFileWithin(folder + kScoresFile, bytes, kMaxScoresFileSize);
    if (read == plat::FileRead::Missing) return 0;
    size_t pos = 0;
    auto nextLine = [&]() {
        size_t start = pos;
        while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n') ++pos;
        std::string_view line(bytes.data() + start, pos - start);
        if (pos < bytes.size() && bytes[pos] == '\r') {
            ++pos;
            if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        } else if (pos < bytes.size()) {
            ++pos;  // LF
        }
        return line;
    };
    for (int row = 0; row < kLevelRows; ++row) {
        for (int col = 0; col < kLevelColumns; ++col) {
            LevelCell& c = g.LevelTable[col][row];
            c.BestTime = ParseGameNumber(nextLine());
            c.BestSteps = static_cast<int32_t>(ParseGameNumber(nextLine()));
            c.Stars = static_cast<int8_t>(ParseGameNumber(nextLine()));
        }
    }
    return 1;
}

std::string ScoresFileBytes(const Game& g) {
    std::string out;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int col = 0; col < kLevelColumns; ++col) {
            const LevelCell& c = g.LevelTable[col][row];
            out += std::to_string(c.BestTime) + "\r\n";
            out += std::to_string(c.BestSteps) + "\r\n";
            out += std::to_string(static_cast<int>(c.Stars)) + "\r\n";
        }
    }
    return out;
}

int SaveScores(const Game& g, const std::string& folder) {
    return plat::WriteFileReplacing(folder + kScoresFile, ScoresFileBytes(g)) ? 1 : 0;
}

}  // namespace ziblet
