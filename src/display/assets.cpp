#include "display/assets.h"

#include <memory>
#include <vector>

#include "lang/text_table.h"
#include "platform/pack.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "shell/log.h"
#include "shell/main_loop.h"

namespace ziblet {

namespace {

constexpr int64_t kSoundBuffer = 15728640;

// Unpacks one entry into a zero-filled working buffer of its kind; a failure or an empty entry
// is fatal.
std::vector<uint8_t> UnpackEntry(Game& g, plat::Pack& pack, const std::string& name,
                                 int64_t bufferSize) {
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize), 0);
    int64_t n = pack.Unpack(buffer.data(), bufferSize, name);
    if (n <= 0) ExitWithAssetError(g, name);
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

}  // namespace

void LoadSounds(Game& g) {
    std::unique_ptr<plat::Pack> pack =
        plat::OpenPack(g.GameDir + "Ziblet.data", plat::PackFormat::BriefLz);
    if (!pack) ExitWithAssetError(g, "music and sfx");
    const char* const names[] = {"music1.ogg", "music2.ogg", "music3.ogg", "rollover3.wav"};
    for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> bytes = UnpackEntry(g, *pack, names[i], kSoundBuffer);
        if (!plat::LoadSound(i, bytes.data(), bytes.size())) ExitWithAssetError(g, names[i]);
        WriteLogEntry(g, std::string("Load asset (") + names[i] + "):", "OK");
    }
}

void LoadAssets(Game&) {}

void LoadLevelThumbnails(Game&) {}

void ExitWithAssetError(Game& g, const std::string& entry) {
    WriteLogEntry(g, "Load asset (" + entry + "):", "FAILED");
    plat::CloseScreen();
    plat::ShowMessageBox("Ziblet::" + GetText(g, "tErrorERROR"), GetText(g, "tErrorASSET"));
    ExitProgram(g, kExitFailure);
}

}  // namespace ziblet
