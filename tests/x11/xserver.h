// An X server of the test program's own: Xvfb on a display number it finds free, started on first
// use and stopped when the program ends. DISPLAY names it while it runs.
#pragma once

#include <string>

namespace x11test
{

// ":N", or empty when no server could be started; startError() then says why.
const std::string& display();
const std::string& startError();

} // namespace x11test
