#include "xserver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace x11test
{

namespace
{

pid_t server = -1;
std::string name;
std::string error;
bool tried = false;

constexpr int kStartTimeoutMs = 20000;

void stop()
{
    if (server > 0)
    {
        kill(server, SIGTERM);
        int status = 0;
        waitpid(server, &status, 0);
        server = -1;
    }
}

// Xvfb picks the first free display itself and writes its number to the descriptor once it
// accepts connections: no race with other test programs starting their own.
void start()
{
    int ready[2];
    if (pipe(ready) != 0)
    {
        error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t child = fork();
    if (child < 0)
    {
        error = std::string("fork: ") + std::strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return;
    }
    if (child == 0)
    {
        close(ready[0]);
        // The server goes with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        // -noreset: when a test's last connection closes, the next test must not find the
        // server in the middle of a reset, refusing connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    server = child;
    std::string number;
    pollfd fd = {ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&fd, 1, kStartTimeoutMs) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
    {
        number += c;
    }
    close(ready[0]);
    if (number.empty())
    {
        error = "Xvfb did not start (is the xvfb package installed?)";
        stop();
        return;
    }
    name = ":" + number;
    setenv("DISPLAY", name.c_str(), 1);
}

class ServerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { stop(); }
};

[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

const std::string& display()
{
    if (!tried)
    {
        tried = true;
        start();
    }
    return name;
}

const std::string& startError()
{
    return error;
}

} // namespace x11test
