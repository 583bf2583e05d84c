/*
 * Moves 32-bit values through a host stream in a fixed byte order. Integers and floats are copied
 * bit for bit into a uint32, which writeWord and readWord swap when the stream's order differs
 * from the host's.
 */
#include "base/ibstreamer.h"

#include <cstring>

namespace Steinberg
{

namespace
{
bool hostIsLittleEndian()
{
    const uint32 probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

uint32 byteSwap(uint32 v)
{
    // Reverses the four bytes: 0x11223344 becomes 0x44332211.
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}
} // namespace

IBStreamer::IBStreamer(IBStream* stream, int16 byteOrder)
    : stream(stream), swap((byteOrder == kLittleEndian) != hostIsLittleEndian())
{
}

bool IBStreamer::writeWord(uint32 bits)
{
    if (swap)
    {
        bits = byteSwap(bits);
    }
    int32 written = 0;
    stream->write(&bits, 4, &written);
    // Success is judged by the byte count alone; the stream's return code is not consulted.
    return written == 4;
}

bool IBStreamer::readWord(uint32& bits)
{
    uint32 raw = 0;
    int32 got = 0;
    stream->read(&raw, 4, &got);
    if (got != 4)
    {
        // Zero bits read as 0 and as 0.0f, so callers get a defined value even on a short read.
        bits = 0;
        return false;
    }
    bits = swap ? byteSwap(raw) : raw;
    return true;
}

bool IBStreamer::writeInt32(int32 value)
{
    uint32 bits;
    std::memcpy(&bits, &value, 4);
    return writeWord(bits);
}

bool IBStreamer::writeFloat(float value)
{
    uint32 bits;
    std::memcpy(&bits, &value, 4);
    return writeWord(bits);
}

bool IBStreamer::readInt32(int32& value)
{
    uint32 bits;
    const bool ok = readWord(bits);
    std::memcpy(&value, &bits, 4);
    return ok;
}

bool IBStreamer::readFloat(float& value)
{
    uint32 bits;
    const bool ok = readWord(bits);
    std::memcpy(&value, &bits, 4);
    return ok;
}

} // namespace Steinberg
