// WAV files for rendering: reading 16- and 24-bit PCM and 32-bit float (plain or
// WAVE_FORMAT_EXTENSIBLE), writing 32-bit float.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3host
{

struct Audio
{
    double sampleRate = 0;
    std::vector<std::vector<double>> channels; // equal lengths, full scale at +-1
    int bitsPerSample = 0;                     // of the file read
    bool floatingPoint = false;

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Decodes a whole file's bytes. False, with the reason in `error`, for anything that is not a
// well-formed RIFF WAVE file in one of the formats above.
bool decodeWav(const std::vector<uint8_t>& bytes, Audio& audio, std::string& error);

// A RIFF WAVE file of 32-bit float samples (format 3, with a fact chunk).
std::vector<uint8_t> encodeFloatWav(const Audio& audio);

// Whole files. readFile answers false with the reason when the file cannot be read.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Writes to a temporary name beside `path` and renames it into place only once every byte is
// written, so a failed write never leaves a file that looks complete. False with the reason.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error);

} // namespace vst3host
