// Controller-side parameter objects and the container that owns them.
#pragma once

#include "base/fobject.h"
#include "vst/ivsteditcontroller.h"

#include <map>
#include <string>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// A parameter: its info record and current normalised value. UI thread.
class Parameter : public FObject
{
public:
    Parameter(); // info all zero, value 0
    explicit Parameter(const ParameterInfo& info);
    Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
              ParamValue defaultValueNormalized = 0., int32 stepCount = 0,
              int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
              const TChar* shortTitle = nullptr);
    ~Parameter() override;

    virtual const ParameterInfo& getInfo() const { return info; }
    virtual ParameterInfo& getInfo() { return info; }
    virtual void setUnitID(UnitID id) { info.unitId = id; }
    virtual UnitID getUnitID() { return info.unitId; }

    ParamValue getNormalized() const { return valueNormalized; }
    // Clamps to 0..1 (NaN becomes 0); reports a change to dependents only when the value changed.
    virtual bool setNormalized(ParamValue v);
    // Toggles show "On"/"Off"; other parameters the value with the parameter's precision.
    virtual void toString(ParamValue valueNormalized, String128 string) const;
    // Reads the text as a plain normalised number.
    virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    virtual ParamValue toPlain(ParamValue valueNormalized) const { return valueNormalized; }
    virtual ParamValue toNormalized(ParamValue plainValue) const { return plainValue; }
    virtual int32 getPrecision() const { return precision; }
    virtual void setPrecision(int32 val) { precision = val; }

protected:
    ParameterInfo info;
    ParamValue valueNormalized = 0.;
    int32 precision = 4;
};

// A list parameter: one entry per step, shown and read back by its text.
class StringListParameter : public Parameter
{
public:
    StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                        int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                        UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);
    ~StringListParameter() override;

    // Adds an entry; the step count grows by one from -1.
    virtual void appendString(const TChar* string);

    void toString(ParamValue valueNormalized, String128 string) const override;
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

protected:
    std::vector<std::u16string> strings;
};

// Owns its parameters in the order of addition; ids map to indexes.
class ParameterContainer
{
public:
    ParameterContainer();
    ~ParameterContainer();
    ParameterContainer(const ParameterContainer&) = delete;
    ParameterContainer& operator=(const ParameterContainer&) = delete;

    // Takes over the caller's reference.
    Parameter* addParameter(Parameter* p);
    Parameter* addParameter(const TChar* title, const TChar* units, int32 stepCount,
                            ParamValue defaultValueNormalized, int32 flags, int32 tag,
                            UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

    int32 getParameterCount() const { return static_cast<int32>(params.size()); }
    Parameter* getParameterByIndex(int32 index) const;
    Parameter* getParameter(ParamID tag) const;
    void removeAll();

private:
    std::vector<IPtr<Parameter>> params;
    std::map<ParamID, size_t> indexes;
};

} // namespace Vst
} // namespace Steinberg
