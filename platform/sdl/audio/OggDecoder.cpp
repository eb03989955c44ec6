/*
 * Lets vorbisfile read through an SDL_RWops and gives out 16-bit PCM in the machine's byte order.
 * Open records the rate and channels of the stream, and Read holds to them for the decoder's whole
 * life, since its user sets up conversion only once. After a successful open the source belongs to
 * mFile.
 */
#include "platform/sdl/audio/OggDecoder.h"

#include <fmt/format.h>

namespace platform {
namespace {

SDL_RWops* Rw(void* source) { return static_cast<SDL_RWops*>(source); }

size_t ReadRw(void* out, size_t size, size_t count, void* source) { return SDL_RWread(Rw(source), out, size, count); }
// SDL_RWseek returns the new position, but vorbisfile expects 0 for success: landing on byte 500
// must be reported as 0.
int SeekRw(void* source, ogg_int64_t offset, int whence) { return SDL_RWseek(Rw(source), offset, whence) < 0 ? -1 : 0; }
int CloseRw(void* source) { return SDL_RWclose(Rw(source)); }
long TellRw(void* source) { return static_cast<long>(SDL_RWtell(Rw(source))); }

std::string VorbisError(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not an Ogg Vorbis stream";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "damaged Vorbis header";
    default:
        return fmt::format("damaged Ogg data ({})", code);
    }
}

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(SDL_RWops* source, std::string& error) {
    std::unique_ptr<OggDecoder> decoder(new OggDecoder);
    const int code = ov_open_callbacks(source, &decoder->mFile, nullptr, 0, {ReadRw, SeekRw, CloseRw, TellRw});
    if (code != 0) {
        SDL_RWclose(source);  // a failed open leaves the source to its owner
        error = VorbisError(code);
        return nullptr;
    }
    // Link -1 asks for the one being decoded, which right after opening is the first.
    const vorbis_info* info = ov_info(&decoder->mFile, -1);
    decoder->mFormat.freq = static_cast<int>(info->rate);
    decoder->mFormat.channels = static_cast<Uint8>(info->channels);
    decoder->mFormat.format = AUDIO_S16SYS;
    return decoder;
}

OggDecoder::~OggDecoder() {
    // ov_clear also closes the source, through CloseRw. After a failed open there is no
    // datasource, so Open's own close remains the only one.
    if (mFile.datasource) ov_clear(&mFile);
}

int OggDecoder::Read(Uint8* out, int bytes) {
    constexpr int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    for (;;) {
        int link = 0;
        // The 2 and 1 ask for two-byte signed samples, matching the AUDIO_S16SYS announced in
        // Open. The call may give less than a full buffer, which does not mean the end.
        const long got = ov_read(&mFile, reinterpret_cast<char*>(out), bytes, bigEndian, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a damaged page was skipped: go on after it
        if (got <= 0) return 0;
        // A chained link in another format would play garbled: the stream ends before it.
        const vorbis_info* info = ov_info(&mFile, -1);
        // The piece just decoded is dropped with the rest, as it already belongs to the new link.
        if (info->rate != mFormat.freq || info->channels != mFormat.channels) return 0;
        return static_cast<int>(got);
    }
}

// Sample 0 is the start of the first link, whose format Open recorded.
bool OggDecoder::Rewind() { return ov_pcm_seek(&mFile, 0) == 0; }

}  // namespace platform
