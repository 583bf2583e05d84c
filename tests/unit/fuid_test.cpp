/*
 * Checks that class and interface ids have the byte order a host on the current platform expects.
 * For the class ids, the expected bytes come from four 32-bit words without help from FUID: in the
 * COM layout on Windows, high byte first elsewhere. The same words must come back from to4Int and
 * match the registry text. Interface ids are compared with byte arrays written out per platform.
 */
#include "base/fuid.h"
#include "vornids.h"
#include "vst/ipluginbase.h"
#include "vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;

namespace
{
// Independent layouts of four words, as hosts compute them.
void comLayout(const uint32 w[4], unsigned char out[16])
{
    // Word 0 goes low byte first, word 1 as two 16-bit halves, each low byte first, and words 2
    // and 3 high byte first. As word 1, 0xF213486F becomes 13 F2 6F 48.
    const unsigned char bytes[16] = {
        static_cast<unsigned char>(w[0]),       static_cast<unsigned char>(w[0] >> 8),
        static_cast<unsigned char>(w[0] >> 16), static_cast<unsigned char>(w[0] >> 24),
        static_cast<unsigned char>(w[1] >> 16), static_cast<unsigned char>(w[1] >> 24),
        static_cast<unsigned char>(w[1]),       static_cast<unsigned char>(w[1] >> 8),
        static_cast<unsigned char>(w[2] >> 24), static_cast<unsigned char>(w[2] >> 16),
        static_cast<unsigned char>(w[2] >> 8),  static_cast<unsigned char>(w[2]),
        static_cast<unsigned char>(w[3] >> 24), static_cast<unsigned char>(w[3] >> 16),
        static_cast<unsigned char>(w[3] >> 8),  static_cast<unsigned char>(w[3])};
    std::memcpy(out, bytes, 16);
}

// Stores each word high byte first: 0xC74D52F0 becomes C7 4D 52 F0. The Windows branch does not
// call it, hence maybe_unused.
[[maybe_unused]] void wordLayout(const uint32 w[4], unsigned char out[16]) // Linux only
{
    for (int i = 0; i < 4; ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            out[i * 4 + b] = static_cast<unsigned char>(w[i] >> (24 - 8 * b));
        }
    }
}

struct ClassIdCase
{
    const char* label;
    // A reference, so filling the table does not read the id; a copy could be taken before a
    // global from another source file is initialized.
    const FUID& uid;
    uint32 words[4];
    unsigned char windowsBytes[16];
    const char* guidText;
};

const ClassIdCase classIdCases[] = {
    {"processor",
     Vst::VornProcessorUID,
     {0xC74D52F0, 0xF213486F, 0xBB484B6F, 0x8DDD7B10},
     {0xF0, 0x52, 0x4D, 0xC7, 0x13, 0xF2, 0x6F, 0x48, 0xBB, 0x48, 0x4B, 0x6F, 0x8D, 0xDD, 0x7B,
      0x10},
     "{C74D52F0-F213-486F-BB48-4B6F8DDD7B10}"},
    {"controller",
     Vst::VornControllerUID,
     {0xD54FAF64, 0xEF9A415F, 0xA5EF9632, 0x4774C1C9},
     {0x64, 0xAF, 0x4F, 0xD5, 0x9A, 0xEF, 0x5F, 0x41, 0xA5, 0xEF, 0x96, 0x32, 0x47, 0x74, 0xC1,
      0xC9},
     "{D54FAF64-EF9A-415F-A5EF-96324774C1C9}"},
};
} // namespace

TEST(ClassIds, BothLayoutsFromOneDefinition)
{
    for (const ClassIdCase& c : classIdCases)
    {
        SCOPED_TRACE(c.label);
        unsigned char com[16];
        comLayout(c.words, com);
        // Holds the table's own words and bytes against each other on every platform, before the
        // FUID is involved.
        EXPECT_EQ(0, std::memcmp(com, c.windowsBytes, 16)) << "COM layout of the words";

        unsigned char expected[16];
#if defined(_WIN32)
        std::memcpy(expected, c.windowsBytes, 16);
#else
        wordLayout(c.words, expected);
#endif
        EXPECT_EQ(0, std::memcmp(c.uid.toTUID(), expected, 16));

        uint32 w[4];
        c.uid.to4Int(w[0], w[1], w[2], w[3]);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(c.words[i], w[i]) << "word " << i;
        }
        // Room for 32 hex digits, 4 dashes, 2 braces and the terminator.
        char text[39];
        c.uid.toRegistryString(text);
        EXPECT_STREQ(c.guidText, text);
    }
}

TEST(InterfaceIds, PlatformByteOrder)
{
    // IComponent and IPluginFactory, as a host on this platform computes them.
#if defined(_WIN32)
    const unsigned char component[16] = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                                         0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
    const unsigned char factory[16] = {0x1C, 0x81, 0x4D, 0x7A, 0x11, 0x52, 0x1F, 0x4A,
                                       0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F};
#else
    const unsigned char component[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                         0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
    const unsigned char factory[16] = {0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F,
                                       0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F};
#endif
    // The first two words are zero and the last two are stored alike in both layouts, so one array
    // serves every platform.
    const unsigned char unknown[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    EXPECT_EQ(0, std::memcmp(Vst::IComponent::iid, component, 16));
    EXPECT_EQ(0, std::memcmp(IPluginFactory::iid, factory, 16));
    EXPECT_EQ(0, std::memcmp(FUnknown::iid, unknown, 16));
}
