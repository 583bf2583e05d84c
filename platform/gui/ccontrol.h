// A view with a value. Controls report edits to one listener: begin, value changes, end.
#pragma once

#include "cview.h"

#include <cstdint>

namespace VSTGUI
{

class CControl;

class IControlListener
{
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
};

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // Stored as given; user edits keep it within min..max.
    virtual void setValue(float value);
    float getValue() const { return value; }
    void setValueNormalized(float normalized);
    float getValueNormalized() const;

    void setMin(float v) { minValue = v; }
    float getMin() const { return minValue; }
    void setMax(float v) { maxValue = v; }
    float getMax() const { return maxValue; }
    void setDefaultValue(float v) { defaultValue = v; }
    float getDefaultValue() const { return defaultValue; }
    // The wheel's step, as a share of the range.
    void setWheelInc(float v) { wheelInc = v; }
    float getWheelInc() const { return wheelInc; }

    void setTag(int32_t t) { tag = t; }
    int32_t getTag() const { return tag; }
    void setListener(IControlListener* l) { listener = l; }
    IControlListener* getListener() const { return listener; }

    // Edits nest; the listener hears the outermost begin and end only.
    void beginEdit();
    void endEdit();
    bool isEditing() const { return editing > 0; }
    // Tells the listener that the user changed the value.
    void valueChanged();

protected:
    void bounceValue();
    // Ctrl-click: the default value, as one edit. True when it applied.
    bool checkDefaultValue(const CButtonState& buttons);
    // One complete edit to the new normalised value, for wheels and keys.
    void stepTo(float normalized);

private:
    IControlListener* listener;
    int32_t tag;
    int32_t editing = 0;
    float value = 0.f;
    float minValue = 0.f;
    float maxValue = 1.f;
    float defaultValue = 0.5f;
    float wheelInc = 0.1f;
};

} // namespace VSTGUI
