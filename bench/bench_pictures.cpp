// The picture decoders and the resampler on the built data, in CPU time: every picture entry of
// Ziblet.data decoded as before (libpng into RGBA bytes, then converted), by libpng straight
// into the pixel format, and by the game's decoder (the quick reading, libpng for the rest);
// then the resampler as before and now on the backgrounds' real sizes. The ways are taken in
// turn within each round, so that the machine's load falls on all of them alike.
//
// ziblet_bench_pictures [ROUNDS]

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "picture_reference.h"
#include "platform/pack.h"
#include "platform/png_decode.h"

namespace {

using plat::detail::Pixels;

// CPU time of the whole process in milliseconds, so time spent waiting for the processor is not
// counted.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Reads the matching entries into memory up front, so that the timed decoding does no unpacking. A
// pack that does not open gives an empty list, which main reports in the same way as a pack
// without pictures.
std::vector<Entry> Pictures(const std::string& path) {
    std::vector<Entry> out;
    auto pack = plat::OpenPack(path, plat::PackFormat::BriefLz);
    if (!pack) return out;
    pack->WalkStart();
    while (pack->WalkNext()) {
        const std::string name = pack->EntryName();
        // The length test must come first: for a shorter name size() - 4 would wrap round to a
        // huge position and compare would throw. The match is case-sensitive, so a name ending in
        // ".PNG" is passed over.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        // A negative size is raised to 0 before the conversion, as size_t would turn it into an
        // enormous allocation.
        Entry e{name, std::vector<uint8_t>(size_t(std::max<int64_t>(pack->EntrySize(), 0)))};
        if (pack->Unpack(e.bytes.data(), int64_t(e.bytes.size()), name) > 0) out.push_back(std::move(e));
    }
    return out;
}

// One way of doing the same job. ms collects one time per round and is in round order only until
// Report sorts it.
struct Way {
    const char* label;
    std::function<void()> run;
    std::vector<double> ms;
};

// base is the index of the way whose median divides all the others: a median of 80 ms against 100
// ms prints as 0.80, so below 1 means faster than the base. Every way needs at least one time, or
// front, back and the median would read an empty vector.
void Report(std::vector<Way>& ways, int base) {
    for (Way& w : ways) std::sort(w.ms.begin(), w.ms.end());
    const double before = ways[size_t(base)].ms[ways[size_t(base)].ms.size() / 2];
    for (const Way& w : ways) {
        const double median = w.ms[w.ms.size() / 2];
        std::printf("  %-46s %8.1f %8.1f %8.1f   %5.2f\n", w.label, w.ms.front(), median, w.ms.back(),
                    median / before);
    }
}

void RunRounds(std::vector<Way>& ways, int rounds) {
    for (int r = 0; r < rounds; ++r)
        for (Way& w : ways) {
            const double start = CpuMs();
            w.run();
            w.ms.push_back(CpuMs() - start);
        }
}

// A linear congruential generator with a fixed seed, so every call with the same size gives the
// same pixels; the unsigned arithmetic wraps at 32 bits by definition. The OR sets the top byte to
// 255: the first state is 0xD3DC167E and is stored as 0xFFDC167E.
Pixels Pattern(int w, int h) {
    Pixels p;
    p.w = w;
    p.h = h;
    p.px.resize(size_t(w) * size_t(h));
    uint32_t s = 12345;
    for (uint32_t& v : p.px) {
        s = s * 1103515245u + 12345u;
        v = s | 0xFF000000u;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    // At least one round, which Report relies on for its median.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<Entry> pictures = Pictures(std::string(ZIBLET_BUILD_DIR) + "/Ziblet.data");
    if (pictures.empty()) {
        std::fprintf(stderr, "no pictures in %s/Ziblet.data\n", ZIBLET_BUILD_DIR);
        return 1;
    }
    double packed = 0, decoded = 0;
    int plain = 0;
    for (const Entry& e : pictures) {
        Pixels p;
        packed += double(e.bytes.size());
        // This call only counts the pictures that the quick reading accepts. The full decoder on
        // the next line supplies the decoded size, at 4 bytes a pixel.
        if (plat::detail::DecodePlainPng(e.bytes.data(), e.bytes.size(), p)) ++plain;
        if (plat::detail::DecodePng(e.bytes.data(), e.bytes.size(), p)) decoded += double(p.px.size()) * 4;
    }
    std::printf("%zu pictures, %.1f MiB as PNG, %.1f MiB decoded; %d of them read the quick way\n",
                pictures.size(), packed / 1048576, decoded / 1048576, plain);

    // Turns a decoder into a job over all pictures. The pointer is captured by value because the
    // parameter is gone once this lambda returns; pictures is captured by reference and outlives
    // the jobs.
    auto all = [&](bool (*decode)(const void*, size_t, Pixels&)) {
        return [&pictures, decode] {
            for (const Entry& e : pictures) {
                // A new Pixels for each picture, so the cost of allocating its memory is part of
                // every decoder's time.
                Pixels p;
                if (!decode(e.bytes.data(), e.bytes.size(), p)) std::fprintf(stderr, "%s\n", e.name.c_str());
            }
        };
    };
    // The order matters: Report is called with base 0, so the first entry is what the ratios refer
    // to.
    std::vector<Way> decoders = {
        {"libpng into RGBA, then converted (before)", all(ziblet::reference::DecodePng), {}},
        {"libpng straight into the pixel format", all(plat::detail::DecodePngWithLibpng), {}},
        {"the game's decoder (now)", all(plat::detail::DecodePng), {}},
    };
    std::printf("\ndecoding every picture, CPU ms over %d rounds:  %8s %8s %8s   %5s\n", rounds, "min",
                "median", "max", "ratio");
    RunRounds(decoders, rounds);
    Report(decoders, 0);

    const struct {
        const char* label;
        int w, h, toW, toH;
    } sizes[] = {
        {"1920x1080 to 3840x2160 (a 4K screen)", 1920, 1080, 3840, 2160},
        {"1920x1080 to 2560x1440", 1920, 1080, 2560, 1440},
        {"1920x1200 to 1680x1050", 1920, 1200, 1680, 1050},
        {"1920x1080 to 1366x768", 1920, 1080, 1366, 768},
    };
    for (const auto& s : sizes) {
        const Pixels from = Pattern(s.w, s.h);
        // The jobs hold from and s by reference. That works because the vector is made, run and
        // reported within one pass of the loop. Both ways read the same source picture, which was
        // made outside the timing.
        std::vector<Way> resamplers = {
            {"before", [&] { ziblet::reference::Resample(from, s.toW, s.toH); }, {}},
            {"now", [&] { plat::detail::Resample(from, s.toW, s.toH); }, {}},
        };
        std::printf("\nresampling %s, CPU ms:   %8s %8s %8s   %5s\n", s.label, "min", "median", "max",
                    "ratio");
        RunRounds(resamplers, rounds);
        Report(resamplers, 0);
    }
    return 0;
}
