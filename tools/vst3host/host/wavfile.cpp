/*
 * Parses WAV bytes into per-channel doubles and serialises such audio back as 32-bit float WAV,
 * with whole-file reading and writing kept separate from both. Decoding walks the RIFF chunks,
 * lets readFormat vet the fmt chunk, and converts samples through sampleAt only once format and
 * data have passed their checks. Encoding emits a fixed header followed by interleaved frames.
 * Multi-byte fields are assembled and split byte by byte, so the little-endian layout does not
 * depend on the host. Failures while decoding or touching files come back as false with a message.
 */
#include "host/wavfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace vst3host
{

namespace
{

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE after its first two bytes (the format code).
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t u16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift because p[3] << 24 would otherwise be done in a signed int
// and overflow for bytes from 0x80 up.
uint32_t u32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

// Takes exactly four characters and no terminator, so short names need their padding, as in "fmt "
// with its trailing space.
void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(uint8_t(tag[i]));
    }
}

// After readFormat succeeds, channels is 2, bits is 16, 24 or 32, and blockAlign is the exact size
// of one frame; decodeWav divides and indexes on that basis. After a failure it may be partly
// filled.
struct Format
{
    uint16_t code = 0; // PCM or float, the extensible wrapper resolved
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// `p` points at the chunk's payload, past the tag and size. The size checks come before the reads
// they cover: 16 bytes for the basic fields, 40 for the extensible ones.
bool readFormat(const uint8_t* p, uint32_t size, Format& format, std::string& error)
{
    if (size < 16)
    {
        error = "its fmt chunk is too short";
        return false;
    }
    format.code = u16(p);
    format.channels = u16(p + 2);
    format.sampleRate = u32(p + 4);
    format.blockAlign = u16(p + 12);
    format.bits = u16(p + 14);
    if (format.code == kFormatExtensible)
    {
        if (size < 40 || u16(p + 16) < 22)
        {
            error = "its WAVE_FORMAT_EXTENSIBLE fmt chunk is too short";
            return false;
        }
        // The GUID occupies bytes 24 to 39. Its first two carry the real format code, so only the
        // 14 after them are compared here, and the code is taken once they match.
        if (std::memcmp(p + 26, kGuidTail, sizeof(kGuidTail)) != 0)
        {
            error = "its WAVE_FORMAT_EXTENSIBLE sub-format is not PCM or IEEE float";
            return false;
        }
        const uint16_t validBits = u16(p + 18);
        // Zero counts as unspecified and passes. 24 valid bits in a 32-bit container are refused,
        // since sampleAt scales by the container width.
        if (validBits != 0 && validBits != format.bits)
        {
            error = "it uses " + std::to_string(validBits) + " of " + std::to_string(format.bits) +
                    " bits per sample, which is not supported";
            return false;
        }
        format.code = u16(p + 24);
    }
    const bool supported =
        (format.code == kFormatPcm && (format.bits == 16 || format.bits == 24)) ||
        (format.code == kFormatFloat && format.bits == 32);
    if (!supported)
    {
        error = "format " + std::to_string(format.code) + " with " + std::to_string(format.bits) +
                " bits per sample is not supported (16- or 24-bit PCM, 32-bit float)";
        return false;
    }
    if (format.channels != 2)
    {
        error = "it has " + std::to_string(format.channels) + " channels; stereo is needed";
        return false;
    }
    // Rules out padded frames: 24-bit stereo must give 2 * 3 = 6. As channels and bits are already
    // vetted, it also guarantees a nonzero divisor for decodeWav.
    if (format.blockAlign != format.channels * (format.bits / 8))
    {
        error = "its block alignment " + std::to_string(format.blockAlign) +
                " does not match its channels and sample size";
        return false;
    }
    if (format.sampleRate == 0)
    {
        error = "its sample rate is 0";
        return false;
    }
    return true;
}

// Handles just the three layouts readFormat accepts; whatever is neither float nor 16-bit is read
// as 24-bit. Integer samples span -1 up to just below 1, while floats pass through unscaled and
// may exceed that range.
double sampleAt(const uint8_t* p, const Format& format)
{
    if (format.code == kFormatFloat)
    {
        float value;
        const uint32_t bits = u32(p);
        std::memcpy(&value, &bits, 4);
        return value;
    }
    if (format.bits == 16)
    {
        return int16_t(u16(p)) / 32768.0;
    }
    // The three bytes go into the top of the word so that the shift back down extends the sign: FF
    // FF FF becomes 0xFFFFFF00, then -1.
    const int32_t value =
        int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
    return value / 8388608.0;
}

} // namespace

// `audio` is assigned only after every check has passed, so a failed call leaves it as it was.
bool decodeWav(const std::vector<uint8_t>& bytes, Audio& audio, std::string& error)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = "it is not a RIFF WAVE file";
        return false;
    }
    const uint64_t riffEnd = 8 + uint64_t(u32(bytes.data() + 4));
    // Bytes after the declared RIFF size are ignored, and a declared size larger than the buffer
    // is cut to what is there.
    const size_t end = riffEnd < bytes.size() ? size_t(riffEnd) : bytes.size();
    Format format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    for (size_t at = 12; at + 8 <= end;)
    {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = u32(chunk + 4);
        // The sum is made in 64 bits so that a huge chunk size cannot wrap round and pass.
        if (uint64_t(at) + 8 + size > end)
        {
            error = "its '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (!readFormat(chunk + 8, size, format, error))
            {
                return false;
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0 && !data)
        {
            data = chunk + 8;
            dataSize = size;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat)
    {
        error = "it has no fmt chunk";
        return false;
    }
    if (!data)
    {
        error = "it has no data chunk";
        return false;
    }
    if (dataSize % format.blockAlign != 0)
    {
        error = "its data chunk ends inside a frame";
        return false;
    }
    const size_t frames = dataSize / format.blockAlign;
    const size_t width = format.bits / 8;
    audio.sampleRate = format.sampleRate;
    audio.bitsPerSample = format.bits;
    audio.floatingPoint = format.code == kFormatFloat;
    audio.channels.assign(format.channels, std::vector<double>(frames));
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (size_t c = 0; c < format.channels; ++c)
        {
            audio.channels[c][frame] =
                sampleAt(data + frame * format.blockAlign + c * width, format);
        }
    }
    return true;
}

// Every channel must be at least as long as the first, which sets the frame count. Samples are
// narrowed to float without clipping, and the source's bitsPerSample and floatingPoint play no
// part.
std::vector<uint8_t> encodeFloatWav(const Audio& audio)
{
    const uint16_t channels = uint16_t(audio.channels.size());
    const uint32_t frames = uint32_t(audio.frames());
    const uint32_t dataSize = frames * channels * 4;
    std::vector<uint8_t> out;
    out.reserve(58 + dataSize);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 50 + dataSize here, against the 58 +
    // dataSize reserved for the whole file.
    put32(out, 4 + (8 + 18) + (8 + 4) + (8 + dataSize));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 18);
    put16(out, kFormatFloat);
    put16(out, channels);
    put32(out, uint32_t(audio.sampleRate));
    put32(out, uint32_t(audio.sampleRate) * channels * 4);
    put16(out, uint16_t(channels * 4));
    put16(out, 32);
    put16(out, 0); // no extension
    putTag(out, "fact");
    put32(out, 4);
    put32(out, frames);
    putTag(out, "data");
    put32(out, dataSize);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        for (const auto& channel : audio.channels)
        {
            const float value = float(channel[frame]);
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            put32(out, bits);
        }
    }
    return out;
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad())
    {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

// The temporary name shares the target's directory, which keeps the rename within one filesystem,
// and carries the process id so that concurrent processes do not write to the same one.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error)
{
    const std::string temporary = path + ".partial-" + std::to_string(getpid());
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
    {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. It runs even after a
    // short write, which releases the handle before the removal.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace vst3host
