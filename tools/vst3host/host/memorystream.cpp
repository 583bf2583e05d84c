/*
 * A byte stream over a vector, with one position shared by reading and writing. Each read, write,
 * seek and tell is logged with its result, refused calls included, while prefix and bytesFrom
 * leave no trace in the log. readLimit, writeMode and writeLimit can make transfers fall short or
 * writes fail.
 */
#include "host/memorystream.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead)
    {
        *numBytesRead = 0;
    }
    if (numBytes < 0 || (numBytes > 0 && !buffer))
    {
        record(Call::read, numBytes, 0, kInvalidArgument);
        return kInvalidArgument;
    }
    // A seek may leave the position past the end, which would make the difference negative. With
    // 10 bytes and a position of 15, nothing is available and the read succeeds with a count of
    // zero.
    const int64 available = std::max<int64>(0, static_cast<int64>(data.size()) - pos);
    int64 count = std::min<int64>(numBytes, available);
    // Zero means no cap. With 6 bytes available, a request for 100 and a limit of 4, the read
    // delivers 4.
    if (readLimit > 0)
    {
        count = std::min<int64>(count, readLimit);
    }
    if (count > 0)
    {
        std::memcpy(buffer, data.data() + pos, static_cast<size_t>(count));
    }
    pos += count;
    if (numBytesRead)
    {
        *numBytesRead = static_cast<int32>(count);
    }
    // Short reads answer kResultOk, as the hosts' own streams do.
    record(Call::read, numBytes, count, kResultOk);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten)
    {
        *numBytesWritten = 0;
    }
    if (numBytes < 0 || (numBytes > 0 && !buffer))
    {
        record(Call::write, numBytes, 0, kInvalidArgument);
        return kInvalidArgument;
    }
    // A failed write changes neither the data nor the position.
    if (writeMode == WriteMode::fail)
    {
        record(Call::write, numBytes, 0, kResultFalse);
        return kResultFalse;
    }
    int64 count = numBytes;
    // A partial write still answers kResultOk, so only numBytesWritten shows the caller that bytes
    // are left over.
    if (writeMode == WriteMode::partial && writeLimit > 0)
    {
        count = std::min<int64>(count, writeLimit);
    }
    if (count > 0)
    {
        const auto end = static_cast<size_t>(pos + count);
        // Grows only when the write passes the end, and fills a gap with zeros: 2 bytes at
        // position 6 of a 4-byte stream make it 8 long, with bytes 4 and 5 zero.
        if (data.size() < end)
        {
            data.resize(end, 0);
        }
        std::memcpy(data.data() + pos, buffer, static_cast<size_t>(count));
    }
    pos += count;
    if (numBytesWritten)
    {
        *numBytesWritten = static_cast<int32>(count);
    }
    record(Call::write, numBytes, count, kResultOk);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 offset, int32 mode, int64* result)
{
    int64 target = 0;
    switch (mode)
    {
    case kIBSeekSet:
        target = offset;
        break;
    case kIBSeekCur:
        target = pos + offset;
        break;
    case kIBSeekEnd:
        // The offset is added, so going back from the end takes a negative one: -4 in a 10-byte
        // stream gives 6.
        target = static_cast<int64>(data.size()) + offset;
        break;
    default:
        record(Call::seek, offset, pos, kInvalidArgument);
        return kInvalidArgument;
    }
    // Only targets before the start are refused, and then the position stays and result is not
    // written. A target past the end is allowed; the data grows at the next write there.
    if (target < 0)
    {
        record(Call::seek, offset, pos, kInvalidArgument);
        return kInvalidArgument;
    }
    pos = target;
    if (result)
    {
        *result = pos;
    }
    record(Call::seek, offset, pos, kResultOk);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* position)
{
    if (!position)
    {
        record(Call::tell, 0, pos, kInvalidArgument);
        return kInvalidArgument;
    }
    *position = pos;
    record(Call::tell, 0, pos, kResultOk);
    return kResultOk;
}

void MemoryStream::prefix(size_t count, uint8 fill)
{
    data.insert(data.begin(), count, fill);
    // Moves the position along with the data, so it still points at the same byte: 3 becomes 19
    // after a prefix of 16.
    pos += static_cast<int64>(count);
}

std::vector<uint8> MemoryStream::bytesFrom(size_t from) const
{
    if (from >= data.size())
    {
        return {};
    }
    return std::vector<uint8>(data.begin() + static_cast<std::ptrdiff_t>(from), data.end());
}

// For seek and tell, done carries the position after the call, not a byte count.
void MemoryStream::record(Call::Kind kind, int64 requested, int64 done, tresult result)
{
    log.push_back(Call{kind, requested, done, result});
}

} // namespace vst3host
