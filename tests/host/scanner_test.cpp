// A real host's scanner must list the bundle: it writes a cache record only for a module it
// accepted, with what it read through the factory and the buses.
#include "hosttest.h"

#include "host/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hosttest
{
namespace
{

namespace fs = std::filesystem;

// Runs `argv` with `overrides` added to the environment and its output in `log`. The exit
// status, or -1 when it could not be started or did not finish within the limit; once `done`
// holds, it gets two more seconds.
int run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& overrides,
        const std::string& log, int limitSeconds, const std::function<bool()>& done)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        if (overrides.count(text.substr(0, text.find('='))) == 0)
        {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : overrides)
    {
        environment.push_back(name + "=" + value);
    }
    std::vector<char*> args;
    for (const auto& arg : argv)
    {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : environment)
    {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        return -1;
    }
    int ticks = limitSeconds * 10;
    bool finished = false;
    for (int tick = 0; tick < ticks; ++tick)
    {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
        {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (!finished && done())
        {
            finished = true;
            ticks = std::min(ticks, tick + 20);
        }
        usleep(100 * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of every cache record in `folder`.
std::string cacheRecords(const fs::path& folder)
{
    std::string records;
    std::error_code error;
    for (const auto& file : fs::directory_iterator(folder, error))
    {
        if (file.path().extension() == ".v3i")
        {
            records += readFile(file.path());
        }
    }
    return records;
}

// The attributes of each <VST3Info ...> element.
std::vector<std::map<std::string, std::string>> classEntries(const std::string& cache)
{
    std::vector<std::map<std::string, std::string>> entries;
    const std::regex element("<VST3Info\\s([^>]*)>");
    const std::regex attribute("([A-Za-z_-]+)=\"([^\"]*)\"");
    for (std::sregex_iterator e(cache.begin(), cache.end(), element), end; e != end; ++e)
    {
        const std::string attributes = (*e)[1];
        std::map<std::string, std::string> entry;
        for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a)
        {
            entry[(*a)[1]] = (*a)[2];
        }
        entries.push_back(entry);
    }
    return entries;
}

TEST(Scanner, ListsTheProcessorWithItsCategoryAndChannels)
{
    const std::string scanner = ARDOUR_VST3_SCANNER;
    if (access(scanner.c_str(), X_OK) != 0)
    {
        GTEST_SKIP() << "no VST 3 scanner at " << scanner << " (Debian package ardour)";
    }
    char pattern[] = "/tmp/vst3host-scan-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path home = pattern;
    struct Cleanup
    {
        fs::path folder;
        ~Cleanup() { fs::remove_all(folder); }
    } cleanup{home};
    const fs::path cache = home / "cache";
    const std::string log = (home / "scanner.log").string();

    std::map<std::string, std::string> environment = {
        {"HOME", home.string()},
        {"XDG_CACHE_HOME", cache.string()},
        {"LD_LIBRARY_PATH", fs::path(scanner).parent_path().string()},
    };
    int limitSeconds = 60;
    const std::string preload = HOST_SANITIZER_PRELOAD;
    if (!preload.empty())
    {
        // An instrumented module loads only into a process whose first library is the runtime.
        // So preloaded, the scanner writes its record but may not exit.
        environment["LD_PRELOAD"] = preload;
        environment["ASAN_OPTIONS"] = "detect_leaks=0";
        limitSeconds = 20;
    }
    const int status = run({scanner, "-f", "-v", bundlePath()}, environment, log, limitSeconds,
                           [&cache] { return !cacheRecords(cache / "ardour7" / "vst").empty(); });
    // The scanner exits 0 even when it rejects the module: only its cache record tells.
    const std::string output = "exit status " + std::to_string(status) + "\n" + readFile(log);

    const std::string records = cacheRecords(cache / "ardour7" / "vst");
    ASSERT_FALSE(records.empty()) << "the scanner wrote no cache record; it said:\n" << output;

    const auto entries = classEntries(records);
    const std::map<std::string, std::string>* processor = nullptr;
    for (const auto& entry : entries)
    {
        if (entry.count("name") && entry.at("name") == "VORN")
        {
            processor = &entry;
        }
    }
    ASSERT_NE(nullptr, processor) << "no class named VORN in:\n" << records;
    const std::map<std::string, std::string> expected = {
        {"uid", vst3host::uidHex(cid(processorCid))},
        {"category", "Fx|Spatial"},
        {"n_inputs", "2"},
        {"n_outputs", "2"},
        {"n_aux_inputs", "0"},
        {"n_aux_outputs", "0"},
    };
    for (const auto& [name, value] : expected)
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(1u, processor->count(name)) << records;
        EXPECT_EQ(value, processor->at(name));
    }
    EXPECT_EQ(1u, entries.size()) << "the scanner listed more than the processor";
}

} // namespace
} // namespace hosttest
