/*
 * Implements parameter-change lists over a fixed pool of queues made in the constructor. The first
 * `used` queues are the visible list; the others wait until addParameterData hands them out.
 * Queues report their added points to the owning list through a bare pointer, so both kinds of
 * call land in one log in call order. clear() returns the queues to the pool for the next block.
 */
#include "host/parameterchanges.h"

#include <algorithm>

namespace vst3host
{

ParamValueQueue::ParamValueQueue(ParameterChanges* ownerList, size_t room)
    : owner(ownerList), capacity(room)
{
    list.reserve(capacity);
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    // The checks come before any write, so a refused call leaves both outputs as they were.
    if (failGetPoint || index < 0 || index >= getPointCount())
    {
        return kResultFalse;
    }
    sampleOffset = list[static_cast<size_t>(index)].sampleOffset;
    value = list[static_cast<size_t>(index)].value;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Finds the first point at or after the offset. With points at 0, 10 and 20, adding 15 inserts
    // before 20 and answers index 2, while adding 10 overwrites the value at index 1. The search
    // needs the points in ascending order.
    auto at =
        std::lower_bound(list.begin(), list.end(), sampleOffset,
                         [](const Point& p, int32 offset) { return p.sampleOffset < offset; });
    bool accepted = true;
    // Replacing comes before the capacity test because it needs no room: a full queue still
    // accepts a new value at an offset it holds.
    if (at != list.end() && at->sampleOffset == sampleOffset)
    {
        at->value = value;
        index = static_cast<int32>(at - list.begin());
    }
    else if (list.size() < capacity)
    {
        index = static_cast<int32>(list.insert(at, Point{sampleOffset, value}) - list.begin());
    }
    else
    {
        accepted = false;
    }
    if (owner)
    {
        // On refusal the caller's index is left untouched; the -1 appears only in the record.
        owner->record({ParameterChanges::Record::addPoint, id, sampleOffset, value,
                       accepted ? index : -1, accepted});
    }
    return accepted ? kResultOk : kResultFalse;
}

void ParamValueQueue::reset(ParamID newId, const std::vector<Point>& points)
{
    id = newId;
    list.clear();
    // Points are taken in the order given, and those beyond the capacity are dropped.
    for (const auto& point : points)
    {
        if (list.size() < capacity)
        {
            list.push_back(point);
        }
    }
}

ParameterChanges::ParameterChanges(const std::vector<Change>& changes, size_t maxQueues,
                                   size_t maxPointsPerQueue)
{
    // A table longer than the limit raises it, so the fill loop below cannot run out of queues: 70
    // changes with the default 64 make 70.
    maxQueues = std::max(maxQueues, changes.size());
    queues.reserve(maxQueues);
    for (size_t i = 0; i < maxQueues; ++i)
    {
        queues.push_back(ParamValueQueue::make(this, maxPointsPerQueue));
    }
    for (const auto& change : changes)
    {
        queues[used++]->reset(change.id, change.points);
    }
    log.reserve(4096);
}

ParameterChanges::~ParameterChanges()
{
    // A queue the processor kept beyond the call must not reach a list that is gone.
    for (auto& queue : queues)
    {
        queue->owner = nullptr;
    }
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    ++reads;
    if (nullQueues || index < 0 || static_cast<size_t>(index) >= used)
    {
        return nullptr;
    }
    return queues[static_cast<size_t>(index)].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id,
                                                                     int32& index)
{
    // An id already in the list is answered before the refused ids are looked at, so refusing it
    // later does not hide its queue.
    for (size_t i = 0; i < used; ++i)
    {
        if (queues[i]->id == id)
        {
            index = static_cast<int32>(i);
            record({Record::addParameterData, id, 0, 0.0, index, true});
            return queues[i].get();
        }
    }
    const bool refused = std::find(refusedIds.begin(), refusedIds.end(), id) != refusedIds.end();
    if (refused || used == queues.size())
    {
        record({Record::addParameterData, id, 0, 0.0, -1, false});
        return nullptr;
    }
    index = static_cast<int32>(used);
    // A queue from the pool gets its new id and no points before `used` makes it visible.
    queues[used]->reset(id, {});
    record({Record::addParameterData, id, 0, 0.0, index, true});
    return queues[used++].get();
}

ParamValueQueue* ParameterChanges::find(ParamID id) const
{
    for (size_t i = 0; i < used; ++i)
    {
        if (queues[i]->id == id)
        {
            return queues[i].get();
        }
    }
    return nullptr;
}

ParamValueQueue* ParameterChanges::queue(size_t index) const
{
    return index < used ? queues[index].get() : nullptr;
}

void ParameterChanges::clear()
{
    for (size_t i = 0; i < used; ++i)
    {
        queues[i]->reset(0, {});
    }
    used = 0;
    // clear() keeps the vector's capacity, so the reserved room for records survives into the next
    // block.
    log.clear();
    dropped = 0;
    reads = 0;
}

void ParameterChanges::setGetPointFails(bool fails)
{
    // Runs over the whole pool, not just the used part, so a queue handed out later fails too.
    for (auto& queue : queues)
    {
        queue->failGetPoint = fails;
    }
}

void ParameterChanges::record(const Record& entry)
{
    // Never grow on the audio thread: past the reserved room, only count.
    if (log.size() < log.capacity())
    {
        log.push_back(entry);
    }
    else
    {
        ++dropped;
    }
}

} // namespace vst3host
