/*
 * Builds WAV files in memory, reads the stored Ogg tone and writes bytes to disk for the audio
 * tests.
 */
#include "tests/platform/sdl/AudioBytes.h"

#include <fstream>
#include <iterator>

#include "tests/support/engine/EngineFixture.h"

std::string WavBytes(int rate, int channels, const std::vector<int16_t>& samples) {
    std::string out;
    // Numbers are copied as they lie in memory, which matches WAV's little-endian order only on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = samples.size() * 2;
    // The RIFF size leaves out its own first 8 bytes: 100 mono samples take 200 bytes, giving 236
    // in a 244-byte file.
    out += "RIFF", u32(36 + bytes), out += "WAVEfmt ", u32(16);
    u16(1), u16(channels), u32(rate), u32(rate * channels * 2), u16(channels * 2), u16(16);
    out += "data", u32(bytes);
    out.append(reinterpret_cast<const char*>(samples.data()), bytes);
    return out;
}

std::string ToneOgg() {
    std::ifstream file(SourceDir() + "/tests/data/audio/Tone.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
