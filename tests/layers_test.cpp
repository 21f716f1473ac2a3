// The folders under src/ form one stack: a file includes headers of its own folder and of the
// floors below it, never of a floor above it nor of a folder beside it on its own floor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the bottom up; folders on one floor stand side by side. main.cpp is the top floor.
const std::vector<std::vector<std::string>> kFloors = {
    {"platform"},
    {"state"},
    {"maps", "lang", "music"},
    {"puzzle"},
    {"display"},
    {"screens"},
    {"shell"},
    {"main.cpp"},
};

int FloorOf(const std::string& folder) {
    for (size_t i = 0; i < kFloors.size(); ++i)
        for (const std::string& f : kFloors[i])
            if (f == folder) return static_cast<int>(i);
    return -1;
}

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;
};

// Every `#include "..."` of every file under the folder.
std::vector<Include> IncludesUnder(const fs::path& src) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), src).generic_string(), n, m[1]});
        }
    }
    return out;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// The faults of a list of includes, one line each: "file:line includes header (why)".
std::vector<std::string> UpwardIncludes(const std::vector<Include>& includes) {
    std::vector<std::string> faults;
    for (const Include& inc : includes) {
        const std::string from = TopFolder(inc.file), to = TopFolder(inc.header);
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes \"" +
                                  inc.header + "\"";
        const int fromFloor = FloorOf(from), toFloor = FloorOf(to);
        if (fromFloor < 0) faults.push_back(where + " (" + from + " is on no floor)");
        else if (to == inc.header || toFloor < 0)
            faults.push_back(where + " (a header of no floor's folder)");
        else if (to == from) continue;
        else if (toFloor > fromFloor) faults.push_back(where + " (" + to + " is above " + from + ")");
        else if (toFloor == fromFloor)
            faults.push_back(where + " (" + to + " stands beside " + from + ")");
    }
    return faults;
}

TEST(Layers, NoFileUnderSrcIncludesUpTheStack) {
    const std::vector<Include> includes = IncludesUnder(fs::path(ZIBLET_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u);  // the walk found the sources
    for (const std::string& fault : UpwardIncludes(includes)) ADD_FAILURE() << fault;
}

TEST(Layers, EveryFolderUnderSrcHasAFloor) {
    for (const auto& entry : fs::directory_iterator(fs::path(ZIBLET_SOURCE_DIR) / "src"))
        EXPECT_GE(FloorOf(entry.path().filename().string()), 0) << entry.path();
}

TEST(Layers, TheCheckNamesTheFileAndLineOfAFault) {
    const std::vector<std::string> faults = UpwardIncludes({
        {"display/screen.cpp", 7, "shell/main_loop.h"},
        {"maps/map_pack.cpp", 3, "lang/text_table.h"},
        {"puzzle/moves.cpp", 2, "puzzle/board_rules.h"},
        {"shell/startup.cpp", 9, "state/game.h"},
        {"main.cpp", 1, "shell/startup.h"},
        {"state/game.h", 4, "game.h"},
    });
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "display/screen.cpp:7 includes \"shell/main_loop.h\" (shell is above display)",
                          "maps/map_pack.cpp:3 includes \"lang/text_table.h\" (lang stands beside maps)",
                          "state/game.h:4 includes \"game.h\" (a header of no floor's folder)",
                      }));
}

}  // namespace
