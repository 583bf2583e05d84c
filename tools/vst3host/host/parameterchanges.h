// Host-side parameter-change lists and queues: input lists built from tables, output lists
// that record what the processor adds. Storage is reserved up front, so the processor's calls
// allocate nothing during process.
#pragma once

#include "host/hostobject.h"
#include "vst/ivstparameterchanges.h"

#include <vector>

namespace vst3host
{

using Vst::ParamID;
using Vst::ParamValue;

struct Point
{
    int32 sampleOffset;
    ParamValue value;
};

class ParameterChanges;

class ParamValueQueue final : public HostObject<ParamValueQueue, Vst::IParamValueQueue>
{
public:
    ParamValueQueue(ParameterChanges* owner, size_t capacity);

    ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(list.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    // Keeps the points ordered by offset; a point at an offset already present replaces it.
    tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    const std::vector<Point>& points() const { return list; }

    bool failGetPoint = false; // getPoint answers kResultFalse and writes nothing

private:
    friend class ParameterChanges;
    void reset(ParamID newId, const std::vector<Point>& points);

    ParameterChanges* owner;
    ParamID id = 0;
    size_t capacity;
    std::vector<Point> list;
};

class ParameterChanges final : public HostObject<ParameterChanges, Vst::IParameterChanges>
{
public:
    struct Change
    {
        ParamID id;
        std::vector<Point> points;
    };

    // What the processor did to an output list, in call order.
    struct Record
    {
        enum Kind
        {
            addParameterData,
            addPoint
        } kind;
        ParamID id;
        int32 sampleOffset; // addPoint only
        ParamValue value;   // addPoint only
        int32 index;        // the index answered, -1 when refused
        bool accepted;
    };

    // An input list holding `changes` as its queues, in order; an empty table gives an empty
    // list, which also serves as an output list.
    explicit ParameterChanges(const std::vector<Change>& changes = {}, size_t maxQueues = 64,
                              size_t maxPointsPerQueue = 32);
    ~ParameterChanges();

    int32 PLUGIN_API getParameterCount() override
    {
        ++reads;
        return static_cast<int32>(used);
    }
    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    // The queue already holding `id`, else a new one; null for a refused id or a full list.
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

    // The queue for `id`, or null.
    ParamValueQueue* find(ParamID id) const;
    ParamValueQueue* queue(size_t index) const;
    const std::vector<Record>& records() const { return log; }
    size_t droppedRecords() const { return dropped; }
    // How often the processor asked for the count or a queue: whether it read the list at all.
    int readCalls() const { return reads; }

    // Empties the list and its record for the next block. Not on the audio thread.
    void clear();
    // Makes every queue's getPoint fail (or stop failing).
    void setGetPointFails(bool fails);

    // Knobs.
    bool nullQueues = false;         // getParameterData answers null
    std::vector<ParamID> refusedIds; // addParameterData answers null for these

private:
    friend class ParamValueQueue;
    void record(const Record& entry);

    std::vector<IPtr<ParamValueQueue>> queues;
    size_t used = 0;
    std::vector<Record> log;
    size_t dropped = 0;
    int reads = 0;
};

} // namespace vst3host
