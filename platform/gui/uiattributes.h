// The attributes of one description element, in document order, with the conversions from and
// to their text forms. Numbers are read and written without regard to the C locale.
#pragma once

#include "ccolor.h"
#include "crect.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{

class UIAttributes
{
public:
    // Replaces an attribute of the same name.
    void setAttribute(const std::string& name, const std::string& value);
    const std::string* getAttributeValue(const std::string& name) const;
    bool hasAttribute(const std::string& name) const { return getAttributeValue(name) != nullptr; }
    const std::vector<std::pair<std::string, std::string>>& all() const { return values; }

    // Each is false when the attribute is absent or not of that form.
    bool getDoubleAttribute(const std::string& name, double& value) const;
    bool getBooleanAttribute(const std::string& name, bool& value) const;
    bool getIntegerAttribute(const std::string& name, int32_t& value) const;
    bool getPointAttribute(const std::string& name, CPoint& value) const;

    static bool stringToDouble(const std::string& text, double& value);
    static bool stringToBool(const std::string& text, bool& value);
    static bool stringToInteger(const std::string& text, int32_t& value);
    // "x, y"
    static bool stringToPoint(const std::string& text, CPoint& value);
    // "#rrggbb" or "#rrggbbaa"
    static bool stringToColor(const std::string& text, CColor& value);

    // The shortest text that reads back to the same number.
    static std::string doubleToString(double value);
    static std::string floatToString(float value);
    static std::string boolToString(bool value);
    static std::string pointToString(const CPoint& value);
    static std::string colorToString(const CColor& value);

private:
    std::vector<std::pair<std::string, std::string>> values;
};

} // namespace VSTGUI
