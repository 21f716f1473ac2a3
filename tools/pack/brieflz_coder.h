#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ziblet {

// Block size of a compression level: 0 8 KiB, 1 32 KiB, 2 64 KiB, 3 96 KiB, 4 128 KiB,
// 5 256 KiB, 6 512 KiB, 7 768 KiB, any other 1 MiB.
size_t BlockSizeForLevel(int level);

// Appends the BriefLZ coding of one block (n >= 1 bytes) to out. A higher level searches harder.
void CodeBriefLzBlock(const uint8_t* data, size_t n, int level, std::vector<uint8_t>& out);

// The whole block stream of an entry: "1zlb", reserved, total size, block size, the blocks.
std::vector<uint8_t> CodeBriefLzStream(const uint8_t* data, size_t n, size_t blockSize, int level);

// Stored bytes of one pack entry: the block stream when it is shorter than the data, else the
// data itself. Sets packed accordingly.
std::vector<uint8_t> CodePackEntry(const std::vector<uint8_t>& data, int level, bool& packed);

struct PackInput {
    std::string name;
    std::vector<uint8_t> data;
};

// Writes a "2zlp" pack with the entries in the order given. False with a message on failure.
bool WritePackFile(const std::string& path, const std::vector<PackInput>& entries, int level,
                   std::string& error);

}  // namespace ziblet
