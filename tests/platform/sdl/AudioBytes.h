#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sound files for the audio tests.

// A 16-bit PCM WAV file holding `samples` (interleaved when `channels` > 1).
std::string WavBytes(int rate, int channels, const std::vector<int16_t>& samples);

// Half a second of a 440 Hz sine at half scale, stereo at 48 kHz, in two pages of audio
// (tests/data/audio/Tone.ogg: sox -n -r 48000 -c 2 -C 10 Tone.ogg synth 0.5 sine 440 vol 0.5).
std::string ToneOgg();

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
