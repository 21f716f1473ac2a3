/*
 * Turns rendered float samples into files on disk: an interleaved stereo track becomes Ogg Vorbis,
 * a mono buffer becomes 16-bit WAV. The Vorbis path feeds the encoder in chunks and moves the
 * result through blocks, packets and pages, while the WAV path builds the whole file in memory and
 * writes it at once. Both return false on a failed open or write and leave on disk whatever was
 * already written.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ziblet::sound {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose. The
// result of fclose is dropped, which is why both writers call fflush first.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

// Emits the lowest byte first whatever the host's byte order: 44100 is 0xAC44, so four bytes give
// 44 AC 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

bool WriteOgg(const std::string& path, const Track& track, float quality, int serial,
              const std::string& title) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, serial);

    bool ok = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The headers stand on pages of their own, as players expect.
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = WritePage(f.get(), page);

    constexpr int64_t kChunk = 4096;
    int64_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        // Reaches 0 once the track is used up, or at once for an empty one; that pass signals the
        // end to the encoder.
        const int64_t count = std::min(kChunk, track.frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, int(count));
            const float* src = track.samples.data() + done * 2;
            for (int64_t i = 0; i < count; ++i) {
                buffer[0][i] = src[2 * i];
                buffer[1][i] = src[2 * i + 1];
            }
            vorbis_analysis_wrote(&vd, int(count));
            done += count;
        } else {
            // End of stream: the last page's granule position trims the final block exactly.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ok && ogg_stream_pageout(&os, &page) != 0) {
                    ok = WritePage(f.get(), page);
                    // The loop stops on the page flagged end-of-stream, not when the input runs
                    // out, because the encoder still holds packets then.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    // A failed write gets here too. vi is cleared after vd, which was initialised from it and
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok && std::fflush(f.get()) == 0;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    // Two bytes per sample. The RIFF size adds 36 for the header bytes after the size field: 4 for
    // WAVE, 24 for the fmt chunk, 8 for the data chunk's header.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);                // PCM
    PutLe(out, 1, 2);                // mono
    PutLe(out, kSampleRate, 4);
    PutLe(out, kSampleRate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                // bytes per frame
    PutLe(out, 16, 2);               // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (float x : samples) {
        // Full scale maps to 32767 and -32767. PutLe keeps the low 16 bits of the two's complement
        // value, so -1 is stored as FF FF.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, uint32_t(int32_t(v)), 2);
    }
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    return std::fwrite(out.data(), 1, out.size(), f.get()) == out.size() &&
           std::fflush(f.get()) == 0;
}

}  // namespace ziblet::sound
