// Buses of a component and the lists that own them.
#pragma once

#include "base/fobject.h"
#include "vst/ivstcomponent.h"

#include <string>
#include <vector>

namespace Steinberg
{
namespace Vst
{

class Bus : public FObject
{
public:
    Bus(const TChar* name, BusType busType, int32 flags);

    bool isActive() const { return active; }
    void setActive(bool state) { active = state; }
    // Fills the record's name, bus type and flags; the list fills the rest.
    virtual bool getInfo(BusInfo& info);

protected:
    std::u16string name;
    BusType busType;
    int32 flags;
    bool active = false;
};

class AudioBus : public Bus
{
public:
    AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr);

    SpeakerArrangement getArrangement() const { return speakerArr; }
    void setArrangement(SpeakerArrangement arr) { speakerArr = arr; }
    bool getInfo(BusInfo& info) override;

private:
    SpeakerArrangement speakerArr;
};

// Owns its buses; index = position of addition.
class BusList
{
public:
    BusList(MediaType type, BusDirection direction) : type(type), direction(direction) {}

    void append(Bus* bus) { buses.push_back(IPtr<Bus>::adopt(bus)); }
    int32 size() const { return static_cast<int32>(buses.size()); }
    Bus* at(int32 index) const;
    void clear() { buses.clear(); }
    MediaType getType() const { return type; }
    BusDirection getDirection() const { return direction; }

private:
    MediaType type;
    BusDirection direction;
    std::vector<IPtr<Bus>> buses;
};

} // namespace Vst
} // namespace Steinberg
