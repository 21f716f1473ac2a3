// ziblet-langpack SRC_DIR OUT.zip: packs every SRC_DIR/*.language into a zip archive, each
// with its flag picture CODE.flag (a CODE.flag beside it is taken as it is; the shipped
// languages have theirs drawn here).

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flags.h"

namespace fs = std::filesystem;

namespace {

// The header carries the size, so the whole content must be in memory before the entry starts. The
// entry is freed on success and failure alike, and a failure is reported here with the archive's
// own message.
bool AddEntry(archive* a, const std::string& name, const std::vector<unsigned char>& data) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
    archive_entry_set_mtime(e, 0, 0);  // the same sources give the same archive
    bool ok = archive_write_header(a, e) == ARCHIVE_OK;
    // An empty file is complete with its header alone.
    if (ok && !data.empty()) {
        ok = archive_write_data(a, data.data(), data.size()) ==
             static_cast<la_ssize_t>(data.size());
    }
    archive_entry_free(e);
    if (!ok) std::fprintf(stderr, "ziblet-langpack: %s: %s\n", name.c_str(), archive_error_string(a));
    return ok;
}

// False when the file cannot be opened or a read breaks off; an empty file is a success with no
// bytes.
bool ReadFile(const fs::path& path, std::vector<unsigned char>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

}  // namespace

// Gives 2 for wrong usage and 1 for a failure. The archive grows under a temporary name and takes
// its final name only when complete, so a failed run leaves an earlier OUT.zip in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ziblet-langpack SRC_DIR OUT.zip\n");
        return 2;
    }
    const fs::path source = argv[1];
    std::vector<std::string> codes;
    std::error_code error;
    // If the folder cannot be opened, the iterator is already at its end: the loop is skipped and
    // the check after it reports the error.
    for (const fs::directory_entry& item : fs::directory_iterator(source, error)) {
        if (item.is_regular_file() && item.path().extension() == ".language") {
            codes.push_back(item.path().stem().string());
        }
    }
    if (error) {
        std::fprintf(stderr, "ziblet-langpack: cannot list %s\n", argv[1]);
        return 1;
    }
    // Folder order is unspecified; sorting keeps the entries in the same order from run to run,
    // which the fixed time stamps alone would not do.
    std::sort(codes.begin(), codes.end());

    const std::string out = argv[2];
    const std::string temp = out + ".new";
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=deflate");
    if (archive_write_open_filename(a, temp.c_str()) != ARCHIVE_OK) {
        std::fprintf(stderr, "ziblet-langpack: cannot write %s\n", temp.c_str());
        archive_write_free(a);
        return 1;
    }
    bool ok = true;
    for (const std::string& code : codes) {
        std::vector<unsigned char> data;
        if (!ReadFile(source / (code + ".language"), data)) {
            std::fprintf(stderr, "ziblet-langpack: cannot read %s.language\n", code.c_str());
            ok = false;
            break;
        }
        ok = AddEntry(a, code + ".language", data);
        std::vector<unsigned char> flag;
        const fs::path given = source / (code + ".flag");
        // A picture in the folder wins over the drawn one. A code with neither is still packed,
        // just without a flag entry.
        const bool have_flag =
            fs::exists(given) ? ReadFile(given, flag) : langpack::DrawFlagPng(code, flag);
        // A flag of exactly 16000 bytes passes; a larger one stops the whole archive.
        if (ok && have_flag) {
            // The game reads at most 16,000 bytes of a flag.
            if (flag.size() > 16000) {
                std::fprintf(stderr, "ziblet-langpack: %s.flag is %zu bytes, over 16000\n",
                             code.c_str(), flag.size());
                ok = false;
            } else {
                ok = AddEntry(a, code + ".flag", flag);
            }
        }
        if (!ok) break;
    }
    // Closing writes the zip's directory, so its result counts too. It stands before "&& ok" so
    // that it runs even after an earlier failure.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (ok) ok = std::rename(temp.c_str(), out.c_str()) == 0;
    if (!ok) {
        // Reached from a failed entry, close or rename alike, so no half-made file stays behind.
        std::remove(temp.c_str());
        std::fprintf(stderr, "ziblet-langpack: %s not written\n", out.c_str());
        return 1;
    }
    return 0;
}
