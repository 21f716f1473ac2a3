// Start-up cost of a zipped language pack with many entries: the scan (every header and every
// flag) and one language load, as CPU and wall time per run.
//   ziblet_bench_lang_zip [ENTRIES] [RUNS]     (defaults 5000 and 5)
// Half the entries are language files of about 1.8 KB, half are 2 KB flags that do not decode
// as pictures, so the figure is the archive's search and unpacking, not picture decoding.
#include <archive.h>
#include <archive_entry.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "lang/language_pack.h"
#include "lang/text_table.h"

namespace {

// CPU time of the whole process, user and system together. The starting point has no meaning, so
// callers use only the difference between two readings.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The text starts with the UTF-8 byte order mark. In the literal the last hex escape ends at '[',
// which is no hex digit; a letter from A to F placed right there would be read as part of the
// escape.
std::string LanguageFile(int i, std::mt19937& rng) {
    std::string text = "\xEF\xBB\xBF[LANGUAGE FILE]\r\ntLangFileNAME = Language " + std::to_string(i) +
                       "\r\ntLangFileSOFTWARE = Ziblet\r\n[Menu]\r\n";
    // The size is tested only between whole lines, so a file ends at 1800 bytes or up to about
    // fifty more, never in the middle of a line.
    for (int k = 0; text.size() < 1800; ++k) {
        text += "tText" + std::to_string(k) + " = ";
        for (int w = 0; w < 5; ++w) text += "word" + std::to_string(rng() % 300) + " ";
        text += "\r\n";
    }
    return text;
}

// The fixed seed makes the same entry contents on every start, so figures from separate starts
// compare. Entries come in pairs that share a code: with 5 entries the names are l00000.language,
// l00000.flag, l00001.language, l00001.flag and l00002.language, so an odd count ends on a
// language without a flag.
bool WritePack(const std::string& path, int entries) {
    std::mt19937 rng(11);
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=deflate");
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) return false;
    for (int i = 0; i < entries; ++i) {
        const int language = i / 2;
        char code[16];
        // %05d is a minimum width. Even a ten-digit number with its letter and the final zero
        // takes 12 of the 16 bytes.
        std::snprintf(code, sizeof code, "l%05d", language);
        std::string data;
        if (i % 2 == 0) {
            data = LanguageFile(language, rng);
        } else {
            data.resize(2000);
            // Only the low byte of each draw is kept. Random bytes hardly deflate, so a flag takes
            // up about its full 2000 bytes in the archive, unlike the repetitive language text.
            for (char& c : data) c = static_cast<char>(rng());
        }
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, (std::string(code) + (i % 2 == 0 ? ".language" : ".flag")).c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // The size has to be known before the header is written, because libarchive takes no more
        // data for an entry than its header announced.
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    // Closing writes the zip's central directory, so its result has to be looked at before the
    // pack is used.
    const bool ok = archive_write_close(a) == ARCHIVE_OK;
    archive_write_free(a);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, which the lower limit turns into 2: one language
    // and one flag.
    const int entries = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // A writable array, not a pointer to a literal, because mkdtemp replaces the six X characters
    // in place.
    char folder[] = "/tmp/ziblet-bench-lang-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string pack = std::string(folder) + "/Ziblet.languages";
    if (!WritePack(pack, entries)) {
        std::fprintf(stderr, "could not write %s\n", pack.c_str());
        return 1;
    }
    std::printf("pack: %d entries, %ju bytes\n", entries,
                static_cast<uintmax_t>(std::filesystem::file_size(pack)));
    std::vector<double> cpu, wall;
    for (int run = 0; run < runs; ++run) {
        // A new state for each run, set up before the clocks start, so that no run finds the list
        // already filled by the one before.
        ziblet::LangState g;
        ziblet::InitLanguageModule(g);
        const double c0 = CpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        ziblet::ScanLanguages(g, pack, true);
        char last[16];
        // The code of the last language file written: 5000 entries give 4999 / 2 = 2499, so
        // "l02499". A search that goes through the archive from the front has to pass all the
        // others first.
        std::snprintf(last, sizeof last, "l%05d", (entries - 1) / 2);
        const int loaded = ziblet::LoadLanguage(g, pack, last);
        const double c = CpuSeconds() - c0;
        const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        std::printf("run %d: %zu languages, load %s, cpu %.3f s, wall %.3f s\n", run + 1,
                    g.LanguageList.size(), loaded ? "OK" : "FAILED", c, w);
        cpu.push_back(c);
        wall.push_back(w);
    }
    // Sorting makes front, middle and back the minimum, median and maximum. With 5 runs the median
    // is index 2; with 4 it is also index 2, the upper of the two middle values. At least one run
    // is guaranteed above, so none of these reads an empty vector.
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    for (const auto& [label, v] : {std::pair{"cpu ", &cpu}, std::pair{"wall", &wall}})
        std::printf("%s min %.3f s, median %.3f s, max %.3f s\n", label, v->front(), (*v)[v->size() / 2],
                    v->back());
    std::filesystem::remove_all(folder);
    return 0;
}
