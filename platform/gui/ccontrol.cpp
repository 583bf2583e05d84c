/*
 * Keeps a control's value and reports user edits to its listener. setValue only stores and
 * redraws; the listener hears of a change through valueChanged, which the edit helpers call
 * between beginEdit and endEdit.
 */
#include "ccontrol.h"

#include <algorithm>

namespace VSTGUI
{

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag)
    : CView(size), listener(listener), tag(tag)
{
}

void CControl::setValue(float v)
{
    if (v != value)
    {
        value = v;
        invalid();
    }
}

void CControl::setValueNormalized(float normalized)
{
    normalized = std::clamp(normalized, 0.f, 1.f);
    setValue(minValue + normalized * (maxValue - minValue));
}

float CControl::getValueNormalized() const
{
    const float range = maxValue - minValue;
    if (range == 0.f)
    {
        return 0.f;
    }
    return std::clamp((value - minValue) / range, 0.f, 1.f);
}

void CControl::beginEdit()
{
    // Nested edits are counted even without a listener, so isEditing works either way.
    if (editing++ == 0 && listener)
    {
        listener->controlBeginEdit(this);
    }
}

void CControl::endEdit()
{
    // An endEdit without a matching beginEdit is ignored and the count never drops below zero.
    if (editing > 0 && --editing == 0 && listener)
    {
        listener->controlEndEdit(this);
    }
}

void CControl::valueChanged()
{
    if (listener)
    {
        listener->valueChanged(this);
    }
}

void CControl::bounceValue()
{
    // The range may run downwards, with min above max, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    setValue(std::clamp(value, lo, hi));
}

bool CControl::checkDefaultValue(const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || (buttons & kControl) == 0)
    {
        return false;
    }
    beginEdit();
    setValue(defaultValue);
    bounceValue();
    valueChanged();
    endEdit();
    return true;
}

void CControl::stepTo(float normalized)
{
    beginEdit();
    setValueNormalized(normalized);
    valueChanged();
    endEdit();
}

} // namespace VSTGUI
