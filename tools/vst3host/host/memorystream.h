// A host's memory stream for saved states, with knobs for the streams real hosts hand over.
#pragma once

#include "host/hostobject.h"
#include "vst/ibstream.h"

#include <vector>

namespace vst3host
{

class MemoryStream final : public HostObject<MemoryStream, IBStream>
{
public:
    enum class WriteMode
    {
        normal,
        fail,   // every write answers kResultFalse and writes nothing
        partial // writes at most writeLimit bytes per call, still answering kResultOk
    };

    struct Call
    {
        enum Kind
        {
            read,
            write,
            seek,
            tell
        } kind;
        int64 requested; // byte count, or the seek target
        int64 done;      // bytes moved, or the position after the call
        tresult result;
    };

    explicit MemoryStream(std::vector<uint8> bytes = {}) : data(std::move(bytes)) {}

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
    tresult PLUGIN_API tell(int64* pos) override;

    // Places `count` bytes of `fill` before the data and the position after them, like a host
    // that hands over a chunk inside a larger file.
    void prefix(size_t count, uint8 fill = 0xA5);

    const std::vector<uint8>& bytes() const { return data; }
    // The bytes from `from` to the end.
    std::vector<uint8> bytesFrom(size_t from) const;
    int64 position() const { return pos; }
    void setPosition(int64 position) { pos = position; }
    const std::vector<Call>& calls() const { return log; }

    // Knobs. 0 means no limit.
    int32 readLimit = 0;
    WriteMode writeMode = WriteMode::normal;
    int32 writeLimit = 0;

private:
    void record(Call::Kind kind, int64 requested, int64 done, tresult result);

    std::vector<uint8> data;
    int64 pos = 0;
    std::vector<Call> log;
};

} // namespace vst3host
