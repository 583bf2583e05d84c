#include "os/module.h"

namespace Steinberg
{

void* moduleInstance = nullptr;

} // namespace Steinberg
