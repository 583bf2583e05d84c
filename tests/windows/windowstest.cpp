/*
 * Gives the tests a shared view of the module under test and small host-side objects to pass to
 * it. The module is loaded once, on first use, and its exports are looked up only if loading
 * worked. The stream keeps its bytes in a growing buffer with one position shared by reading,
 * writing and seeking. Parameter changes hold one queue per parameter id, and each queue keeps its
 * values in the order they were added.
 */
#include "windowstest.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace wintest
{

// Binary mode keeps line ends and other bytes as they are. A file that cannot be opened gives an
// empty string.
std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Size counts char16_t units, not bytes. A field without a zero is taken whole. With zeroPadded
// given, the units after the text are tested as well: 'A', 0, 'x' still yields "A" but reports
// false.
std::u16string fieldText(const char16_t* field, size_t size, bool* zeroPadded)
{
    size_t length = 0;
    while (length < size && field[length] != 0)
    {
        ++length;
    }
    if (zeroPadded)
    {
        *zeroPadded = true;
        for (size_t i = length; i < size; ++i)
        {
            *zeroPadded = *zeroPadded && field[i] == 0;
        }
    }
    return std::u16string(field, length);
}

LoadedModule& LoadedModule::get()
{
    static LoadedModule module = []
    {
        LoadedModule m;
        m.handle = LoadLibraryW(wide(VORN_MODULE_PATH));
        // Read directly after the load, before another call can replace the error code.
        m.loadError = m.handle ? 0 : GetLastError();
        if (m.handle)
        {
            m.getFactory = exportedFunction<GetFactoryProc>(m.handle, "GetPluginFactory");
            m.initDll = exportedFunction<bool (*)()>(m.handle, "InitDll");
            m.exitDll = exportedFunction<bool (*)()>(m.handle, "ExitDll");
        }
        return m;
    }();
    return module;
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    // A position beyond the end leaves nothing to read. With 3 bytes left, a request for 10
    // delivers 3 and still answers resultOk.
    const size_t available = position < data.size() ? data.size() - position : 0;
    const size_t count = numBytes < 0 ? 0 : std::min(available, static_cast<size_t>(numBytes));
    std::memcpy(buffer, data.data() + position, count);
    position += count;
    if (numBytesRead)
    {
        *numBytesRead = static_cast<int32>(count);
    }
    return resultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0)
    {
        return invalidArgument;
    }
    const auto* from = static_cast<const unsigned char*>(buffer);
    // Writing beyond the end fills the gap with zeros: 4 bytes of data, position 6 and a write of
    // 2 give 8 bytes, of which the fifth and sixth are 0.
    if (data.size() < position + numBytes)
    {
        data.resize(position + numBytes);
    }
    std::memcpy(data.data() + position, from, numBytes);
    position += numBytes;
    if (numBytesWritten)
    {
        *numBytesWritten = numBytes;
    }
    return resultOk;
}

// Only a target before the start is refused. One beyond the end is allowed and leaves the data's
// size unchanged until a write follows.
tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    const int64 base = mode == kIBSeekSet   ? 0
                       : mode == kIBSeekCur ? static_cast<int64>(position)
                                            : static_cast<int64>(data.size());
    if (base + pos < 0)
    {
        return invalidArgument;
    }
    position = static_cast<size_t>(base + pos);
    if (result)
    {
        *result = static_cast<int64>(position);
    }
    return resultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
    if (!pos)
    {
        return invalidArgument;
    }
    *pos = static_cast<int64>(position);
    return resultOk;
}

// Sample offsets are not stored, so each point is reported at offset 0.
tresult PLUGIN_API ValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
    {
        return invalidArgument;
    }
    sampleOffset = 0;
    value = values[index];
    return resultOk;
}

tresult PLUGIN_API ValueQueue::addPoint(int32 /*sampleOffset*/, Vst::ParamValue value, int32& index)
{
    index = getPointCount();
    values.push_back(value);
    return resultOk;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < getParameterCount() ? &queues[index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id,
                                                                     int32& index)
{
    // An id that already has a queue gets that queue back, so there is never a second one for it.
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i].id == id)
        {
            index = static_cast<int32>(i);
            return &queues[i];
        }
    }
    index = getParameterCount();
    queues.emplace_back(id);
    return &queues.back();
}

// Adding the same id twice appends a second point to its queue.
void ParameterChanges::add(Vst::ParamID id, Vst::ParamValue value)
{
    int32 index = 0;
    int32 point = 0;
    addParameterData(id, index)->addPoint(0, value, point);
}

} // namespace wintest
