/*
 * Keeps an element's attributes as a list of name and value strings and converts between text and
 * typed values. The typed getters look the text up and pass it to the matching stringTo function,
 * so an absent attribute and a malformed one both return false. A parser writes its output only on
 * success, which lets callers preset a default that survives failure.
 */
#include "uiattributes.h"

#include <charconv>
#include <cmath>

namespace VSTGUI
{

namespace
{
std::string trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Accepts either case, 'b' giving 1 + 10 = 11, and returns -1 for any other character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

void UIAttributes::setAttribute(const std::string& name, const std::string& value)
{
    // A replaced attribute keeps its place in the list, so document order is preserved.
    for (auto& entry : values)
    {
        if (entry.first == name)
        {
            entry.second = value;
            return;
        }
    }
    values.emplace_back(name, value);
}

// The pointer leads into the list, so adding another attribute can invalidate it.
const std::string* UIAttributes::getAttributeValue(const std::string& name) const
{
    for (const auto& entry : values)
    {
        if (entry.first == name)
        {
            return &entry.second;
        }
    }
    return nullptr;
}

bool UIAttributes::getDoubleAttribute(const std::string& name, double& value) const
{
    const std::string* text = getAttributeValue(name);
    return text && stringToDouble(*text, value);
}

bool UIAttributes::getBooleanAttribute(const std::string& name, bool& value) const
{
    const std::string* text = getAttributeValue(name);
    return text && stringToBool(*text, value);
}

bool UIAttributes::getIntegerAttribute(const std::string& name, int32_t& value) const
{
    const std::string* text = getAttributeValue(name);
    return text && stringToInteger(*text, value);
}

bool UIAttributes::getPointAttribute(const std::string& name, CPoint& value) const
{
    const std::string* text = getAttributeValue(name);
    return text && stringToPoint(*text, value);
}

bool UIAttributes::stringToDouble(const std::string& text, double& value)
{
    const std::string t = trim(text);
    if (t.empty())
    {
        return false;
    }
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // from_chars does not accept a leading plus sign, so it is stepped over: "+1.5" reads as 1.5.
    if (*begin == '+')
    {
        ++begin;
    }
    double v = 0;
    const auto result = std::from_chars(begin, end, v);
    // Refuses leftovers as in "12px", numbers out of range, and the "inf" and "nan" spellings that
    // from_chars would accept.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(v))
    {
        return false;
    }
    value = v;
    return true;
}

bool UIAttributes::stringToBool(const std::string& text, bool& value)
{
    const std::string t = trim(text);
    if (t == "true")
    {
        value = true;
        return true;
    }
    if (t == "false")
    {
        value = false;
        return true;
    }
    return false;
}

bool UIAttributes::stringToInteger(const std::string& text, int32_t& value)
{
    const std::string t = trim(text);
    const char* end = t.data() + t.size();
    int32_t v = 0;
    const auto result = std::from_chars(t.data(), end, v);
    // "1.5" fails here because the scan stops at the point, before the end. A leading plus sign is
    // refused too, unlike in stringToDouble.
    if (t.empty() || result.ec != std::errc() || result.ptr != end)
    {
        return false;
    }
    value = v;
    return true;
}

bool UIAttributes::stringToPoint(const std::string& text, CPoint& value)
{
    // Splits at the first comma, so "1, 2, 3" fails: its second part, "2, 3", is not one number.
    // Blanks around the comma are trimmed by stringToDouble.
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
    {
        return false;
    }
    double x = 0;
    double y = 0;
    if (!stringToDouble(text.substr(0, comma), x) || !stringToDouble(text.substr(comma + 1), y))
    {
        return false;
    }
    value = CPoint(x, y);
    return true;
}

bool UIAttributes::stringToColor(const std::string& text, CColor& value)
{
    const std::string t = trim(text);
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#')
    {
        return false;
    }
    // Alpha starts at 255, so the form without an alpha pair comes out opaque.
    uint8_t channels[4] = {0, 0, 0, 255};
    // Two digits make a channel: 7 characters give three rounds, 9 give four. In "#ff8000" the
    // pairs become 255, 8 * 16 + 0 = 128 and 0.
    for (size_t i = 0; i < (t.size() - 1) / 2; ++i)
    {
        const int hi = hexDigit(t[1 + 2 * i]);
        const int lo = hexDigit(t[2 + 2 * i]);
        if (hi < 0 || lo < 0)
        {
            return false;
        }
        channels[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    value = CColor(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string UIAttributes::doubleToString(double value)
{
    char text[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// Kept apart from the double version because widening 0.1f first would print 0.10000000149011612
// instead of 0.1.
std::string UIAttributes::floatToString(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string UIAttributes::boolToString(bool value)
{
    return value ? "true" : "false";
}

std::string UIAttributes::pointToString(const CPoint& value)
{
    return doubleToString(value.x) + ", " + doubleToString(value.y);
}

// Alpha is written even when opaque, so red gives "#ff0000ff", which stringToColor reads back.
std::string UIAttributes::colorToString(const CColor& value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (uint8_t c : {value.red, value.green, value.blue, value.alpha})
    {
        text += digits[c >> 4];
        text += digits[c & 0xF];
    }
    return text;
}

} // namespace VSTGUI
