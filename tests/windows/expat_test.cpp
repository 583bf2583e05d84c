// The expat built for Windows from Debian's sources: parses as the Linux library does, and keeps
// its guard against entity expansion bombs (which needs DTD support compiled in).
#include <expat.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Parse
{
    XML_Error error = XML_ERROR_NONE;
    std::string text; // character data, UTF-8
    int elements = 0;
};

Parse parse(const std::string& document, const char* encoding = nullptr)
{
    Parse result;
    XML_Parser parser = XML_ParserCreate(encoding);
    XML_SetUserData(parser, &result);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char*, const XML_Char**)
                               { ++static_cast<Parse*>(data)->elements; });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length)
                                { static_cast<Parse*>(data)->text.append(s, length); });
    if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) ==
        XML_STATUS_ERROR)
    {
        result.error = XML_GetErrorCode(parser);
    }
    XML_ParserFree(parser);
    return result;
}

// Ten to the seventh "lol"s from half a kilobyte: past the guard's 8 MiB threshold, yet small
// enough to expand in full when the guard is missing.
std::string billionLaughs()
{
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 7; ++i)
    {
        doc += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
        {
            doc += "&lol" + std::to_string(i - 1) + ";";
        }
        doc += "\">\n";
    }
    return doc + "]>\n<lolz>&lol7;</lolz>";
}

TEST(Expat, ParsesAndRefusesLikeTheLinuxLibrary)
{
    const struct
    {
        const char* label;
        std::string document;
        const char* encoding;
        XML_Error error;
        const char* text;
        int elements;
    } cases[] = {
        {"nesting", "<a><b>x</b><b>y</b></a>", nullptr, XML_ERROR_NONE, "xy", 3},
        {"entities", "<a>&lt;&amp;&#x4D;</a>", nullptr, XML_ERROR_NONE, "<&M", 1},
        {"Latin-1 input", "<a>\xE9</a>", "ISO-8859-1", XML_ERROR_NONE, "\xC3\xA9", 1},
        {"mismatched tag", "<a><b></a>", nullptr, XML_ERROR_TAG_MISMATCH, "", 2},
        {"duplicate attribute", "<a x='1' x='2'/>", nullptr, XML_ERROR_DUPLICATE_ATTRIBUTE, "", 0},
        {"billion laughs", billionLaughs(), nullptr, XML_ERROR_AMPLIFICATION_LIMIT_BREACH, "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const Parse result = parse(c.document, c.encoding);
        EXPECT_EQ(c.error, result.error) << XML_ErrorString(result.error);
        if (c.error == XML_ERROR_NONE)
        {
            EXPECT_EQ(c.text, result.text);
            EXPECT_EQ(c.elements, result.elements);
        }
    }
}

} // namespace
