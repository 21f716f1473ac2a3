// Decoding speed of our BriefLZ blocks against zlib's inflate on the same mixed data.
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "brieflz_coder.h"
#include "platform/pack.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a vocabulary of 2000 made-up words of 2 to 10 letters, then strings them together. About
// one separator in twelve is a newline, the others are spaces.
Bytes TextLike(size_t n, std::mt19937& rng) {
    std::vector<std::string> words;
    const char* letters = "etaoinshrdlucmfwypvbgkjqxz";
    for (int i = 0; i < 2000; ++i) {
        std::string w;
        const int len = 2 + static_cast<int>(rng() % 9);
        // Taking the smaller of two draws favours the front of the letter list: index 0 comes up
        // in 51 of 676 cases, index 25 in only 1.
        for (int k = 0; k < len; ++k)
            w += letters[std::min<unsigned>(rng() % 26, rng() % 26)];
        words.push_back(w);
    }
    Bytes out;
    while (out.size() < n) {
        // Zipf-like: low indices much more often.
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        // The exponent spreads u evenly over the logarithm of the index. u = 0 gives word 0, u =
        // 0.5 gives 44 - 1 = 43, and u just under 1 gives 1998, so half the draws fall on the
        // first 44 words and the index stays inside the list.
        const size_t i = static_cast<size_t>(std::pow(2000.0, u)) - 1;
        out.insert(out.end(), words[i].begin(), words[i].end());
        out.push_back(rng() % 12 == 0 ? '\n' : ' ');
    }
    // The last word usually runs past n, so the surplus is cut to give exactly the size asked for.
    out.resize(n);
    return out;
}

// The id and y numbers repeat together every 64 * 9 = 576 lines and only x is random, which leaves
// long matches broken by short differences.
Bytes Repetitive(size_t n, std::mt19937& rng) {
    Bytes out;
    for (int i = 0; out.size() < n; ++i) {
        const std::string s = "<tile id=\"" + std::to_string(i % 64) + "\" x=\"" + std::to_string(rng() % 16) +
                              "\" y=\"" + std::to_string(i % 9) + "\" layer=\"1\"/>\n";
        out.insert(out.end(), s.begin(), s.end());
    }
    out.resize(n);
    return out;
}

// Independent random bytes leave a coder next to nothing to gain, so this shows decoding speed on
// data that does not shrink.
Bytes Random(size_t n, std::mt19937& rng) {
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

// RGBA rows: smooth gradients, flat areas and a little noise.
Bytes PictureLike(size_t n, std::mt19937& rng) {
    // A row is 512 pixels of 4 bytes, 2048 bytes, so 1 MiB makes 512 rows. The flat areas are
    // 64-pixel squares of one colour. The casts keep the low byte: at x = 511 with noise 2, 255 +
    // 2 = 257 is stored as 1.
    Bytes out;
    const int w = 512;
    for (int y = 0; out.size() < n; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool flat = ((x / 64) + (y / 64)) % 3 == 0;
            const int noise = flat ? 0 : static_cast<int>(rng() % 3);
            out.push_back(static_cast<uint8_t>(flat ? 91 : (x / 2 + noise)));
            out.push_back(static_cast<uint8_t>(flat ? 200 : (y / 2 + noise)));
            out.push_back(static_cast<uint8_t>(flat ? 208 : ((x + y) / 4)));
            out.push_back(255);
        }
    }
    out.resize(n);
    return out;
}

struct Coded {
    Bytes stream;   // our block stream
    size_t block = 0;
    Bytes deflated; // zlib
};

// Decodes every block of a stream as the pack reader does.
bool DecodeStream(const Bytes& s, Bytes& out) {
    // The stream has a 24-byte header: 8 bytes not looked at here, then the total decoded size and
    // the block size, both read in the machine's own byte order. memcpy avoids any demand on the
    // alignment of the data. out must already hold the total size.
    uint64_t total, block;
    std::memcpy(&total, s.data() + 8, 8);
    std::memcpy(&block, s.data() + 16, 8);
    size_t pos = 24, done = 0;
    while (done < total) {
        // The last block may be short: a total of 10000 with blocks of 4096 decodes as 4096, 4096
        // and 1808 bytes. No coded lengths are read from the stream, so the count of bytes used
        // that the decoder returns is what finds the start of the next block.
        const size_t n = std::min<size_t>(block, total - done);
        const int64_t used = plat::DecodeBriefLzBlock(s.data() + pos, s.size() - pos, out.data() + done, n);
        if (used < 0)
            return false;
        pos += static_cast<size_t>(used);
        done += n;
    }
    return true;
}

// uncompress takes the buffer's capacity in len and leaves the decoded length there, so the second
// test catches a result that is shorter than expected.
bool Inflate(const Bytes& z, Bytes& out) {
    uLongf len = out.size();
    return uncompress(out.data(), &len, z.data(), z.size()) == Z_OK && len == out.size();
}

// f does one full decode of `bytes` bytes and returns whether it worked; a failure ends the
// measurement with -1. The result is in millions of bytes per second: 300 repeats of 1048576 bytes
// in 0.3 s give about 1049.
template <class F>
double MBps(size_t bytes, F&& f) {
    using clock = std::chrono::steady_clock;
    // Repeat until at least 0.3 s; take the best of three rounds.
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        int reps = 0;
        const auto t0 = clock::now();
        double secs = 0;
        do {
            if (!f())
                return -1;
            ++reps;
            secs = std::chrono::duration<double>(clock::now() - t0).count();
        } while (secs < 0.3);
        best = std::max(best, static_cast<double>(bytes) * reps / secs / 1e6);
    }
    return best;
}

}  // namespace

int main() {
    std::mt19937 rng(2026);
    const size_t part = 1 << 20;
    struct Kind {
        const char* name;
        Bytes data;
    };
    // The elements of a braced list are evaluated from left to right, so the generators draw from
    // the one rng in a fixed order. Changing how much one of them draws also changes the data of
    // those after it.
    std::vector<Kind> kinds = {{"text", TextLike(part, rng)},
                               {"repetitive", Repetitive(part, rng)},
                               {"random", Random(part, rng)},
                               {"picture", PictureLike(part, rng)}};
    Bytes mixed;
    for (const Kind& k : kinds)
        mixed.insert(mixed.end(), k.data.begin(), k.data.end());
    // Added only after the loop, since growing kinds may move its elements and would invalidate
    // the loop's references.
    kinds.push_back({"mixed", mixed});

    std::printf("%-11s %9s %9s %9s %11s %11s %7s\n", "data", "bytes", "ours", "zlib", "ours MB/s", "zlib MB/s",
                "ratio");
    double minRatio = 1e9;
    for (const Kind& k : kinds) {
        const size_t block = ziblet::BlockSizeForLevel(9);
        const Bytes stream = ziblet::CodeBriefLzStream(k.data.data(), k.data.size(), block, 9);
        // compressBound gives the worst-case size for the buffer. compress2 then puts the real
        // length in zlen, and the resize drops the unused tail, so that Inflate is given the exact
        // stream length.
        uLongf zlen = compressBound(k.data.size());
        Bytes z(zlen);
        compress2(z.data(), &zlen, k.data.data(), k.data.size(), 9);
        z.resize(zlen);
        Bytes out(k.data.size());
        // One checked decode before any timing: the timed calls test only for success, not for the
        // right bytes. out already has its final size and is used again, so no allocation is
        // timed.
        if (!DecodeStream(stream, out) || out != k.data) {
            std::printf("%s: our stream does not decode\n", k.name);
            return 1;
        }
        const double ours = MBps(k.data.size(), [&] { return DecodeStream(stream, out); });
        const double zl = MBps(k.data.size(), [&] { return Inflate(z, out); });
        // Above 1 our decoder is the faster one.
        const double ratio = ours / zl;
        minRatio = std::min(minRatio, ratio);
        std::printf("%-11s %9zu %9zu %9zu %11.0f %11.0f %7.2f\n", k.name, k.data.size(), stream.size(), z.size(),
                    ours, zl, ratio);
    }
    std::printf("lowest ratio (ours / inflate): %.2f\n", minRatio);
    return 0;
}
