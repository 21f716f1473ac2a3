/*
 * Answers the game's questions about the machine from Linux calls, /proc and the environment,
 * asking the system afresh in nearly every function. What lasts between calls is the random
 * generator, the clock's starting point and the temporary folder's path, kept as statics inside
 * functions and so made at first use. The hooks can stand in for the clock and the program folder
 * before the system is asked. A system call that fails shows as a plain value: empty text, false,
 * 0 or one core. TempFolder arranges its own clean-up at exit.
 */
#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/system_internal.h"

namespace plat {

namespace detail {

// One generator serves the whole program, so an added or dropped draw anywhere shifts every number
// drawn after it.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator;
    return generator;
}

}  // namespace detail

void FillStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Only EBADF means closed. With 0 and 2 closed, the first open gives 0, 1 is skipped and
        // the second gives 2.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number: the one just found closed, as those below it are
        // open. It stays open for the whole run.
        const int opened = open("/dev/null", O_RDWR);
        if (opened < 0) return;
    }
}

int64_t Millisecs() {
    // A negative fixedClock means the clock runs; 0 is a valid held time.
    if (const int64_t fixed = detail::TheHooks().fixedClock; fixed >= 0) return fixed;
    using Clock = std::chrono::steady_clock;
    // Set by the first call that finds the clock running, before the reading below, so the
    // difference is never negative.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void Delay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int Rand(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Taken in 64 bits because hi - lo can overflow an int; the full int range gives 2^32. It is
    // at least 1, so the remainders below never divide by zero.
    const uint64_t range = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Rejection keeps the chances equal: only whole multiples of the range are used.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t value;
    // For a range of 6, UINT64_MAX % 6 is 3, so the top four values are drawn again. A redraw uses
    // up one more number of the sequence.
    do {
        value = detail::Generator()();
    } while (value >= limit);
    return int(int64_t(lo) + int64_t(value % range));
}

std::string FormatDateTime(const std::string& pattern, const std::tm& when) {
    struct Field {
        const char* token;
        int value;
        int width;
    };
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. No token begins another, so
    // their order here doesn't matter.
    const Field fields[] = {
        {"%yyyy", when.tm_year + 1900, 4}, {"%mm", when.tm_mon + 1, 2}, {"%dd", when.tm_mday, 2},
        {"%hh", when.tm_hour, 2},          {"%ii", when.tm_min, 2},     {"%ss", when.tm_sec, 2},
    };
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        bool matched = false;
        if (pattern[i] == '%') {
            for (const Field& f : fields) {
                const size_t len = std::strlen(f.token);
                if (pattern.compare(i, len, f.token) == 0) {
                    char text[16];
                    std::snprintf(text, sizeof text, "%0*d", f.width, f.value);
                    out += text;
                    i += len;
                    matched = true;
                    break;
                }
            }
        }
        // A % that starts no known token is copied like other text: on 5 March "%dd.%mm %x" gives
        // "05.03 %x".
        if (!matched) out += pattern[i++];
    }
    return out;
}

std::string FormatDateTime(const std::string& pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDateTime(pattern, local);
}

std::string ProgramFolder() {
    if (const std::string& given = detail::TheHooks().programFolder; !given.empty()) return given;
    std::error_code error;
    // The link names the running binary itself, so the working directory and the way the program
    // was started don't matter.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

namespace {

// Empty stays empty: a slash added to it would turn "no folder" into the root.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty means that no temporary folder exists at present; TempFolder fills it and RemoveTempFolder
// empties it.
std::string& TempPath() {
    static std::string path;
    return path;
}

}  // namespace

std::string UserDataFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return WithSlash(xdg);
    const std::string home = Env("HOME");
    if (home.empty()) return "";
    return WithSlash(home) + ".local/share/";
}

std::string TempFolder() {
    std::string& path = TempPath();
    if (!path.empty()) return path;
    std::string base = Env("TMPDIR");
    if (base.empty()) base = "/tmp";
    // mkdtemp writes the chosen name over the six X's, so it needs this string's own buffer. On
    // failure the path stays empty and the next call tries again.
    std::string name = WithSlash(base) + "ziblet-XXXXXX";
    if (!mkdtemp(name.data())) return "";
    path = name + "/";
    // Stays true after a removal, since the one exit handler also covers a folder made later.
    // TempPath's string is constructed before atexit is called, so it is still alive when the
    // handler runs.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(RemoveTempFolder);
    }
    return path;
}

void RemoveTempFolder() {
    std::string& path = TempPath();
    if (path.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    path.clear();
}

// stat follows links, so a dangling link is PathNone; whatever exists and is no folder, a device
// included, counts as PathFile.
PathKind PathType(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return PathNone;
    return S_ISDIR(info.st_mode) ? PathFolder : PathFile;
}

bool CreateFolder(const std::string& path) {
    return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    const Folder dir(opendir(path.empty() ? "." : path.c_str()));
    if (!dir) return false;
    const std::string prefix = WithSlash(path);
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        struct stat info {};
        // Entry names are relative to the listed folder, hence the prefix. Links to regular files
        // are listed; subfolders, "." and ".." are not.
        if (stat((prefix + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
    }
    return true;
}

// The first variable that is set and not empty wins. "de_DE.UTF-8@euro" is cut at the dot to
// "de_DE" and becomes "de-DE"; "C.UTF-8" is cut to "C" and gives "".
std::string LocaleNameFrom(const char* lcAll, const char* lcMessages, const char* lang) {
    std::string name;
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            name = value;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]: keep language and territory.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return "";
    for (char& c : name)
        if (c == '_') c = '-';
    return name;
}

std::string LocaleName() {
    return LocaleNameFrom(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string CpuName() {
    std::string brand;
#if defined(__x86_64__) || defined(__i386__)
    unsigned int regs[4];
    // Leaf 0x80000000 reports the highest extended leaf. The brand string takes three leaves of 16
    // bytes each, 48 in all, and the 49th byte of text stays zero to end it.
    if (__get_cpuid(0x80000000u, &regs[0], &regs[1], &regs[2], &regs[3]) && regs[0] >= 0x80000004u) {
        char text[49] = {};
        for (unsigned int leaf = 0; leaf < 3; ++leaf) {
            __get_cpuid(0x80000002u + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
            std::memcpy(text + leaf * 16, regs, 16);
        }
        brand = text;
    }
#endif
    if (brand.empty()) {
        // Without CPUID the kernel's description is the nearest thing.
        std::ifstream info("/proc/cpuinfo");
        std::string line;
        while (std::getline(info, line)) {
            if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
                brand = line.substr(line.find(':') + 1);
                break;
            }
        }
    }
    const size_t first = brand.find_first_not_of(" \t");
    return first == std::string::npos ? "" : brand.substr(first);
}

int TotalCpuCores() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? int(count) : 1;
}

// Counts the affinity mask, so a process pinned to two processors gets 2 however many are online.
int AvailableCpuCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

uint64_t TotalMemory() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram is counted in units of mem_unit bytes, and is widened before the product can
    // overflow.
    return uint64_t(info.totalram) * info.mem_unit;
}

uint64_t FreeMemory() {
    // MemAvailable counts the caches the system would give up, as the free memory of the log means.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kib = 0;
    // Each turn reads a name and a number, then skips the rest of the line, such as " kB". A line
    // of another shape ends the loop, and sysinfo answers instead.
    while (meminfo >> key >> kib) {
        if (key == "MemAvailable:") return kib * 1024;
        meminfo.ignore(256, '\n');
    }
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return (uint64_t(info.freeram) + info.bufferram) * info.mem_unit;
}

namespace {

// The number of the one kind of system the game knows.
constexpr int kSystemVersion = 200;

}  // namespace

int SystemVersion() { return kSystemVersion; }

}  // namespace plat
