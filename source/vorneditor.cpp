// The controller's editor: the view named "editor", built from the embedded UI description.
#include "vorncontroller.h"

#include "gui/vst3editor.h"

#include <cstring>
#include <new>

namespace Steinberg
{
namespace Vst
{

IPlugView* PLUGIN_API VornController::createView(FIDString name)
{
    // Exactly "editor": the case, the length and the terminating zero all count.
    if (!name || std::strcmp(name, "editor") != 0)
    {
        return nullptr;
    }
    auto* editor = new (std::nothrow) VSTGUI::VST3Editor(this, "view", "vornEditor.uidesc");
    return editor;
}

} // namespace Vst
} // namespace Steinberg
