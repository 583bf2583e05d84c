/*
 * Keeps descriptor and timer registrations and serves them in rounds. runOnce() is one round: it
 * shortens the wait to the nearest timer, polls, calls the handlers of ready descriptors and then
 * those of due timers. runFor() and run() repeat rounds until quit() or the end time. Handlers may
 * change the registrations while being called, so a round works from copies and checks them
 * against the live lists.
 */
#include "host/runloop.h"

#include <poll.h>

#include <algorithm>

namespace vst3host
{

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler,
                                                 Linux::FileDescriptor fd)
{
    if (!handler || fd < 0)
    {
        return kInvalidArgument;
    }
    // Only the exact pair is a duplicate; one handler may watch several descriptors.
    if (registered({handler, fd}))
    {
        return kResultFalse;
    }
    descriptors.push_back({handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    const auto before = descriptors.size();
    descriptors.erase(std::remove_if(descriptors.begin(), descriptors.end(),
                                     [handler](const Descriptor& d)
                                     { return d.handler == handler; }),
                      descriptors.end());
    return descriptors.size() < before ? kResultOk : kResultFalse;
}

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler,
                                          Linux::TimerInterval milliseconds)
{
    if (!handler || milliseconds == 0)
    {
        return kInvalidArgument;
    }
    const Clock::duration interval = std::chrono::milliseconds(milliseconds);
    // Registering again also restarts the wait: the next call is a full new interval from now.
    if (Timer* timer = findTimer(handler))
    {
        timer->interval = interval;
        timer->due = Clock::now() + interval;
        return kResultOk;
    }
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    const auto before = timers.size();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [handler](const Timer& t) { return t.handler == handler; }),
                 timers.end());
    return timers.size() < before ? kResultOk : kResultFalse;
}

bool RunLoop::registered(const Descriptor& descriptor) const
{
    // Both parts must match, so a handler that has moved to another descriptor during the round is
    // not called for the old one.
    return std::any_of(descriptors.begin(), descriptors.end(),
                       [&descriptor](const Descriptor& d)
                       { return d.handler == descriptor.handler && d.fd == descriptor.fd; });
}

RunLoop::Timer* RunLoop::findTimer(Linux::ITimerHandler* handler)
{
    for (Timer& timer : timers)
    {
        if (timer.handler == handler)
        {
            return &timer;
        }
    }
    return nullptr;
}

void RunLoop::runOnce(int timeoutMs)
{
    const Clock::time_point start = Clock::now();
    for (const Timer& timer : timers)
    {
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - start).count();
        // Takes the shortest wait: a timeout of 1000 with timers due in 16 and 40 ms gives 16. An
        // overdue timer has a negative wait, which is raised to 0 because poll takes a negative
        // timeout as endless.
        timeoutMs = static_cast<int>(std::max<long long>(0, std::min<long long>(timeoutMs, wait)));
    }

    // Handlers may unregister themselves or others from inside a call: each one is looked up
    // again before it is called.
    const std::vector<Descriptor> watched = descriptors;
    // Built in the same order as `watched`, so one index serves both.
    std::vector<pollfd> fds;
    for (const Descriptor& d : watched)
    {
        fds.push_back({d.fd, static_cast<short>(POLLIN | (reportWritable ? POLLOUT : 0)), 0});
    }
    if (poll(fds.data(), fds.size(), timeoutMs) > 0)
    {
        for (size_t i = 0; i < fds.size(); ++i)
        {
            // Any event bit counts: poll also reports errors and hang-ups, which were not asked
            // for.
            if (fds[i].revents != 0 && registered(watched[i]))
            {
                ++fdCalls;
                watched[i].handler->onFDIsSet(watched[i].fd);
            }
        }
    }

    // The time is read again here, so timers that fell due during the poll or the descriptor calls
    // are served in this round.
    const Clock::time_point now = Clock::now();
    std::vector<Linux::ITimerHandler*> due;
    for (Timer& timer : timers)
    {
        if (timer.due <= now)
        {
            due.push_back(timer.handler);
            // Keeps the beat without making up missed calls. With an interval of 10 and a due time
            // of 100, serving at 103 sets 110; serving at 135 sets 135, so one call follows in the
            // next round, not three.
            timer.due = std::max(timer.due + timer.interval, now);
        }
    }
    // onTimer may add or remove timers, which would upset a loop over `timers` itself; hence the
    // separate list.
    for (Linux::ITimerHandler* handler : due)
    {
        if (findTimer(handler))
        {
            ++timerCallCount;
            handler->onTimer();
        }
    }
}

void RunLoop::runFor(std::chrono::milliseconds time)
{
    quitting = false;
    const Clock::time_point end = Clock::now() + time;
    for (Clock::time_point now = Clock::now(); !quitting && now < end; now = Clock::now())
    {
        // The cast rounds down, so the added 1 keeps the last fraction of a millisecond from
        // becoming a zero timeout that spins.
        runOnce(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1));
    }
}

void RunLoop::run()
{
    // A quit() made before the loop starts is forgotten. One made by a handler takes effect after
    // the current round has finished.
    quitting = false;
    while (!quitting)
    {
        runOnce(1000);
    }
}

} // namespace vst3host
