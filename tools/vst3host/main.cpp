// vst3host: use a VST 3 module from the command line, without a DAW.
#include "commands/commands.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{

using namespace vst3host::cli;

// Drives both dispatch and help: main compares the first field with the command word, and usage
// prints the entries in this order. A new command needs only an entry here.
const Command commands[] = {
    {"info", "BUNDLE",
     "print the factory, every class record, the audio component's buses and the controller's "
     "parameters, units and program lists",
     info},
    {"snapshot", "BUNDLE OUT.png [--set ID=VALUE ...] [--program NAME] [--state FILE]",
     "draw the editor with the given state, program and normalised values into a PNG", snapshot},
    {"render",
     "BUNDLE IN.wav OUT.wav [--set ID=VALUE ...] [--program NAME] [--block N] [--double] "
     "[--state FILE] [--save-state FILE]",
     "run a stereo WAV file through the processor block by block into a 32-bit float WAV", render},
    {"edit", "BUNDLE [--seconds N] [--no-run-loop]",
     "open the editor in a window on the X display and print the edits it makes", edit},
};

// The caller picks the stream: stdout when help was asked for, stderr when the command line was
// wrong.
void usage(FILE* out)
{
    std::fprintf(out, "usage: vst3host COMMAND ARGUMENTS\n\ncommands:\n");
    for (const auto& command : commands)
    {
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.arguments, command.summary);
    }
    std::fprintf(out, "\nBUNDLE is a .vst3 folder or the module's .so file.\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        usage(stderr);
        return kUsage;
    }
    const char* name = argv[1];
    // Tested before the table, so an entry named "help" would never be reached.
    if (std::strcmp(name, "help") == 0 || std::strcmp(name, "--help") == 0 ||
        std::strcmp(name, "-h") == 0)
    {
        usage(stdout);
        return kSuccess;
    }
    for (const auto& command : commands)
    {
        if (std::strcmp(name, command.name) == 0)
        {
            // The program name and command word are dropped. With `vst3host info` alone, both
            // pointers are argv + 2 and the command gets an empty list, so checking for missing
            // arguments is left to it. Its result becomes the exit status.
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "vst3host: unknown command '%s'\n\n", name);
    usage(stderr);
    return kUsage;
}
