/*
 * Turns normalised 0..1 parameter values into text and plain values and back, and stores the
 * parameters so that they can be found by position or by id. A list parameter first maps a value
 * to an entry index and then looks up that entry's text. The container pairs a vector of owned
 * parameters with a map from id to vector position, and the two must change together. Entries have
 * to be appended before list values are converted, since the mapping depends on the step count.
 */
#include "sdk/parameters.h"

#include "base/fstring.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Steinberg
{
namespace Vst
{

Parameter::Parameter() : info{} {}

Parameter::Parameter(const ParameterInfo& info)
    : info(info), valueNormalized(info.defaultNormalizedValue)
{
}

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units,
                     ParamValue defaultValueNormalized, int32 stepCount, int32 flags, UnitID unitID,
                     const TChar* shortTitle)
    : info{}
{
    UString(info.title, 128).assign(title);
    if (shortTitle)
    {
        UString(info.shortTitle, 128).assign(shortTitle);
    }
    if (units)
    {
        UString(info.units, 128).assign(units);
    }
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValueNormalized;
    info.flags = flags;
    info.id = tag;
    info.unitId = unitID;
    // Written directly rather than through setNormalized, so construction reports no change.
    valueNormalized = defaultValueNormalized;
}

Parameter::~Parameter() = default;

bool Parameter::setNormalized(ParamValue v)
{
    // The negated test also catches NaN, which fails v >= 0.0.
    if (!(v >= 0.0))
    {
        v = 0.0;
    }
    else if (v > 1.0)
    {
        v = 1.0;
    }
    if (v != valueNormalized)
    {
        // Stored before changed() so that a dependent reading the value during the call sees the
        // new one.
        valueNormalized = v;
        changed();
        return true;
    }
    return false;
}

void Parameter::toString(ParamValue v, String128 string) const
{
    char8 text[32];
    if (info.stepCount == 1)
    {
        // Exactly 0.5 shows as "Off", since the comparison is strict.
        std::snprintf(text, sizeof(text), "%s", v > 0.5 ? "On" : "Off");
    }
    else
    {
        // toPlain is virtual, so an override changes what is printed here. With the default
        // precision of 4, 0.25 becomes "0.2500"; longer output is cut to 31 characters plus the
        // terminator.
        std::snprintf(text, sizeof(text), "%.*f", precision, toPlain(v));
    }
    UString(string, 128).fromAscii(text);
}

bool Parameter::fromString(const TChar* string, ParamValue& v) const
{
    return String(string).scanFloat(v);
}

StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units,
                                         int32 flags, UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., -1, flags, unitID, shortTitle)
{
}

StringListParameter::~StringListParameter() = default;

void StringListParameter::appendString(const TChar* string)
{
    // A null string still takes up an entry, as empty text, so later entries keep their indexes.
    strings.emplace_back(string ? string : u"");
    ++info.stepCount;
}

ParamValue StringListParameter::toPlain(ParamValue v) const
{
    // With one entry the step count is 0 and index 0 is the sole answer; it also keeps
    // toNormalized from dividing by zero.
    if (info.stepCount <= 0)
    {
        return 0;
    }
    // Truncated as a double: a value far outside 0..1, or NaN, must not reach an int32.
    const ParamValue index = std::trunc(v * (info.stepCount + 1));
    // The cap is needed at the top end: with three entries the step count is 2, so 0.5 gives
    // trunc(1.5) = 1, but 1.0 gives 3 and is brought back to 2.
    return index > info.stepCount ? info.stepCount : index; // NaN stays NaN
}

ParamValue StringListParameter::toNormalized(ParamValue plain) const
{
    if (info.stepCount <= 0)
    {
        return 0;
    }
    return plain / info.stepCount;
}

void StringListParameter::toString(ParamValue v, String128 string) const
{
    const ParamValue index = toPlain(v);
    // NaN fails both comparisons and an empty list has size 0, so both end in empty text instead
    // of a bad subscript.
    if (index >= 0 && index < static_cast<ParamValue>(strings.size()))
    {
        UString(string, 128).assign(strings[static_cast<size_t>(index)].c_str());
    }
    else
    {
        string[0] = 0;
    }
}

bool StringListParameter::fromString(const TChar* string, ParamValue& v) const
{
    if (!string)
    {
        return false;
    }
    for (size_t i = 0; i < strings.size(); ++i)
    {
        // The match is exact, including case, and the first of several equal entries wins. On a
        // miss v is left untouched.
        if (strings[i] == string)
        {
            v = toNormalized(static_cast<ParamValue>(i));
            return true;
        }
    }
    return false;
}

ParameterContainer::ParameterContainer() = default;
ParameterContainer::~ParameterContainer() = default;

Parameter* ParameterContainer::addParameter(Parameter* p)
{
    if (!p)
    {
        return nullptr;
    }
    // The current size is the position the parameter is about to take. The id is read once here,
    // so it must be set beforehand; a repeated id redirects the lookup to the newer parameter,
    // while the older one stays reachable by index.
    indexes[p->getInfo().id] = params.size();
    params.push_back(IPtr<Parameter>::adopt(p));
    return p;
}

Parameter* ParameterContainer::addParameter(const TChar* title, const TChar* units, int32 stepCount,
                                            ParamValue defaultValueNormalized, int32 flags,
                                            int32 tag, UnitID unitID, const TChar* shortTitle)
{
    return addParameter(new Parameter(title, static_cast<ParamID>(tag), units,
                                      defaultValueNormalized, stepCount, flags, unitID,
                                      shortTitle));
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
    if (index < 0 || index >= getParameterCount())
    {
        return nullptr;
    }
    return params[static_cast<size_t>(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID tag) const
{
    auto it = indexes.find(tag);
    return it == indexes.end() ? nullptr : params[it->second].get();
}

void ParameterContainer::removeAll()
{
    // Both go together: an id left in the map would make getParameter index an empty vector.
    indexes.clear();
    params.clear();
}

} // namespace Vst
} // namespace Steinberg
