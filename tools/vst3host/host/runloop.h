// The host's run loop for editors on Linux: descriptors watched with poll and timers by their
// interval, all called on the thread that runs the loop. Like the hosts that hold no reference to
// the handlers, it keeps bare pointers: a plug-in that frees a handler before unregistering it
// is caught by the sanitizers.
#pragma once

#include "host/hostobject.h"
#include "vst/iplugview.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace vst3host
{

class RunLoop final : public HostObject<RunLoop, Linux::IRunLoop>
{
public:
    using Clock = std::chrono::steady_clock;

    // kInvalidArgument for a null handler, a negative descriptor or a zero interval.
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler,
                                            Linux::FileDescriptor fd) override;
    // Every descriptor of the handler; kResultFalse when it has none.
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override;
    // A handler registered again keeps one timer, at the new interval.
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler,
                                     Linux::TimerInterval milliseconds) override;
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override;

    // Waits at most `timeoutMs` (or until the next timer) for a descriptor, then calls the ready
    // descriptors' handlers and the due timers once each.
    void runOnce(int timeoutMs);
    // Until quit() or the time has passed.
    void runFor(std::chrono::milliseconds time);
    // Until quit().
    void run();
    void quit() { quitting = true; }

    // Also reports descriptors that are only writable, as hosts that poll for readable or
    // writable from an idle callback do: an X connection is then reported nearly always.
    void setReportWritable(bool state) { reportWritable = state; }

    size_t eventHandlerCount() const { return descriptors.size(); }
    size_t timerCount() const { return timers.size(); }
    uint64_t descriptorCalls() const { return fdCalls; }
    uint64_t timerCalls() const { return timerCallCount; }

private:
    struct Descriptor
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };
    struct Timer
    {
        Linux::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point due;
    };

    bool registered(const Descriptor& descriptor) const;
    Timer* findTimer(Linux::ITimerHandler* handler);

    std::vector<Descriptor> descriptors;
    std::vector<Timer> timers;
    bool reportWritable = false;
    bool quitting = false;
    uint64_t fdCalls = 0;
    uint64_t timerCallCount = 0;
};

} // namespace vst3host
