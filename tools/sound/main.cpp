// ziblet-sound OUT_DIR: writes the three music tracks and the click into OUT_DIR.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "sound_files.h"
#include "synth.h"

namespace {

// Composes, renders and encodes three tracks in parallel, one thread per job, then writes the
// click on the main thread. Each thread records success in its own job, and the results are read
// only after all have been joined. A failed file does not stop the others; it turns the exit
// status into 1, while wrong usage gives 2.
struct Job {
    const char* file;
    ziblet::sound::Piece (*compose)();
    int serial;
    bool ok = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ziblet-sound OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    using namespace ziblet::sound;

    // The threads keep references to these elements, so the vector must not grow or go away before
    // they are joined.
    std::vector<Job> jobs = {{"music1.ogg", ComposeMenuTheme, 0x21b1e701},
                             {"music2.ogg", ComposeLabTheme, 0x21b1e702},
                             {"music3.ogg", ComposeBubbleTheme, 0x21b1e703}};
    // The tracks are independent: each one renders and encodes on its own thread.
    std::vector<std::thread> threads;
    for (Job& job : jobs) {
        threads.emplace_back([&job, &dir] {
            const Piece piece = job.compose();
            const Track track = RenderPiece(piece);
            job.ok = WriteOgg(dir + "/" + job.file, track, 0.35f, job.serial, piece.title);
        });
    }
    for (std::thread& t : threads) t.join();

    int status = 0;
    for (const Job& job : jobs) {
        if (!job.ok) {
            std::fprintf(stderr, "ziblet-sound: cannot write %s/%s\n", dir.c_str(), job.file);
            status = 1;
        }
    }
    if (!WriteWav(dir + "/rollover3.wav", RenderClick())) {
        std::fprintf(stderr, "ziblet-sound: cannot write %s/rollover3.wav\n", dir.c_str());
        status = 1;
    }
    return status;
}
