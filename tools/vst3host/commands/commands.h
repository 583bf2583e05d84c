// The front end's subcommands. Each lives in its own file and has one row in main.cpp.
#pragma once

#include <string>
#include <vector>

namespace vst3host
{
namespace cli
{

// Exit statuses shared by every subcommand.
enum Status : int
{
    kSuccess = 0,
    kFailure = 1, // the module could not be loaded, or it answered wrongly
    kUsage = 2
};

struct Command
{
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const std::vector<std::string>& arguments);
};

int info(const std::vector<std::string>& arguments);
int snapshot(const std::vector<std::string>& arguments);
int render(const std::vector<std::string>& arguments);
int edit(const std::vector<std::string>& arguments);

} // namespace cli
} // namespace vst3host
