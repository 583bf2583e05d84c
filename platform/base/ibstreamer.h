// Four-byte reads and writes in a chosen byte order over a borrowed host stream.
#pragma once

#include "vst/ibstream.h"

namespace Steinberg
{

enum ByteOrder : int16
{
    kLittleEndian = 0,
    kBigEndian = 1
};

class IBStreamer
{
public:
    // Keeps the stream without taking a reference; reads and writes nothing.
    IBStreamer(IBStream* stream, int16 byteOrder);

    // True only when the stream reports all four bytes written.
    bool writeInt32(int32 value);
    bool writeFloat(float value);
    // True only when the stream delivers exactly four bytes; otherwise the value becomes 0.
    bool readInt32(int32& value);
    bool readFloat(float& value);

    IBStream* getStream() const { return stream; }

private:
    bool writeWord(uint32 bits);
    bool readWord(uint32& bits);

    IBStream* stream;
    bool swap;
};

} // namespace Steinberg
