// ziblet-mapc LEVELS_DIR OUT_DIR: compiles the level sources into the map pack's entries, as
// files under OUT_DIR ("index", "MAPS/<key>", "TILES/<key>"), ready for ziblet-pack. A level
// the game could not play safely is refused with its file, line and reason (exit code 1).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "map_compiler.h"

namespace fs = std::filesystem;
using namespace ziblet;

namespace {

// An empty file counts as read: the insertion then sets a failure flag on s, but s.str() still
// gives an empty text.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Entry names such as "MAPS/<key>" need their folder first. The result of creating it is not
// looked at, because opening the file fails anyway when the folder is missing.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The atom codes a level may use: the game's table, cut to data/atoms.txt beside the levels
// when that file is there.
std::vector<std::string> AllowedCodes(const fs::path& levelsDir, bool& ok) {
    ok = true;
    // A path with a trailing slash has no file name, and its parent is the same folder without the
    // slash. For "data/levels/" this step gives "data/levels", so the next one arrives at
    // "data/atoms.txt" and not "data/levels/atoms.txt".
    const fs::path dir = levelsDir.has_filename() ? levelsDir : levelsDir.parent_path();
    const fs::path atomsPath = dir.parent_path() / "atoms.txt";
    std::vector<std::string> codes = mapc::GameAtomCodes();
    std::error_code ec;
    if (!fs::exists(atomsPath, ec)) return codes;
    tools::AtomTable table;
    std::string error;
    if (!tools::LoadAtomTable(atomsPath.string(), table, error)) {
        std::fprintf(stderr, "ziblet-mapc: %s\n", error.c_str());
        ok = false;
        return {};
    }
    // Only codes in both lists remain, in the order of the game's table; a code found only in
    // atoms.txt does not widen the choice.
    std::vector<std::string> both;
    for (const std::string& c : codes)
        if (table.Find(c)) both.push_back(c);
    return both;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ziblet-mapc LEVELS_DIR OUT_DIR\n");
        return 2;
    }
    // Made absolute so that the parent folder can be found: "." alone has an empty parent, which
    // would hide the atoms.txt beside the levels.
    const fs::path levelsDir = fs::absolute(argv[1]).lexically_normal();
    const fs::path outDir = argv[2];
    bool codesOk = false;
    const std::vector<std::string> codes = AllowedCodes(levelsDir, codesOk);
    if (!codesOk) return 1;

    const std::vector<std::string> paths = tools::ListLevelSources(levelsDir.string());
    // Sized once, before the loop: compiled keeps pointers into this vector, and growing it would
    // leave them dangling.
    std::vector<tools::LevelSource> levels(paths.size());
    std::vector<mapc::CompiledLevel> compiled;
    int refused = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string text, error;
        const std::string key = fs::path(paths[i]).stem().string();
        if (!ReadText(paths[i], text)) {
            std::fprintf(stderr, "%s: cannot be read\n", paths[i].c_str());
            ++refused;
            continue;
        }
        bool ok = tools::ParseLevelSource(text, paths[i], levels[i], error);
        if (ok && (key.empty() || key.size() > 32)) {
            error = paths[i] + ":1: the file name gives the map key, which holds 1 to 32 characters";
            ok = false;
        }
        // Needs a parsed level, and also the raw text, in which it looks up the lines of sections
        // for its messages.
        if (ok) ok = mapc::CheckLevel(levels[i], text, codes, error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++refused;
            continue;
        }
        compiled.push_back({key, &levels[i]});
    }
    // Refused levels do not end the loop, so one run reports a problem for each of them. Writing
    // starts only when all have passed.
    if (refused) {
        std::fprintf(stderr, "ziblet-mapc: %d level(s) refused, nothing written\n", refused);
        return 1;
    }
    if (compiled.empty())
        std::fprintf(stderr, "ziblet-mapc: warning: no levels in %s, the pack holds no map\n",
                     levelsDir.c_str());

    // The entry names hold "/", so joining them to outDir gives the subfolders. A failed write
    // ends the run with the entries before it already on disk.
    for (const auto& [name, bytes] : mapc::CompileMapPack(compiled)) {
        if (!WriteFile(outDir / name, bytes)) {
            std::fprintf(stderr, "ziblet-mapc: cannot write %s\n", (outDir / name).c_str());
            return 1;
        }
    }
    return 0;
}
