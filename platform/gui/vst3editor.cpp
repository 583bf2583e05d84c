/*
 * Connects a plug-in's edit controller to a view tree built from an XML description, and presents
 * the result to the host as an IPlugView. The constructor parses the description and fixes the
 * size; open builds the frame and binds controls to parameters by tag, and close undoes that. User
 * changes travel through valueChanged to controller and host, parameter changes come back through
 * update, and both end in updateControls, so controls sharing a parameter stay in step. A frame
 * can exist without a window, for render and drawRGBA; attached adds the window and removed takes
 * down both.
 */
#include "vst3editor.h"

#include "ccontrol.h"
#include "ctextedit.h"
#include "uiviewcreatorattributes.h"
#include "utf8.h"

#include "os/resources.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{

using namespace Steinberg;
using Steinberg::Vst::EditController;
using Steinberg::Vst::Parameter;
using Steinberg::Vst::ParameterInfo;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// The kit's key numbers and modifier bits are the host's, so keys pass through unchanged.
namespace
{
constexpr bool same(int a, int b)
{
    return a == b;
}
} // namespace
// onKeyDown and onKeyUp copy the host's key code straight into VstKeyCode; if one of these numbers
// ever differed, this stops the build instead of letting keys be misread.
static_assert(same(VKEY_BACK, KEY_BACK) && same(VKEY_RETURN, KEY_RETURN) &&
                  same(VKEY_ESCAPE, KEY_ESCAPE) && same(VKEY_LEFT, KEY_LEFT) &&
                  same(VKEY_RIGHT, KEY_RIGHT) && same(VKEY_ENTER, KEY_ENTER) &&
                  same(VKEY_DELETE, KEY_DELETE),
              "virtual key codes");
static_assert(same(MODIFIER_SHIFT, kShiftKey) && same(MODIFIER_ALTERNATE, kAlternateKey) &&
                  same(MODIFIER_COMMAND, kCommandKey) && same(MODIFIER_CONTROL, kControlKey),
              "modifier bits");
// getKnobMode returns the host's number as it is, which works only while the modes agree.
static_assert(same(kCircularMode, Vst::kCircularMode) &&
                  same(kRelativCircularMode, Vst::kRelativCircularMode) &&
                  same(kLinearMode, Vst::kLinearMode),
              "knob modes");

namespace
{
bool findInModule(const char* type, const char* name, ResourceData& result)
{
    ModuleResource resource;
    if (!findModuleResource(type, name, resource))
    {
        return false;
    }
    result.data = resource.data;
    result.size = resource.size;
    return true;
}
} // namespace

VST3Editor::VST3Editor(EditController* controller, UTF8StringPtr templateName,
                       UTF8StringPtr xmlFile)
    : VST3Editor(controller, templateName, xmlFile, &findInModule)
{
}

VST3Editor::VST3Editor(EditController* controller, UTF8StringPtr templateName,
                       UTF8StringPtr xmlFile, ResourceFinder finder)
    : controller(controller), templateName(templateName ? templateName : ""),
      description(xmlFile ? xmlFile : "", std::move(finder))
{
    // this-> is needed: the parameter of the same name hides the member and may be null. The size
    // is asked for only after a successful parse, and a negative one counts as a failure.
    described = description.parse() && description.getTemplateSize(this->templateName, size) &&
                size.x >= 0 && size.y >= 0;
    if (!described)
    {
        // A rejected size may still be stored here, so it is reset and getSize reports 0 by 0.
        size = CPoint();
    }
}

VST3Editor::~VST3Editor()
{
    // Released while attached: the window goes first, it draws the frame.
    window.reset();
    close();
}

// Builds the frame once and just reports success while it exists, so render and attached can both
// call it, whichever comes first.
bool VST3Editor::open()
{
    if (frame)
    {
        return true;
    }
    if (!described)
    {
        return false;
    }
    std::unique_ptr<CView> content = description.createView(templateName);
    if (!content)
    {
        return false;
    }
    frame = std::make_unique<CFrame>(CRect(CPoint(), size), this);
    // Added before bindControls, which walks the frame's descendants and would otherwise find no
    // controls.
    frame->addView(std::move(content));
    applyFocusDrawing();
    bindControls();
    frame->clearDirtyRect();
    return true;
}

void VST3Editor::close()
{
    if (!frame)
    {
        return;
    }
    // A text being typed is committed while its control is still bound.
    frame->setFocusView(nullptr);
    // Must come before the frame is destroyed, since unbinding still calls setListener on its
    // controls.
    unbindControls();
    frame.reset();
}

bool VST3Editor::render(RGBAImage& image)
{
    return open() && frame->render(image);
}

void VST3Editor::applyFocusDrawing()
{
    using namespace UIViewCreator;
    const UIAttributes* focus = description.getCustomAttributes(kFocusDrawing);
    if (!focus)
    {
        return;
    }
    // A focus section that does not switch focus drawing on turns it off; having no section at all
    // leaves the frame's own setting.
    bool enabled = false;
    focus->getBooleanAttribute(kAttrFocusEnabled, enabled);
    frame->setFocusDrawingEnabled(enabled);
    CColor color;
    if (const std::string* name = focus->getAttributeValue(kAttrFocusColor))
    {
        if (description.getColor(*name, color))
        {
            frame->setFocusColor(color);
        }
    }
    double width = 1;
    if (focus->getDoubleAttribute(kAttrFocusWidth, width))
    {
        frame->setFocusWidth(width);
    }
}

void VST3Editor::bindControls()
{
    frame->forEachDescendant(
        [this](CView* view)
        {
            auto* control = dynamic_cast<CControl*>(view);
            // A negative tag means the control stands for no parameter. The test comes before the
            // cast to ParamID, which is unsigned: -1 would become 4294967295.
            if (!control || control->getTag() < 0 || !controller)
            {
                return;
            }
            const auto id = static_cast<ParamID>(control->getTag());
            Parameter* parameter = controller->getParameterObject(id);
            if (!parameter)
            {
                return;
            }
            bindings.push_back({control, parameter});
            control->setListener(this);
            if (parameter->getInfo().flags & ParameterInfo::kIsReadOnly)
            {
                control->setMouseEnabled(false);
            }
            if (auto* edit = dynamic_cast<CTextEdit*>(control))
            {
                // Lets typed text go through the controller's own parser. The text is widened to
                // UTF-16, parsed to a normalized value and then turned into a plain one, the unit
                // the control works in; false reports that the controller did not accept the text.
                edit->setStringToValueFunction(
                    [this, id, parameter](const std::string& text, float& value)
                    {
                        std::u16string wide = utf8ToUtf16(text);
                        ParamValue normalized = 0;
                        if (controller->getParamValueByString(id, wide.data(), normalized) !=
                            kResultOk)
                        {
                            return false;
                        }
                        value = static_cast<float>(parameter->toPlain(normalized));
                        return true;
                    });
            }
            updateControl(control, parameter);
            // Several controls may share a parameter. The editor is added as a dependent once for
            // each parameter, which matches the single removeDependent in unbindControls.
            const bool known =
                std::any_of(observed.begin(), observed.end(),
                            [parameter](const IPtr<Parameter>& p) { return p.get() == parameter; });
            if (!known)
            {
                parameter->addDependent(this);
                observed.emplace_back(parameter);
            }
        });
}

// Parameters stop notifying the editor first, then the controls lose their listener. With both
// lists empty a second call does nothing.
void VST3Editor::unbindControls()
{
    for (const auto& parameter : observed)
    {
        parameter->removeDependent(this);
    }
    observed.clear();
    for (const Binding& binding : bindings)
    {
        binding.control->setListener(nullptr);
    }
    bindings.clear();
}

Parameter* VST3Editor::parameterOf(CControl* control) const
{
    for (const Binding& binding : bindings)
    {
        if (binding.control == control)
        {
            return binding.parameter;
        }
    }
    return nullptr;
}

void VST3Editor::updateControl(CControl* control, Parameter* parameter)
{
    const ParamValue normalized = parameter->getNormalized();
    // Controls work in plain values, parameters in normalized ones from 0 to 1. For a continuous
    // range from -10 to 10, toPlain gives -10 and 10 as limits and 0 for normalized 0.5. The
    // limits go in before the value, so that it does not meet an older range.
    control->setMin(static_cast<float>(parameter->toPlain(0.0)));
    control->setMax(static_cast<float>(parameter->toPlain(1.0)));
    control->setDefaultValue(
        static_cast<float>(parameter->toPlain(parameter->getInfo().defaultNormalizedValue)));
    control->setValue(static_cast<float>(parameter->toPlain(normalized)));
    // A label shows the controller's text for the value; if the controller gives none, the label's
    // text is not replaced here.
    if (auto* label = dynamic_cast<CTextLabel*>(control))
    {
        String128 text = {};
        if (controller->getParamStringByValue(parameter->getInfo().id, normalized, text) ==
            kResultOk)
        {
            label->setText(utf16ToUtf8(text));
        }
    }
}

void VST3Editor::updateControls(Parameter* parameter)
{
    for (const Binding& binding : bindings)
    {
        if (binding.parameter == parameter)
        {
            updateControl(binding.control, parameter);
        }
    }
}

void PLUGIN_API VST3Editor::update(FUnknown* changedUnknown, int32 message)
{
    if (message != kChanged)
    {
        return;
    }
    for (const auto& parameter : observed)
    {
        if (parameter->unknownCast() == changedUnknown)
        {
            updateControls(parameter.get());
            return;
        }
    }
}

void VST3Editor::valueChanged(CControl* control)
{
    Parameter* parameter = parameterOf(control);
    if (!parameter)
    {
        return;
    }
    const ParamID id = parameter->getInfo().id;
    const ParamValue normalized = parameter->toNormalized(control->getValue());
    if (controller->setParamNormalized(id, normalized) == kResultOk)
    {
        // The host is told what the controller kept, read back from it, which may differ from the
        // value sent if the controller adjusts it.
        controller->performEdit(id, controller->getParamNormalized(id));
    }
    // Also when nothing changed or the controller refused: the control shows the parameter.
    updateControls(parameter);
}

void VST3Editor::controlBeginEdit(CControl* control)
{
    // beginEdit and endEdit bracket one gesture for the host, so both derive the id from the
    // control's binding; a control without a binding is ignored.
    if (Parameter* parameter = parameterOf(control))
    {
        controller->beginEdit(parameter->getInfo().id);
    }
}

void VST3Editor::controlEndEdit(CControl* control)
{
    if (Parameter* parameter = parameterOf(control))
    {
        controller->endEdit(parameter->getInfo().id);
    }
}

int32_t VST3Editor::getKnobMode() const
{
    return EditController::getHostKnobMode();
}

tresult PLUGIN_API VST3Editor::isPlatformTypeSupported(FIDString type)
{
    return isPlatformWindowType(type) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::attached(void* parent, FIDString type)
{
    if (!parent || attachedToParent || !isPlatformWindowType(type))
    {
        return kResultFalse;
    }
    // render may have opened the frame before there was a window. A failed attach closes only a
    // frame it opened itself.
    const bool wasOpen = frame != nullptr;
    if (!open())
    {
        return kResultFalse;
    }
    window = openPlatformWindow(frame.get(), parent, type, runLoop.get());
    if (!window)
    {
        if (!wasOpen)
        {
            close();
        }
        return kResultFalse;
    }
    attachedToParent = true;
    return kResultOk;
}

tresult PLUGIN_API VST3Editor::removed()
{
    if (!attachedToParent)
    {
        return kResultFalse;
    }
    attachedToParent = false;
    // Unregisters with the run loop it was given, not one asked of the frame now.
    window.reset();
    close();
    return kResultOk;
}

// Passes handled through unchanged, so event methods can wrap a call in it; the window is updated
// even when the event was not handled.
bool VST3Editor::showChanges(bool handled)
{
    if (window)
    {
        window->update();
    }
    return handled;
}

tresult PLUGIN_API VST3Editor::onWheel(float distance)
{
    return frame && showChanges(frame->platformOnMouseWheel(distance, 0)) ? kResultTrue
                                                                          : kResultFalse;
}

tresult PLUGIN_API VST3Editor::onKeyDown(char16 key, int16 keyCode, int16 modifiers)
{
    VstKeyCode code;
    code.character = key;
    code.virt = keyCode;
    code.modifier = modifiers;
    return frame && showChanges(frame->platformOnKeyDown(code)) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::onKeyUp(char16 key, int16 keyCode, int16 modifiers)
{
    VstKeyCode code;
    code.character = key;
    code.virt = keyCode;
    code.modifier = modifiers;
    return frame && showChanges(frame->platformOnKeyUp(code)) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::getSize(ViewRect* rect)
{
    if (!rect)
    {
        return kInvalidArgument;
    }
    *rect = ViewRect{0, 0, static_cast<int32>(size.x), static_cast<int32>(size.y)};
    return kResultTrue;
}

tresult PLUGIN_API VST3Editor::onSize(ViewRect* newSize)
{
    if (!newSize)
    {
        return kInvalidArgument;
    }
    // The description gives one size only.
    return newSize->getWidth() == static_cast<int32>(size.x) &&
                   newSize->getHeight() == static_cast<int32>(size.y)
               ? kResultTrue
               : kResultFalse;
}

tresult PLUGIN_API VST3Editor::onFocus(TBool state)
{
    if (frame)
    {
        frame->platformOnActivate(state != 0);
        showChanges(true);
    }
    return kResultTrue;
}

tresult PLUGIN_API VST3Editor::setFrame(IPlugFrame* newFrame)
{
    plugFrame = newFrame;
    runLoop = queryFace<Linux::IRunLoop>(newFrame);
    // A window already open gets the new run loop; if the new frame offers none, the window keeps
    // the one it has.
    if (window && runLoop)
    {
        window->setRunLoop(runLoop.get());
    }
    return kResultTrue;
}

tresult PLUGIN_API VST3Editor::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint(ViewRect* rect)
{
    if (!rect)
    {
        return kInvalidArgument;
    }
    rect->right = rect->left + static_cast<int32>(size.x);
    rect->bottom = rect->top + static_cast<int32>(size.y);
    return kResultTrue;
}

tresult PLUGIN_API VST3Editor::drawRGBA(uint8* pixels, int32 width, int32 height, int32 rowBytes)
{
    // The buffer must have exactly the size of the template, with four bytes for each pixel; rows
    // may be longer than that but not shorter.
    if (!pixels || width != static_cast<int32>(size.x) || height != static_cast<int32>(size.y) ||
        rowBytes < width * 4)
    {
        return kInvalidArgument;
    }
    RGBAImage image;
    if (!render(image) || image.width != width || image.height != height)
    {
        return kResultFalse;
    }
    // Rows are copied one by one because the target may have padding: at width 100 and rowBytes
    // 512, 400 bytes are copied, the other 112 are left alone, and the row for y = 2 starts at
    // byte 1024.
    for (int32 y = 0; y < height; ++y)
    {
        std::memcpy(pixels + static_cast<size_t>(y) * rowBytes,
                    &image.pixels[static_cast<size_t>(y) * width * 4],
                    static_cast<size_t>(width) * 4);
    }
    return kResultTrue;
}

tresult PLUGIN_API VST3Editor::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
    {
        return kInvalidArgument;
    }
    // FUnknown is answered with the IPlugView pointer, so asking for either one gives the same
    // address. addRef hands the caller a reference that it must release.
    if (iidEqual(iid, FUnknown::iid) || iidEqual(iid, IPlugView::iid))
    {
        addRef();
        *obj = static_cast<IPlugView*>(this);
        return kResultOk;
    }
    if (answerFace<IEditorSnapshot>(iid, obj, this))
    {
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace VSTGUI
