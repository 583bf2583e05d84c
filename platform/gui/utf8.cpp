/*
 * Converts between UTF-8, UTF-16 and UTF-32 by way of code points. utf8ToUtf32() does the strict
 * decoding and utf8ToUtf16() builds on it; in the other direction both encoders share
 * appendUtf8(). Bad input is replaced at the point where it is found, and conversion then goes on.
 */
#include "utf8.h"

namespace VSTGUI
{

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form. This check is also what
    // handles unpaired surrogates from utf16ToUtf8().
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        c = kReplacement;
    }
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // U+20AC takes this branch and becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

std::u32string utf8ToUtf32(const std::string& text)
{
    std::u32string out;
    size_t i = 0;
    while (i < text.size())
    {
        const auto b = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes the lead byte promises. A stray continuation byte (0x80 to
        // 0xBF) or 0xF8 and above gives -1.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0)
        {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j)
        {
            if (i + j >= text.size() || (static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
            {
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        if (j <= static_cast<size_t>(extra))
        {
            out += kReplacement;
            // Skips the lead and the good continuation bytes but not the byte that broke the
            // sequence, which may start a character. E2 82 41 gives U+FFFD and then "A".
            i += j;
            continue;
        }
        static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The minimum for each length rejects overlong forms: C0 80 decodes to 0, below 0x80, and
        // becomes one U+FFFD for the whole sequence.
        if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            c = kReplacement;
        }
        out += c;
        i += j;
    }
    return out;
}

std::string utf32ToUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text)
    {
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    for (char32_t c : utf8ToUtf32(text))
    {
        if (c >= 0x10000)
        {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten bits DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        else
        {
            // The cast loses nothing and cannot yield a lone surrogate, as utf8ToUtf32() has
            // already replaced those.
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // Joins a high surrogate only with a low one directly after it; otherwise the unit goes on
        // alone and becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace VSTGUI
