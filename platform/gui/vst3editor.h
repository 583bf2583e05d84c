// The editor view that the controller hands the host: it reads the UI description from the
// module's resources, builds the template's views in a frame, and binds every control to the
// controller's parameter whose id is the control's tag.
#pragma once

#include "ccontrol.h"
#include "cframe.h"
#include "ieditorsnapshot.h"
#include "platformwindow.h"
#include "uidescription.h"

#include "base/fobject.h"
#include "sdk/editcontroller.h"
#include "vst/iplugview.h"

#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

using UTF8StringPtr = const char*;

class VST3Editor final : public Steinberg::FObject,
                         public Steinberg::IPlugView,
                         public Steinberg::IEditorSnapshot,
                         public IControlListener,
                         public VSTGUIEditorInterface
{
public:
    // Parses the description at once, so the view's size is known before it is attached.
    VST3Editor(Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
               UTF8StringPtr xmlFile);
    // The same with the description and bitmaps from elsewhere than the module's resources.
    VST3Editor(Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
               UTF8StringPtr xmlFile, ResourceFinder finder);
    ~VST3Editor() override;

    // Builds the frame and its views, bound to the parameters, without a window. False when the
    // description gives no content. The platform shell opens this way and then shows the frame.
    bool open();
    // Commits a text being typed, unbinds and drops the views.
    void close();
    CFrame* getFrame() const { return frame.get(); }
    Steinberg::Vst::EditController* getController() const { return controller.get(); }
    // Opens when needed. False without content or drawing backend.
    bool render(RGBAImage& image);

    // IPlugView. UI thread.
    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API removed() override;
    Steinberg::tresult PLUGIN_API onWheel(float distance) override;
    Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                            Steinberg::int16 modifiers) override;
    Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
    Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
    Steinberg::tresult PLUGIN_API canResize() override;
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

    // IEditorSnapshot.
    Steinberg::tresult PLUGIN_API drawRGBA(Steinberg::uint8* pixels, Steinberg::int32 width,
                                           Steinberg::int32 height,
                                           Steinberg::int32 rowBytes) override;

    // A bound parameter reports a change of its value.
    void PLUGIN_API update(Steinberg::FUnknown* changedUnknown, Steinberg::int32 message) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return FObject::release(); }

    Steinberg::IPlugFrame* getPlugFrame() const { return plugFrame; }

private:
    struct Binding
    {
        CControl* control;
        Steinberg::Vst::Parameter* parameter;
    };

    // IControlListener: edits made in the views.
    void valueChanged(CControl* control) override;
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;
    // VSTGUIEditorInterface.
    int32_t getKnobMode() const override;

    // Lets the window show what a call from the host changed; answers `handled`.
    bool showChanges(bool handled);
    void bindControls();
    void unbindControls();
    void applyFocusDrawing();
    Steinberg::Vst::Parameter* parameterOf(CControl* control) const;
    // Sets the control from its parameter: range, default, value, and the value's text.
    void updateControl(CControl* control, Steinberg::Vst::Parameter* parameter);
    void updateControls(Steinberg::Vst::Parameter* parameter);

    Steinberg::IPtr<Steinberg::Vst::EditController> controller;
    std::string templateName;
    UIDescription description;
    bool described = false;
    CPoint size;
    std::unique_ptr<CFrame> frame;
    std::vector<Binding> bindings;
    std::vector<Steinberg::IPtr<Steinberg::Vst::Parameter>> observed;
    Steinberg::IPlugFrame* plugFrame = nullptr;
    // Queried in setFrame and kept: a host may drop its frame before it calls removed.
    Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
    std::unique_ptr<IPlatformWindow> window;
    bool attachedToParent = false;
};

} // namespace VSTGUI
