#pragma once
// Who is told of every picture and sound decoded, with the time it took and the bytes it made
// (0 for one that failed). Nobody in the game; the benchmarks' decode tally watches. Not for the
// game's code.

#include <chrono>
#include <cstdint>

namespace plat::detail {

using DecodeWatcher = void (*)(std::chrono::steady_clock::duration took, std::int64_t bytes);

struct DecodeWatch {
    DecodeWatcher picture = nullptr;
    DecodeWatcher sound = nullptr;
};

DecodeWatch& Watch();

// Runs decode() and, when someone watches, tells them how long it took and what it made.
template <typename Decode, typename Bytes>
bool Watched(DecodeWatcher watcher, Decode decode, Bytes bytes) {
    if (!watcher) return decode();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = decode();
    watcher(std::chrono::steady_clock::now() - start, ok ? bytes() : 0);
    return ok;
}

}  // namespace plat::detail
