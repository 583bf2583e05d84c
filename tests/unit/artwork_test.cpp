// The committed editor bitmaps: file format, frame layout, and the art lining up with the
// positions where the editor places the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#ifndef VORN_RESOURCE_DIR
// A relative fallback, resolved against the working directory the test is started from. Defining
// the macro in the build overrides it.
#define VORN_RESOURCE_DIR "resource"
#endif

namespace
{

std::string resourcePath(const std::string& file)
{
    return std::string(VORN_RESOURCE_DIR) + "/" + file;
}

// A file that cannot be opened gives an empty vector, not an error, so callers have to check the
// size before indexing.
std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the high byte first: 00 00 02 0A reads as 522. The caller must make
// sure that at + 3 is within the data. The casts come before the shifts because a byte promoted to
// int could overflow when shifted by 24.
uint32_t bigEndian32(const std::vector<unsigned char>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

// Decoded to RGBA whatever the file holds, so every probe reads alike.
struct Image
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // Rows follow each other without padding, four bytes per pixel. There is no range check, so
    // tests assert the image size before they probe.
    const unsigned char* at(int x, int y) const
    {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    int alpha(int x, int y) const { return at(x, y)[3]; }
    // Weighted brightness from 0 to 255. Alpha is ignored, so a transparent pixel still reports
    // whatever colour is stored under it.
    double luminance(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
};

// The final argument 4 makes the decoder deliver RGBA; channels receives the file's own count and
// is not used. If decoding fails, rgba stays empty.
Image load(const std::string& file)
{
    Image img;
    int channels = 0;
    unsigned char* data =
        stbi_load(resourcePath(file).c_str(), &img.width, &img.height, &channels, 4);
    if (data)
    {
        img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
        stbi_image_free(data);
    }
    return img;
}

struct FormatCase
{
    const char* file;
    uint32_t width, height;
    int colourType; // 2 RGB, 6 RGBA
};

class BitmapFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(BitmapFormat, HeaderGivesSizeAndChannelsAndDecodes)
{
    const FormatCase& c = GetParam();
    const auto bytes = readFile(resourcePath(c.file));
    // 33 bytes are the signature (8) plus the whole first chunk: length (4), type (4), data (13)
    // and checksum (4). The fixed offsets below all lie within them.
    ASSERT_GE(bytes.size(), 33u) << c.file << " missing or truncated";
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // The first chunk must be IHDR, 13 bytes long.
    EXPECT_EQ(bigEndian32(bytes, 8), 13u);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // The chunk data starts at byte 16: width at 16, height at 20, bit depth at 24, colour type at
    // 25 and interlace at 28.
    EXPECT_EQ(bigEndian32(bytes, 16), c.width);
    EXPECT_EQ(bigEndian32(bytes, 20), c.height);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], c.colourType) << "colour type";
    EXPECT_EQ(bytes[28], 0) << "interlace";

    // The header alone says nothing about the pixel data, so the file is also decoded and must
    // come out at the same size.
    const Image img = load(c.file);
    EXPECT_EQ(img.width, static_cast<int>(c.width));
    EXPECT_EQ(img.height, static_cast<int>(c.height));
}

// Heights of multi-frame bitmaps are whole multiples of a frame: the knob has 3 frames of 86 rows
// (258), the buttons 2 of 46 (92).
INSTANTIATE_TEST_SUITE_P(Editor, BitmapFormat,
                         ::testing::Values(FormatCase{"background.png", 522, 322, 2},
                                           FormatCase{"fader.png", 31, 35, 6},
                                           FormatCase{"mode_knob.png", 86, 258, 6},
                                           FormatCase{"mute_button.png", 46, 92, 6},
                                           FormatCase{"phase_button.png", 46, 92, 6},
                                           FormatCase{"sawp_button.png", 46, 92, 6}),
                         [](const auto& info)
                         {
                             std::string name = info.param.file;
                             // Test names may not contain a dot, so the extension is cut off:
                             // "mode_knob.png" becomes "mode_knob".
                             return name.substr(0, name.find('.'));
                         });

TEST(BackgroundArt, DarkPartsSitWhereTheControlsAre)
{
    const Image img = load("background.png");
    ASSERT_EQ(img.width, 522);
    struct Probe
    {
        int x, y;
        bool dark;
        const char* what;
    };
    // Single pixels in background coordinates. If a control moves in the editor, its probe has to
    // move with the artwork.
    const Probe probes[] = {
        {6, 160, true, "left side bar"},       {514, 160, true, "right side bar"},
        {63, 208, true, "In 1 fader slot"},    {105, 208, true, "In 2 fader slot"},
        {159, 208, true, "Conv 1 fader slot"}, {201, 208, true, "Conv 2 fader slot"},
        {255, 208, true, "Out 1 fader slot"},  {297, 208, true, "Out 2 fader slot"},
        {84, 208, false, "between In faders"}, {63, 255, false, "below a slot"},
        {60, 283, true, "display strip"},      {470, 296, true, "display strip"},
        {432, 209, true, "knob seat centre"},  {432, 240, true, "knob seat, lower part"},
        {63, 100, false, "under the buttons"}, {180, 140, false, "under the buttons"},
        {390, 45, true, "grille, first hole"}, {474, 45, true, "grille, last hole"},
        {432, 150, false, "plain panel"},      {20, 160, false, "panel by the left bar"},
    };
    // Dark means below 90 and light above 200. The wide gap makes a mid-tone, such as a blurred
    // edge, fail either way instead of passing by chance.
    for (const auto& p : probes)
    {
        const double lum = img.luminance(p.x, p.y);
        if (p.dark)
        {
            EXPECT_LT(lum, 90) << p.what << " at " << p.x << "," << p.y;
        }
        else
        {
            EXPECT_GT(lum, 200) << p.what << " at " << p.x << "," << p.y;
        }
    }
}

TEST(BackgroundArt, ScaleMarksAreElevenAndSevenApart)
{
    const Image img = load("background.png");
    ASSERT_EQ(img.width, 522);
    // Column just outside the In 1 slot, on the marks' inner end, both sides.
    for (int x : {63 - 5, 63 + 5})
    {
        // Collects the dark rows of one column. Comparing the complete list catches a missing or
        // extra mark and also one that is two rows thick. The scan leaves 8 rows of margin beyond
        // the first and last marks.
        std::vector<int> marks;
        for (int y = 165; y < 252; ++y)
        {
            if (img.luminance(x, y) < 160)
            {
                marks.push_back(y);
            }
        }
        std::vector<int> expected;
        for (int i = 0; i <= 10; ++i)
        {
            // Gives 173, 180 and so on up to 243.
            expected.push_back(173 + 7 * i);
        }
        EXPECT_EQ(marks, expected) << "column " << x;
    }
}

TEST(FaderArt, CapIsOpaqueInsideATransparentFrameWithTheLineOnItsTravelRow)
{
    const Image img = load("fader.png");
    ASSERT_EQ(img.width, 31);
    ASSERT_EQ(img.height, 35);
    for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {0, 34}, {30, 34}})
    {
        EXPECT_EQ(img.alpha(x, y), 0) << "corner " << x << "," << y;
    }
    EXPECT_EQ(img.alpha(15, 17), 255);
    EXPECT_EQ(img.alpha(15, 10), 255);

    // The index line is the darkest row of the cap: at the slider's 105 pixel travel its
    // row 14 lands on the top mark (y 173) and the bottom mark (y 243) of the scale.
    int darkest = -1;
    // Above the highest possible luminance, so the first opaque pixel is taken. The strict
    // comparison below then keeps the topmost of equally dark rows, and partly transparent edge
    // pixels are skipped.
    double lowest = 256;
    for (int y = 0; y < img.height; ++y)
    {
        if (img.alpha(15, y) == 255 && img.luminance(15, y) < lowest)
        {
            lowest = img.luminance(15, y);
            darkest = y;
        }
    }
    EXPECT_LT(lowest, 80);
    // 159 is where the bitmap's top row sits at the upper end of travel: 159 + 14 = 173. At the
    // lower end the bitmap has moved by 105 - 35 = 70 rows, so 159 + 70 + 14 = 243. These are the
    // first and last rows of the scale marks tested above.
    EXPECT_EQ(159 + darkest, 173);
    EXPECT_EQ(159 + (105 - img.height) + darkest, 243);
}

class KeyArt : public ::testing::TestWithParam<const char*>
{
};

// Height and width of one key frame. The off frame is stacked on top of the on frame, so frame 1
// starts at row 46.
constexpr int kKeyFrame = 46;

// First row, from the top of a frame, where the key is more than half opaque.
int keyTop(const Image& img, int frame)
{
    // Looks only at the centre column, 23. The result is relative to the frame, which lets the two
    // frames be compared directly; -1 means no key was found.
    for (int y = 0; y < kKeyFrame; ++y)
    {
        if (img.alpha(kKeyFrame / 2, frame * kKeyFrame + y) >= 128)
        {
            return y;
        }
    }
    return -1;
}

// Mean luminance over the middle of the key, symbol included, in that frame's own position.
double keyTone(const Image& img, int frame)
{
    const int top = frame * kKeyFrame + keyTop(img, frame);
    double sum = 0;
    int n = 0;
    // A patch of 20 by 20 pixels measured from the key's own top. Because it moves with the key,
    // both frames are sampled over the same part of the symbol.
    for (int y = top + 8; y < top + 28; ++y)
    {
        for (int x = 13; x < 33; ++x)
        {
            sum += img.luminance(x, y);
            ++n;
        }
    }
    return sum / n;
}

// The pressed look has two parts, a key 4 rows lower and a mean tone more than 20 levels darker.
// The position is checked on the off key first, since both comparisons build on it.
TEST_P(KeyArt, OnFrameIsDarkerAndFourRowsLower)
{
    const Image img = load(GetParam());
    ASSERT_EQ(img.width, 46);
    ASSERT_EQ(img.height, 92);
    const int offTop = keyTop(img, 0);
    const int onTop = keyTop(img, 1);
    ASSERT_GE(offTop, 0);
    EXPECT_LE(offTop, 4) << "raised key stands at the top of its frame";
    EXPECT_EQ(onTop - offTop, 4);
    EXPECT_LT(keyTone(img, 1), keyTone(img, 0) - 20);
    EXPECT_EQ(img.alpha(kKeyFrame / 2, kKeyFrame + 24), 255) << "on key is solid";
    // Corners stay clear so neighbouring keys can overlap.
    EXPECT_EQ(img.alpha(0, 0), 0);
    EXPECT_EQ(img.alpha(45, 45 + kKeyFrame), 0);
}

INSTANTIATE_TEST_SUITE_P(Editor, KeyArt,
                         ::testing::Values("mute_button.png", "phase_button.png",
                                           "sawp_button.png"),
                         [](const auto& info)
                         {
                             std::string name = info.param;
                             // Keeps the part before the first underscore: "mute_button.png"
                             // becomes "mute".
                             return name.substr(0, name.find('_'));
                         });

TEST(KnobArt, PointerDotTurnsFromLowerLeftThroughLeftToUpperLeft)
{
    const Image img = load("mode_knob.png");
    ASSERT_EQ(img.width, 86);
    ASSERT_EQ(img.height, 258);
    // Screen angles, y downwards: 145 degrees is 35 degrees below the horizontal.
    const double expected[3] = {145, 180, 215};
    const double pi = std::acos(-1.0);
    for (int frame = 0; frame < 3; ++frame)
    {
        const int top = frame * 86;
        // The knob's centre is the mean position of its fully opaque pixels; soft, partly
        // transparent pixels do not pull it aside.
        double bodyX = 0, bodyY = 0;
        int body = 0;
        for (int y = 0; y < 86; ++y)
        {
            for (int x = 0; x < 86; ++x)
            {
                if (img.alpha(x, top + y) == 255)
                {
                    bodyX += x;
                    bodyY += y;
                    ++body;
                }
            }
        }
        // Confirms that a plausible knob was found and also keeps the divisions below from
        // dividing by zero.
        ASSERT_GT(body, 2000) << "frame " << frame + 1;
        bodyX /= body;
        bodyY /= body;

        // The dot is the dark spot on the face, inside the skirt's shaded flutes.
        double dotX = 0, dotY = 0;
        int dot = 0;
        for (int y = 0; y < 86; ++y)
        {
            for (int x = 0; x < 86; ++x)
            {
                // Only dark pixels within 21 of the measured centre count, and their mean position
                // is the dot.
                if (std::hypot(x - bodyX, y - bodyY) < 21 && img.luminance(x, top + y) < 80)
                {
                    dotX += x;
                    dotY += y;
                    ++dot;
                }
            }
        }
        ASSERT_GT(dot, 5) << "frame " << frame + 1;
        dotX /= dot;
        dotY /= dot;
        // The knob sits over its seat, whose centre is 36 rows below the frame's top.
        EXPECT_NEAR(bodyX, 43, 1.5) << "frame " << frame + 1;
        EXPECT_NEAR(bodyY, 36, 1.5) << "frame " << frame + 1;

        // atan2 gives -180 to 180, so a dot at upper left comes out near -145 and becomes 215. The
        // shift also helps the middle frame: a dot slightly above the horizontal gives 179 below
        // zero, which turns into 181 and stays close to 180.
        double angle = std::atan2(dotY - bodyY, dotX - bodyX) * 180 / pi;
        if (angle < 0)
        {
            angle += 360;
        }
        EXPECT_NEAR(angle, expected[frame], 8) << "frame " << frame + 1;
        // Close to the centre, the angle would hang on a pixel or less and mean little.
        EXPECT_GT(std::hypot(dotX - bodyX, dotY - bodyY), 8) << "dot off the centre";
    }
}

} // namespace
