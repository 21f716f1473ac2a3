// ziblet-art: draws every picture of the data pack and the pointer file.
//
//   ziblet-art DATA_SRC_DIR OUT_DIR POINTER_FILE
//   ziblet-art --preview PICTURE_DIR OUT_PREFIX     mock-ups of the screens from the pictures
//   ziblet-art --icon DATA_SRC_DIR SIZE OUT_PNG      the game's icon for the desktop
//
// DATA_SRC_DIR is the repository's data/ folder (atoms.txt, levels/levelNN.level).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app_icon.h"
#include "pictures.h"
#include "preview.h"

namespace fs = std::filesystem;
using namespace ziblet;
using namespace ziblet::art;

namespace {

// One picture still to be drawn: a file name inside the output folder, and a callable that takes
// the full path, draws and writes, and gives false on failure. The callables run later on worker
// threads, so whatever they point to must stay alive and unchanged until the pool has finished.
struct Job {
    std::string name;
    double cost;  // rough drawing time, biggest first
    std::function<bool(const std::string&)> draw;
};

struct Aspect {
    const char* suffix;
    int height;  // at 1920 wide
};

// Each height is 1920 divided by the ratio: 3x2 gives 1920 * 2 / 3 = 1280, and 17x9 gives 1016.47,
// cut to 1016.
constexpr Aspect kAspects[] = {
    {"_3x2", 1280}, {"_4x3", 1440}, {"_5x4", 1536}, {"_16x9", 1080}, {"_16x10", 1200}, {"_17x9", 1016},
};

// Builds the list of drawing jobs without drawing anything; the level files, though, are read
// here, on the calling thread. The jobs keep references to `atoms` and pointers into `levels`, so
// the caller must keep both alive and must not resize or reassign them while jobs remain to be
// run.
std::vector<Job> Catalogue(const tools::AtomTable& atoms, const std::string& levelDir,
                           std::vector<tools::LevelSource>& levels) {
    std::vector<Job> jobs;
    const struct {
        const char* kind;
        Scene scene;
    } scenes[] = {{"title", Scene::Title}, {"vorn", Scene::Splash},
                  {"levelselect", Scene::LevelSelect}, {"ingame", Scene::InGame}};
    for (const auto& s : scenes)
        for (const Aspect& a : kAspects) {
            // Plain copies for the lambda to hold: the table of scenes is local to this function
            // and is gone by the time the job runs.
            const Scene scene = s.scene;
            const int h = a.height;
            jobs.push_back({std::string(s.kind) + a.suffix + ".png", 6,
                            [scene, h](const std::string& p) { return WriteBackground(scene, 1920, h, p); }});
        }
    jobs.push_back({"shadow.png", 0.1, WriteShadow});
    // `k` refers to the entry in the caller's table, not to a loop copy, so capturing it by
    // reference stays valid after the loop.
    for (const tools::AtomKind& k : atoms.kinds)
        jobs.push_back({k.code + ".png", 0.2, [&k](const std::string& p) { return WriteAtom(k, p); }});
    for (int i = 0; i < 4; ++i)
        jobs.push_back({"ls_overlay_" + std::to_string(i) + ".png", 0.2,
                        [i](const std::string& p) { return WriteStarOverlay(i, p); }});
    jobs.push_back({"selector.png", 0.2, WriteSelector});
    jobs.push_back({"pointer.png", 0.1, WritePointer});
    const struct {
        const char* name;
        Icon icon;
    } icons[] = {{"gui_time_white.png", Icon::Time},   {"gui_steps_white.png", Icon::Steps},
                 {"gui_menu_white.png", Icon::Menu},   {"gui_menu_orange.png", Icon::MenuActive},
                 {"gui_atoms_white.png", Icon::Atoms}, {"gui_levels_white.png", Icon::Levels}};
    for (const auto& ic : icons) {
        const Icon icon = ic.icon;
        jobs.push_back({ic.name, 0.1, [icon](const std::string& p) { return WriteIcon(icon, p); }});
    }
    jobs.push_back({"testtube_orange.png", 0.2,
                    [](const std::string& p) { return WriteTestTube(Hex(0xff8a1e), 5, p); }});
    jobs.push_back({"testtube_pink.png", 0.2,
                    [](const std::string& p) { return WriteTestTube(Hex(0xff5fa8), 6, p); }});
    const struct {
        const char* name;
        uint32_t colour;
    } tubes[] = {{"blue", 0x2f8cff}, {"green", 0x35d46a}, {"pink", 0xff5fa8},
                 {"purple", 0x9b5cff}, {"red", 0xe8343c}, {"yellow", 0xffc928}};
    // One counter runs on through the three colour tables below: the lab tubes get 100 to 105, the
    // bubbling strips 106 to 109 and the lbm strips 110 to 112. Adding or removing a colour in an
    // earlier table shifts the seeds of those that follow it.
    int seed = 100;
    for (const auto& tb : tubes) {
        const Rgb c = Hex(tb.colour);
        const int s = seed++;
        jobs.push_back({std::string("labtube_") + tb.name + ".png", 20,
                        [c, s](const std::string& p) { return WriteLabTube(c, s, p); }});
    }
    jobs.push_back({"console.png", 2, WriteConsole});
    const struct {
        const char* name;
        uint32_t colour;
    } boils[] = {{"green", 0x35d46a}, {"pink", 0xff5fa8}, {"red", 0xe8343c}, {"yellow", 0xffc928}};
    for (const auto& b : boils) {
        const Rgb c = Hex(b.colour);
        const int s = seed++;
        jobs.push_back({std::string("bubbling_") + b.name + ".png", 8,
                        [c, s](const std::string& p) { return WriteBubbling(c, s, p); }});
    }
    const struct {
        const char* name;
        uint32_t colour;
    } lamps[] = {{"blue", 0x2f8cff}, {"red", 0xe8343c}, {"yellow", 0xffc928}};
    for (const auto& l : lamps) {
        const Rgb c = Hex(l.colour);
        const int s = seed++;
        jobs.push_back({std::string("lbm_") + l.name + ".png", 8,
                        [c, s](const std::string& p) { return WriteLbm(c, s, p); }});
    }
    jobs.push_back({"hanging_cable_1.png", 0.3, WriteHangingCable1});
    jobs.push_back({"hanging_cable_2.png", 0.3, WriteHangingCable2});
    jobs.push_back({"star_white.png", 0.1, [](const std::string& p) { return WriteStar(false, p); }});
    jobs.push_back({"star_yellow.png", 0.1, [](const std::string& p) { return WriteStar(true, p); }});
    jobs.push_back({"tj_left.png", 0.1, [](const std::string& p) { return WriteConnector(true, p); }});
    jobs.push_back({"tj_right.png", 0.1, [](const std::string& p) { return WriteConnector(false, p); }});

    // Thumbnails: the level's target molecule; a level not written yet shows its number.
    levels.assign(40, {});
    // The list already has its 40 entries here, so the addresses taken below stay good. Growing it
    // inside the loop could move the entries and leave earlier jobs with dangling pointers.
    for (int n = 1; n <= 40; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.level", n);
        const std::string path = levelDir + "/" + name;
        bool have = false;
        // A level file that does not exist is passed over silently, while one that exists but
        // fails to load is reported. Neither makes the run fail; both get a thumbnail with the
        // number.
        if (fs::exists(path)) {
            std::string error;
            have = tools::LoadLevelSource(path, levels[n - 1], error);
            if (!have) std::fprintf(stderr, "ziblet-art: %s (drawing its number instead)\n", error.c_str());
        }
        char thumb[32];
        std::snprintf(thumb, sizeof thumb, "layout%02d.png", n);
        // Null is what asks WriteThumbnail for the number. After a failed load the entry is not
        // used, whatever the loader left in it.
        const tools::LevelSource* level = have ? &levels[n - 1] : nullptr;
        jobs.push_back({thumb, 0.4, [&atoms, level, n](const std::string& p) {
                            return WriteThumbnail(atoms, level, n, p);
                        }});
    }
    return jobs;
}

// Loads the atoms, prepares the folder, then draws the catalogue on a pool of threads. Gives the
// exit code: 1 if the table, the folder or a single picture fails, otherwise 0.
int Generate(const std::string& dataDir, const std::string& outDir, const std::string& pointer) {
    const auto start = std::chrono::steady_clock::now();
    tools::AtomTable atoms;
    std::string error;
    if (!tools::LoadAtomTable(dataDir + "/atoms.txt", atoms, error)) {
        std::fprintf(stderr, "ziblet-art: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    // The error code overload does not throw on a failed creation. The folder check below decides
    // instead, so a folder that is already there passes.
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        std::fprintf(stderr, "ziblet-art: cannot make %s\n", outDir.c_str());
        return 1;
    }
    // Declared here and not inside Catalogue because the thumbnail jobs point into it until the
    // threads are joined.
    std::vector<tools::LevelSource> levels;
    std::vector<Job> jobs = Catalogue(atoms, dataDir + "/levels", levels);
    // Long jobs go first, the lab tubes at cost 20 before the strips at 8, so that no thread
    // starts a long picture at the end while the others stand idle. Equal costs keep their
    // catalogue order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex logMutex;
    // Run by every thread of the pool. The atomic counter hands each index to one thread, and a
    // thread stops when it draws an index past the end. The job list is not changed while the pool
    // runs, so reading it needs no lock; the mutex keeps the failure reports apart. A failed
    // picture does not stop the rest.
    auto worker = [&]() {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            const std::string path = outDir + "/" + jobs[i].name;
            if (!jobs[i].draw(path)) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "ziblet-art: cannot write %s\n", path.c_str());
                failed = true;
            }
        }
    };
    // The standard lets hardware_concurrency give 0 when the number is unknown; the clamp turns
    // that into one thread. A machine with 16 gets 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    // The workers use the locals of this function by reference, so they must be joined before it
    // reads the result or returns.
    for (std::thread& t : pool) t.join();
    // Written after the pool, outside the job list, so the count printed below does not include
    // it.
    if (!WriteCursorFile(pointer)) {
        std::fprintf(stderr, "ziblet-art: cannot write %s\n", pointer.c_str());
        failed = true;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ziblet-art: %zu pictures in %.1f s\n", jobs.size(), secs);
    return failed ? 1 : 0;
}

// Draws the one icon without building the catalogue. Gives 2 for a size out of range, and 1 when
// the atom table cannot be loaded or the icon cannot be drawn.
int DrawAppIcon(const std::string& dataDir, const std::string& size, const std::string& path) {
    tools::AtomTable atoms;
    std::string error;
    if (!tools::LoadAtomTable(dataDir + "/atoms.txt", atoms, error)) {
        std::fprintf(stderr, "ziblet-art: %s\n", error.c_str());
        return 1;
    }
    // atoi gives 0 for text that does not start with a number, which the lower bound then refuses.
    const int pixels = std::atoi(size.c_str());
    if (pixels < 16 || pixels > 1024) {
        std::fprintf(stderr, "ziblet-art: an icon of %s pixels?\n", size.c_str());
        return 2;
    }
    if (!WriteAppIcon(atoms, pixels, path)) {
        std::fprintf(stderr, "ziblet-art: cannot draw %s (its atoms not in the table?)\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This form has as many arguments as the plain one, so it must be tested first; otherwise
    // "--preview" would be taken for the data folder.
    if (argc == 4 && std::string(argv[1]) == "--preview") return WritePreviews(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && std::string(argv[1]) == "--icon") return DrawAppIcon(argv[2], argv[3], argv[4]);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: ziblet-art DATA_SRC_DIR OUT_DIR POINTER_FILE\n"
                     "       ziblet-art --preview PICTURE_DIR OUT_PREFIX\n"
                     "       ziblet-art --icon DATA_SRC_DIR SIZE OUT_PNG\n");
        return 2;
    }
    return Generate(argv[1], argv[2], argv[3]);
}
