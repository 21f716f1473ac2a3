// What the pack scans cost as hostile files grow: a data pack followed by zeros (an interrupted
// copy, a preallocated file) and a language zip whose entries all fail their CRC, each at 1x, 10x
// and 100x. Printed as read calls and bytes read (the process's own counts), which grow with the
// file at most linearly: per MiB of file, or per entry, the figures stay flat.
//   ziblet_bench_hostile_scans [FOLDER]     (default: a new folder in /tmp, removed at the end)
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lang/language_pack.h"
#include "platform/pack.h"
#include "zip_bytes.h"

namespace fs = std::filesystem;

namespace {

struct Reads {
    int64_t calls = 0;
    int64_t bytes = 0;
};

Reads ReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    Reads r;
    while (io >> key >> value) {
        if (key == "syscr:") r.calls = value;
        if (key == "rchar:") r.bytes = value;
    }
    return r;
}

template <class Run>
Reads Measure(Run run) {
    const Reads before = ReadSoFar();
    run();
    const Reads after = ReadSoFar();
    return {after.calls - before.calls, after.bytes - before.bytes};
}

void Put(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A pack of three stored entries, then zeros up to `size` bytes (sparse: no disk).
void WriteZeroTailedPack(const fs::path& path, uint64_t size) {
    std::string bytes = "2zlp";
    for (const std::string name : {"C28.png", "C29.png", "music1.ogg"}) {
        Put(bytes, 1000, 8);
        Put(bytes, 1000, 8);
        Put(bytes, name.size(), 2);
        bytes += name + std::string(1000, 'x');
    }
    std::ofstream(path, std::ios::binary) << bytes;
    fs::resize_file(path, size);
}

}  // namespace

int main(int argc, char** argv) {
    const bool own = argc < 2;
    std::string folder = own ? "/tmp/ziblet-bench-scans-XXXXXX" : argv[1];
    if (own && mkdtemp(folder.data()) == nullptr) return 1;
    const fs::path dir = folder;
    if (ReadSoFar().bytes == 0) {
        std::fprintf(stderr, "no /proc/self/io here\n");
        return 1;
    }

    std::printf("data pack + zeros      file MiB   read calls   bytes read   calls/MiB   bytes/MiB\n");
    for (const int scale : {1, 10, 100}) {
        const uint64_t size = uint64_t(scale) * 10 << 20;
        const fs::path pack = dir / "Ziblet.data";
        WriteZeroTailedPack(pack, size);
        int64_t got = 0;
        const Reads r = Measure([&] {
            const std::unique_ptr<plat::Pack> p = plat::OpenPack(pack.string(), plat::PackFormat::BriefLz);
            std::vector<uint8_t> buffer(1000);
            got = p ? p->Unpack(buffer.data(), 1000, "music1.ogg") : -100;
            if (p) p->Unpack(buffer.data(), 1000, "no such entry");
        });
        const double mib = double(size) / (1 << 20);
        std::printf("  %4dx             %10.0f %12lld %12lld %11.3f %11.1f%s\n", scale, mib,
                    static_cast<long long>(r.calls), static_cast<long long>(r.bytes), double(r.calls) / mib,
                    double(r.bytes) / mib, got == 1000 ? "" : "   (entry not read!)");
        fs::remove(pack);
    }

    std::printf("language zip, bad CRCs   entries   file KiB   read calls   bytes read   calls/entry   bytes/entry\n");
    for (const int scale : {1, 10, 100}) {
        const int entries = 60 * scale;
        const fs::path zip = dir / "Ziblet.languages";
        const std::string bytes = ziptest::StoredZip(ziptest::LanguageEntries(entries), false);
        std::ofstream(zip, std::ios::binary) << bytes;
        ziblet::LangState g;
        ziblet::InitLanguageModule(g);
        const Reads r = Measure([&] { ziblet::ScanLanguages(g, zip.string(), true); });
        std::printf("  %4dx               %9d %10.0f %12lld %12lld %13.1f %13.0f%s\n", scale, entries,
                    double(bytes.size()) / 1024, static_cast<long long>(r.calls), static_cast<long long>(r.bytes),
                    double(r.calls) / entries, double(r.bytes) / entries,
                    g.LanguageList.empty() ? "" : "   (a damaged entry was taken!)");
        fs::remove(zip);
    }
    if (own) fs::remove_all(dir);
    return 0;
}
