// ziblet-pack: packs a folder into a BriefLZ pack, or extracts one through the game's reader.
//   ziblet-pack [-l LEVEL] OUT.pack ROOT
//   ziblet-pack -x PACK DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "brieflz_coder.h"
#include "platform/pack.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: ziblet-pack [-l LEVEL] OUT.pack ROOT\n       ziblet-pack -x PACK DIR\n");
    return 2;
}

// Replaces whatever data held. False means the file could not be opened or the stream went bad,
// and the caller must then not use data.
bool ReadWhole(const fs::path& path, std::vector<uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Reads the whole folder into memory before WritePackFile runs, so a file that cannot be read ends
// the run with the output path still untouched.
int Pack(const std::string& out, const fs::path& root, int level) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "ziblet-pack: %s is not a folder\n", root.c_str());
        return 1;
    }
    std::vector<ziblet::PackInput> entries;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        ziblet::PackInput e;
        // Names are relative to root with '/' between the parts, the separator SafeName splits on
        // when a pack is extracted.
        e.name = fs::relative(it->path(), root, ec).generic_string();
        if (ec || !ReadWhole(it->path(), e.data)) {
            std::fprintf(stderr, "ziblet-pack: cannot read %s\n", it->path().c_str());
            return 1;
        }
        entries.push_back(std::move(e));
    }
    // A listing error ends the loop early just as the last entry does, so ec has to be looked at
    // before the list is taken as complete.
    if (ec) {
        std::fprintf(stderr, "ziblet-pack: cannot list %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    // Byte order of the names (std::string compares as unsigned bytes).
    std::sort(entries.begin(), entries.end(),
              [](const ziblet::PackInput& a, const ziblet::PackInput& b) { return a.name < b.name; });
    std::string error;
    if (!ziblet::WritePackFile(out, entries, level, error)) {
        std::fprintf(stderr, "ziblet-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A name that would land outside DIR is refused.
bool SafeName(const std::string& name) {
    // A leading '/' matters because joining dir with an absolute path drops dir and yields the
    // absolute path alone.
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        const std::string part = name.substr(start, slash - start);
        // Tests one part between slashes: "a/../b" gives "a", "..", "b" and is refused at the
        // second, "a//b" at its empty part. A name such as "a..b" passes, as the whole part must
        // match.
        if (part.empty() || part == "." || part == "..")
            return false;
        start = slash + 1;
    }
    return name.find('\0') == std::string::npos;
}

// A refused or failed entry does not stop the walk: the others are still extracted and the exit
// status becomes 1.
int Extract(const std::string& packPath, const fs::path& dir) {
    std::unique_ptr<plat::Pack> pack = plat::OpenPack(packPath, plat::PackFormat::BriefLz);
    if (!pack) {
        std::fprintf(stderr, "ziblet-pack: %s is not a pack\n", packPath.c_str());
        return 1;
    }
    int status = 0;
    pack->WalkStart();
    while (pack->WalkNext()) {
        const std::string name = pack->EntryName();
        if (!SafeName(name)) {
            std::fprintf(stderr, "ziblet-pack: refusing entry name \"%s\"\n", name.c_str());
            status = 1;
            continue;
        }
        const fs::path target = dir / fs::path(name);
        std::error_code ec;
        // Folders that exist already are no error here, so several entries can share one.
        fs::create_directories(target.parent_path(), ec);
        if (ec || pack->UnpackToFile(target.string(), name) < 0) {
            std::fprintf(stderr, "ziblet-pack: cannot extract %s\n", name.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "-x")
        return Extract(args[1], args[2]);
    int level = 9;
    if (args.size() == 4 && args[0] == "-l") {
        char* end = nullptr;
        level = static_cast<int>(std::strtol(args[1].c_str(), &end, 10));
        // Refuses text without a number, where end stays at the start, and text with a tail, such
        // as "9x", where end stops at the 'x'.
        if (end == args[1].c_str() || *end != '\0')
            return Usage();
        // Dropping the option and its value leaves OUT.pack and ROOT at the same indices as in a
        // call without -l.
        args.erase(args.begin(), args.begin() + 2);
    }
    // The dash test also catches "-x PACK" with its folder left out, which would otherwise be
    // packed to a file named "-x".
    if (args.size() != 2 || args[0].starts_with("-"))
        return Usage();
    return Pack(args[0], args[1], level);
}
