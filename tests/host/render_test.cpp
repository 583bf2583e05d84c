// vst3host render against the built bundle, run as a person runs it: the audio it writes, the
// indicators it prints, states in and out, and the refusals that leave no output behind.
#include "host/wavfile.h"
#include "hosttest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace hosttest
{
namespace
{

using vst3host::Audio;

// The status is the exit code, or -1 when the pipe could not be opened or the shell did not exit
// normally. A test for a non-zero status therefore counts those cases as refusals too, which is
// why the refusal test also looks for the message.
struct Outcome
{
    int status;
    std::string output; // stdout and stderr
};

// Each test works in a fresh temporary folder, so file names can repeat between tests and counting
// the files shows what a run left behind.
class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/vorn-render-XXXXXX";
        // A failure here skips the test body, but TearDown still runs. With dir still empty,
        // opendir fails and files() gives an empty list.
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
    }

    void TearDown() override
    {
        // rmdir removes only an empty folder, so the files go first. files() returns a finished
        // list, so nothing is deleted while the folder is being read.
        for (const std::string& name : files())
        {
            std::remove(path(name).c_str());
        }
        rmdir(dir.c_str());
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Gives bare names in no particular order, and an empty list when the folder cannot be opened.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (DIR* folder = opendir(dir.c_str()))
        {
            while (dirent* entry = readdir(folder))
            {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                {
                    names.push_back(entry->d_name);
                }
            }
            closedir(folder);
        }
        return names;
    }

    // Runs the program through the shell, which splits the arguments, so the caller must quote
    // paths and names with spaces. The redirection merges both streams, letting tests search
    // messages and indicators in one string.
    Outcome render(const std::string& arguments) const
    {
        const std::string command = std::string("'") + VST3HOST_PROGRAM + "' render '" +
                                    bundlePath() + "' " + arguments + " 2>&1";
        Outcome run{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
        {
            return run;
        }
        char buffer[512];
        size_t got;
        // The buffer has no terminating zero, so the count is passed to append. Reading to the end
        // before pclose lets the program finish writing, however long its output is.
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        {
            run.output.append(buffer, got);
        }
        const int status = pclose(pipe);
        // pclose returns a wait status and not the exit code: on Linux, exit code 3 arrives as
        // 768. A pclose that fails with -1 also ends up as -1 here.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Replaces an existing file of the same name, which the loops over formats rely on. The ASSERT
    // leaves only this helper; the calling test goes on.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        FILE* file = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure the caller still gets the Audio, possibly empty.
    Audio read(const std::string& name) const
    {
        std::vector<uint8_t> bytes;
        std::string error;
        Audio audio;
        EXPECT_TRUE(vst3host::readFile(path(name), bytes, error)) << error;
        EXPECT_TRUE(vst3host::decodeWav(bytes, audio, error)) << error;
        return audio;
    }

    std::string dir;
};

// Low byte first, as WAV files need: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A stereo PCM or float file of `frames` frames, sample values from `value`.
std::vector<uint8_t> wav(int bits, bool isFloat, bool extensible, int channels, size_t frames,
                         double (*value)(size_t frame, int channel))
{
    // The samples are built before the header because the header holds their length. They are
    // interleaved: all channels of frame 0, then those of frame 1.
    std::vector<uint8_t> data;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        for (int c = 0; c < channels; ++c)
        {
            const double v = value(frame, c);
            if (isFloat)
            {
                const float f = float(v);
                uint32_t b;
                // Copies the bit pattern instead of converting the number: 1.0 becomes 0x3F800000,
                // written as 00 00 80 3F.
                std::memcpy(&b, &f, 4);
                put32(data, b);
            }
            else
            {
                // At 16 bits, -0.5 becomes -16384, which is 0xC000 and is written as 00 C0. A
                // value of 1.0 would not fit, so the value function has to stay below it. The
                // 8-bit file exists only to be refused, so its sample values don't matter.
                const int32_t scaled = int32_t(v * (bits == 16 ? 32768.0 : 8388608.0));
                for (int i = 0; i < bits / 8; ++i)
                {
                    data.push_back(uint8_t(uint32_t(scaled) >> (8 * i)));
                }
            }
        }
    }
    const uint16_t code = isFloat ? 3 : 1;
    std::vector<uint8_t> format;
    // 0xFFFE marks the extensible form, in which the real format code moves to the extension
    // written below.
    put16(format, extensible ? 0xFFFE : code);
    put16(format, uint32_t(channels));
    put32(format, 48000);
    // Bytes per second, then bytes per frame. For 16-bit stereo these are 192000 and 4.
    put32(format, 48000u * uint32_t(channels * bits / 8));
    put16(format, uint32_t(channels * bits / 8));
    put16(format, uint32_t(bits));
    if (extensible)
    {
        // The 22 is the number of extension bytes that follow: 2 for the valid bits, 4 for the
        // channel mask, 2 for the format code and 14 for the rest of the identifier. Changing any
        // of these fields means changing it too.
        put16(format, 22);
        put16(format, uint32_t(bits));
        put32(format, 3);
        put16(format, code);
        const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        format.insert(format.end(), tail, tail + 14);
    }
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    // Counts everything after this field: the WAVE tag, then both chunks with their 8-byte
    // headers. For 100 frames of plain 16-bit stereo that is 4 + 8 + 16 + 8 + 400 = 436. The
    // formats used here give an even data length, so no padding byte is needed.
    put32(file, uint32_t(4 + 8 + format.size() + 8 + data.size()));
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(file, uint32_t(format.size()));
    file.insert(file.end(), format.begin(), format.end());
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    put32(file, uint32_t(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Values a 16-bit file holds exactly, so sums and halves stay exact too.
double steps(size_t frame, int channel)
{
    // The cast to int must come before the subtraction, which would wrap around in size_t. Frame 0
    // gives -0.5 on the left and 0.25 on the right, and the pattern repeats every 64 frames.
    return (int(frame % 64) - 32) / 64.0 * (channel == 0 ? 1.0 : -0.5);
}

// Encoder output of the input, as the formulas give it for unit gains.
void expectEncoded(const Audio& input, const Audio& output)
{
    // The lengths and the channel count are checked first because the loop indexes by them.
    // Equality is exact: frame 0 of steps, -0.5 and 0.25, must give -0.125 and -0.375. The first
    // wrong frame ends the check, so one fault doesn't print a line per frame.
    ASSERT_EQ(input.frames(), output.frames());
    ASSERT_EQ(2u, output.channels.size());
    for (size_t k = 0; k < input.frames(); ++k)
    {
        const float l = float(input.channels[0][k]);
        const float r = float(input.channels[1][k]);
        ASSERT_EQ((l + r) * 0.5f, float(output.channels[0][k])) << "frame " << k;
        ASSERT_EQ((l - r) * 0.5f, float(output.channels[1][k])) << "frame " << k;
    }
}

TEST_F(RenderTest, EncodesAtAnyBlockSizeAndSampleSize)
{
    write("in.wav", wav(16, false, false, 2, 1500, steps));
    const Audio input = read("in.wav");
    // 1500 frames is not a multiple of 7, 33 or 4096, so those runs end in a short block: 1500 = 7
    // * 214 + 2. The result must not depend on how the frames are divided.
    for (const char* options :
         {"", "--block 1", "--block 7", "--block 4096", "--double", "--double --block 33"})
    {
        SCOPED_TRACE(options);
        const Outcome run =
            render("'" + path("in.wav") + "' '" + path("out.wav") + "' --set 101=0 " + options);
        ASSERT_EQ(0, run.status) << run.output;
        const Audio output = read("out.wav");
        // The output is 32-bit float even though the input is 16-bit PCM, and also when processing
        // in doubles. The rate must be the one in the input's header.
        EXPECT_TRUE(output.floatingPoint);
        EXPECT_EQ(32, output.bitsPerSample);
        EXPECT_EQ(48000.0, output.sampleRate);
        expectEncoded(input, output);
        // The indicators the processor reported, with the controller's texts.
        EXPECT_NE(std::string::npos, run.output.find("202 \"Mode Mix3 L\": 0.5 \"M\""))
            << run.output;
        EXPECT_NE(std::string::npos, run.output.find("205 \"Mode Mix2 R\": 1 \"off\""))
            << run.output;
    }
}

TEST_F(RenderTest, ReadsEveryInputFormat)
{
    struct Case
    {
        const char* label;
        int bits;
        bool isFloat;
        bool extensible;
    } cases[] = {
        {"24-bit PCM", 24, false, false},           {"32-bit float", 32, true, false},
        {"extensible 16-bit PCM", 16, false, true}, {"extensible 24-bit PCM", 24, false, true},
        {"extensible float", 32, true, true},
    };
    // 100 frames cover the 64-frame pattern in full. Both files are overwritten for each case, and
    // the status check stops the test before an older out.wav could be compared.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        write("in.wav", wav(c.bits, c.isFloat, c.extensible, 2, 100, steps));
        const Outcome run =
            render("'" + path("in.wav") + "' '" + path("out.wav") + "' --set 101=0");
        ASSERT_EQ(0, run.status) << run.output;
        expectEncoded(read("in.wav"), read("out.wav"));
    }
}

TEST_F(RenderTest, StatesAndProgramsGoWhereAHostSendsThem)
{
    write("in.wav", wav(16, false, false, 2, 256, steps));
    // A program sets the mode through the controller; the processor hears of it as changes.
    Outcome run = render("'" + path("in.wav") + "' '" + path("enc.wav") +
                         "' --program 'MS Encoder' --save-state '" + path("state.bin") + "'");
    ASSERT_EQ(0, run.status) << run.output;
    expectEncoded(read("in.wav"), read("enc.wav"));

    std::vector<uint8_t> state;
    std::string error;
    ASSERT_TRUE(vst3host::readFile(path("state.bin"), state, error)) << error;
    // An ASSERT, because the bytes at 4 and 92 are read next and must lie inside the vector.
    ASSERT_EQ(96u, state.size());
    EXPECT_EQ(0, state[4]);  // Encoder
    EXPECT_EQ(2, state[92]); // program 2

    // The saved state alone restores the mode; no value arrives, so no indicator is reported.
    run = render("'" + path("in.wav") + "' '" + path("again.wav") + "' --state '" +
                 path("state.bin") + "'");
    ASSERT_EQ(0, run.status) << run.output;
    expectEncoded(read("in.wav"), read("again.wav"));
    EXPECT_NE(std::string::npos, run.output.find("indicators: none reported")) << run.output;
}

// Refusals: a clear message, a non-zero status and no output file, complete or partial.
TEST_F(RenderTest, RefusalsLeaveNoOutput)
{
    std::vector<uint8_t> truncated = wav(16, false, false, 2, 100, steps);
    // Cuts the 444-byte file to 434 bytes. The header still announces 400 bytes of samples, but
    // only 390 are there.
    truncated.resize(truncated.size() - 10);
    std::vector<uint8_t> shortState(50, 0);
    // A valid input, so that in the rows using it only the option or the output path can cause the
    // refusal.
    write("good.wav", wav(16, false, false, 2, 100, steps));
    write("mono.wav", wav(16, false, false, 1, 100, steps));
    write("eight.wav", wav(8, false, false, 2, 100, steps));
    write("truncated.wav", truncated);
    write("text.wav", {'h', 'e', 'l', 'l', 'o'});
    write("short.bin", shortState);
    // Each row has a command line and a part of the message it must produce. Matching the text
    // shows that the run was refused for the intended reason.
    struct Case
    {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"missing.wav out.wav", "cannot open"},
        {"mono.wav out.wav", "stereo is needed"},
        {"eight.wav out.wav", "not supported"},
        {"truncated.wav out.wav", "runs past the end"},
        {"text.wav out.wav", "not a RIFF WAVE file"},
        {"good.wav out.wav --state short.bin", "no saved state"},
        {"good.wav out.wav --state missing.bin", "cannot open"},
        {"good.wav out.wav --program 'No such program'", "No such program"},
        {"good.wav out.wav --set 101=2", "--set takes"},
        {"good.wav out.wav --block 0", "--block takes"},
        {"good.wav missing-folder/out.wav", "cannot create"},
    };
    // Counted after all the inputs are written, so any increase comes from a run.
    const size_t before = files().size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const std::string arguments = c.arguments;
        std::string resolved;
        // File names are relative to the test's folder.
        size_t at = 0;
        // Splits at spaces and joins the words again with single spaces, so a quoted name such as
        // 'No such program' survives being cut into pieces. For the last word, end is the full
        // length and at moves past it, which ends the loop.
        while (at < arguments.size())
        {
            size_t end = arguments.find(' ', at);
            end = end == std::string::npos ? arguments.size() : end;
            const std::string word = arguments.substr(at, end - at);
            // A word counts as a file if it contains .wav or .bin. That includes
            // missing-folder/out.wav, which is placed under the test's folder like the rest.
            const bool isFile =
                word.find(".wav") != std::string::npos || word.find(".bin") != std::string::npos;
            resolved += (resolved.empty() ? "" : " ") + (isFile ? "'" + path(word) + "'" : word);
            at = end + 1;
        }
        const Outcome run = render(resolved);
        EXPECT_NE(0, run.status);
        EXPECT_NE(std::string::npos, run.output.find(c.says)) << run.output;
        // Comparing counts also catches a partial file under another name. The count is not taken
        // again between rows, so a file left by one row makes the later rows fail as well.
        EXPECT_EQ(before, files().size()) << "a file was left behind";
    }
}

} // namespace
} // namespace hosttest
