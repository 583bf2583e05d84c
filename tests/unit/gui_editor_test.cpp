// The editor as the host gets it from the controller: created by name, bound to the parameters,
// driven headless through its frame and drawn into an image.
#include "gui/cbitmap.h"
#include "gui/cdrawcontext.h"
#include "gui/cknob.h"
#include "gui/cmoviebutton.h"
#include "gui/cslider.h"
#include "gui/ctextedit.h"
#include "gui/vst3editor.h"
#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "os/resources.h"
#include "vorncontroller.h"
#include "vornids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;
using vst3host::ComponentHandler;

namespace
{

// The same orange that the shipped description gives to its focus drawing.
const CColor kFocus(255, 127, 0);

// Wide limits, so that the blended edge pixels of a glyph count too: pure green passes, and so
// does a darker (0, 130, 0), while white fails on red and blue, and black on green.
bool isGreen(const CColor& c)
{
    return c.green > 120 && c.red < 90 && c.blue < 90;
}

// Pixels of the bitmap's image at sourceOffset that the rendered dest differs in, counting only
// pixels the bitmap covers fully (so the background behind does not matter).
int differences(const RGBAImage& image, const CRect& dest, const CBitmap& bitmap,
                const CPoint& sourceOffset)
{
    int count = 0;
    // Right and bottom are exclusive, as in the rectangles themselves: a view from 40 to 86 covers
    // the columns 40 to 85.
    for (auto y = static_cast<int32_t>(dest.top); y < dest.bottom; ++y)
    {
        for (auto x = static_cast<int32_t>(dest.left); x < dest.right; ++x)
        {
            // Turns an image position into one in the bitmap. For the knob at top 173 with a
            // source offset of 86, row 173 reads bitmap row 86, the first row of the second image.
            const CColor expected =
                bitmap.getPixel(static_cast<int32_t>(x - dest.left + sourceOffset.x),
                                static_cast<int32_t>(y - dest.top + sourceOffset.y));
            if (expected.alpha == 255 && image.getPixel(x, y) != expected)
            {
                ++count;
            }
        }
    }
    return count;
}

// Which image of a vertical strip the rendered rect shows: -1 unless exactly one matches.
int shownImage(const RGBAImage& image, const CRect& dest, const CBitmap& strip)
{
    int shown = -1;
    // The strip's height divided by the view's gives the number of images: 258 / 86 = 3 for the
    // mode knob, 92 / 46 = 2 for a button.
    const auto count = static_cast<int>(strip.getHeight() / dest.getHeight());
    for (int i = 0; i < count; ++i)
    {
        if (differences(image, dest, strip, CPoint(0, i * dest.getHeight())) == 0)
        {
            if (shown >= 0)
            {
                // A second match means that the rendered pixels can't tell the images apart, so no
                // index would be evidence of anything. Images without a single opaque pixel end
                // here as well, since they never differ.
                return -1;
            }
            shown = i;
        }
    }
    return shown;
}

// Windows has no drawing backend yet: there the pixel checks have nothing to look at.
bool canDraw()
{
    return COffscreenContext::create(1, 1) != nullptr;
}

// Gives null for a missing resource, so callers assert on the result before they compare pixels
// with it.
std::shared_ptr<CBitmap> moduleBitmap(const char* file)
{
    ModuleResource resource;
    if (!findModuleResource("PNG", file, resource))
    {
        return nullptr;
    }
    return CBitmap::createFromPNG(resource.data, resource.size);
}

// Builds the chain a host would: controller, component handler, view, and the editor opened
// without a parent window. Tests put input in at the frame or the view, then look at the
// controller's values, the handler's recorded events, the state of the views and, where drawing is
// possible, the rendered image.
class EditorView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The controller has to be initialised before a view is created, since the editor binds
        // its controls to the controller's parameters.
        ASSERT_EQ(kResultOk, controller->initialize(host->unknown()));
        controller->setComponentHandler(handler.get());
        // createView() returns a reference that the caller owns; adopt takes it over without
        // adding another, so view.reset() really gives the editor up.
        view = IPtr<IPlugView>::adopt(controller->createView("editor"));
        ASSERT_TRUE(view);
        // The interface pointer is known to be a VST3Editor here, so a static cast is enough to
        // reach open(), render() and getFrame().
        editor = static_cast<VST3Editor*>(view.get());
        ASSERT_TRUE(editor->open());
        frame = editor->getFrame();
        // The frame's first child is the container built from the template; the controls are its
        // children.
        panel = dynamic_cast<CViewContainer*>(frame->getView(0));
        ASSERT_TRUE(panel);
    }

    void TearDown() override
    {
        // The view goes before the controller is terminated, because it is bound to the
        // controller's parameters. From here on editor, frame and panel point to nothing usable.
        view.reset();
        // The knob mode is the host's, for every controller: leave the default behind.
        controller->setKnobMode(Vst::kCircularMode);
        controller->terminate();
    }

    template <class T> T* find(ParamID tag) const
    {
        for (size_t i = 0; i < panel->getNbViews(); ++i)
        {
            auto* view = dynamic_cast<T*>(panel->getView(i));
            // The exact class is compared on top of the cast, so a view of a class derived from T
            // with the same tag is passed over. The tag alone would not do, as several views share
            // one.
            if (view && typeid(*view) == typeid(T) && view->getTag() == static_cast<int32_t>(tag))
            {
                return view;
            }
        }
        // The fatal ASSERT macros return without a value and can't be used in a function that
        // returns a pointer. This records the tag, and the caller gets null.
        ADD_FAILURE() << "no view for tag " << tag;
        return nullptr;
    }

    // In frame coordinates, which is what the frame's mouse functions take.
    static CPoint centre(const CView* view) { return view->getFrameRect().getCenter(); }

    void click(const CPoint& where, int32_t buttons = kLButton)
    {
        frame->platformOnMouseDown(where, buttons);
        frame->platformOnMouseUp(where, buttons);
    }

    void typeInto(CTextEdit* field, const std::string& text)
    {
        // The click gives the field the focus and begins text editing; without it the keys below
        // would not reach the field.
        click(centre(field));
        VstKeyCode key;
        key.virt = VKEY_BACK;
        // Twelve is more than the longest gain text, such as "-24.00" with six characters, so the
        // field is empty afterwards and the surplus presses have nothing left to remove.
        for (int i = 0; i < 12; ++i)
        {
            frame->platformOnKeyDown(key);
        }
        for (char c : text)
        {
            VstKeyCode character;
            // Through unsigned char, so that a character above 127 does not turn negative where
            // char is signed.
            character.character = static_cast<unsigned char>(c);
            frame->platformOnKeyDown(character);
        }
        VstKeyCode enter;
        enter.virt = VKEY_RETURN;
        // Return ends the editing, and only then does the typed text go to the parameter.
        frame->platformOnKeyDown(enter);
    }

    std::vector<std::string> events() const
    {
        std::vector<std::string> lines;
        for (const auto& event : handler->events())
        {
            lines.push_back(vst3host::describe(event));
        }
        return lines;
    }

    std::vector<std::string> indicatorTexts() const
    {
        std::vector<std::string> texts;
        // In the order of the panel from left to right: inputs, conversion, outputs. The tags
        // themselves are numbered with the outputs before the conversion.
        for (ParamID id : {cModeIn1, cModeIn2, cModeConv1, cModeConv2, cModeOut1, cModeOut2})
        {
            texts.push_back(find<CTextLabel>(id)->getText());
        }
        return texts;
    }

    RGBAImage render()
    {
        RGBAImage image;
        // Fails the test if nothing can be drawn, so callers ask canDraw() first.
        EXPECT_TRUE(editor->render(image));
        return image;
    }

    IPtr<VornController> controller = IPtr<VornController>::adopt(new VornController);
    IPtr<vst3host::HostApplication> host = vst3host::HostApplication::make();
    IPtr<ComponentHandler> handler = ComponentHandler::make();
    IPtr<IPlugView> view;
    // This pointer and the two below are borrowed: the view above owns the editor, and the editor
    // its frame. They end with view, or in the case of the frame and panel already with
    // editor->close().
    VST3Editor* editor = nullptr;
    CFrame* frame = nullptr;
    CViewContainer* panel = nullptr;
};

const ParamID kGains[] = {kIn1Id, kIn2Id, kConv1Id, kConv2Id, kOut1Id, kOut2Id};
const ParamID kButtons[] = {kPhaseIn1Id,   kMuteIn1Id,   kPhaseIn2Id,   kMuteIn2Id,   kSwapInId,
                            kPhaseConv1Id, kMuteConv1Id, kPhaseConv2Id, kMuteConv2Id, kSwapConvId,
                            kPhaseOut1Id,  kMuteOut1Id,  kPhaseOut2Id,  kMuteOut2Id,  kSwapOutId};

} // namespace

TEST(CreateView, OnlyTheExactNameGivesAnEditor)
{
    auto controller = IPtr<VornController>::adopt(new VornController);
    ASSERT_EQ(kResultOk, controller->initialize(nullptr));
    const struct
    {
        const char* name;
        bool view;
    } cases[] = {{"editor", true},   {"Editor", false}, {"editor ", false}, {"edito", false},
                 {"editors", false}, {"", false},       {nullptr, false}};
    for (const auto& c : cases)
    {
        // The null name needs a substitute because the trace message is printed as text.
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // For a refused name the result is null, and adopt simply gives an empty pointer.
        IPtr<IPlugView> view = IPtr<IPlugView>::adopt(controller->createView(c.name));
        EXPECT_EQ(c.view, view != nullptr);
    }
    controller->terminate();
}

TEST(CreateView, EachRequestIsANewViewOfTheFixedSize)
{
    auto controller = IPtr<VornController>::adopt(new VornController);
    ASSERT_EQ(kResultOk, controller->initialize(nullptr));
    IPtr<IPlugView> first = IPtr<IPlugView>::adopt(controller->createView("editor"));
    IPtr<IPlugView> second = IPtr<IPlugView>::adopt(controller->createView("editor"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());

    // The size is known before the view is attached, and it is the only one.
    ViewRect rect{};
    EXPECT_EQ(kResultTrue, first->getSize(&rect));
    EXPECT_EQ(522, rect.getWidth());
    EXPECT_EQ(322, rect.getHeight());
    ViewRect request{10, 20, 110, 60};
    // The request keeps its left and top edges and gets the fixed size from there: 10 + 522 = 532
    // and 20 + 322 = 342. The call succeeds because it adjusts the rectangle instead of refusing
    // it.
    EXPECT_EQ(kResultTrue, first->checkSizeConstraint(&request));
    EXPECT_EQ(10, request.left);
    EXPECT_EQ(20, request.top);
    EXPECT_EQ(532, request.right);
    EXPECT_EQ(342, request.bottom);
    ViewRect other{0, 0, 600, 400};
    // Unlike checkSizeConstraint(), onSize() adjusts nothing: it accepts the one size and refuses
    // others.
    EXPECT_EQ(kResultFalse, first->onSize(&other));
    ViewRect same{0, 0, 522, 322};
    EXPECT_EQ(kResultTrue, first->onSize(&same));
    EXPECT_EQ(kResultFalse, first->canResize());
    EXPECT_EQ(kInvalidArgument, first->getSize(nullptr));

    // It answers the view interfaces, our snapshot one, and nothing of the controller's.
    void* object = nullptr;
    EXPECT_EQ(kResultOk, first->queryInterface(FUnknown::iid, &object));
    EXPECT_EQ(static_cast<void*>(first.get()), object);
    // Each successful query adds a reference, which has to be given back or the view would never
    // be destroyed.
    static_cast<FUnknown*>(object)->release();
    EXPECT_EQ(kResultOk, first->queryInterface(IEditorSnapshot::iid, &object));
    static_cast<FUnknown*>(object)->release();
    EXPECT_EQ(kNoInterface, first->queryInterface(IEditController::iid, &object));
    // The variable still holds the pointer from the query before, so null here proves that the
    // refusal cleared it.
    EXPECT_EQ(nullptr, object);

    // A parent that is no window is refused and leaves no views behind; attaching into a real
    // window is tested under an X server (tests/x11).
    auto* editor = static_cast<VST3Editor*>(first.get());
    int parent = 0;
    EXPECT_EQ(kResultFalse, first->attached(nullptr, kPlatformTypeX11EmbedWindowID));
    // The address of a local int is not null but names no window, so this gets past a mere null
    // check.
    EXPECT_EQ(kResultFalse, first->attached(&parent, kPlatformTypeX11EmbedWindowID));
    EXPECT_EQ(nullptr, editor->getFrame());
    // Nothing was attached, so there is nothing to remove.
    EXPECT_EQ(kResultFalse, first->removed());
    controller->terminate();
}

TEST_F(EditorView, ShowsTheDefaults)
{
    for (ParamID id : kGains)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ("0.00", find<CTextEdit>(id)->getText());
        // The range and default come from the parameter, not from the description's 0.666.
        EXPECT_FLOAT_EQ(2.f / 3.f, find<CSlider>(id)->getDefaultValue());
    }
    EXPECT_EQ("Inline", find<CTextLabel>(kModeId)->getText());
    // The strip's images follow the modes: 0 Encoder, 1 Decoder, 2 Inline. The default is
    // therefore the last image.
    EXPECT_EQ(2, find<CAnimKnob>(kModeId)->getFrameIndex());
    for (ParamID id : kButtons)
    {
        EXPECT_FALSE(find<CMovieButton>(id)->isOn()) << id;
    }
    // The letters before any processor state has arrived, although the mode is already Inline;
    // loading a state is what sets them.
    EXPECT_EQ((std::vector<std::string>{"L", "L", "L", "L", "L", "L"}), indicatorTexts());

    if (!canDraw())
    {
        // Returns instead of skipping, because the checks above have already run and need no
        // drawing.
        return;
    }
    const RGBAImage image = render();
    auto knob = moduleBitmap("mode_knob.png");
    auto mute = moduleBitmap("mute_button.png");
    ASSERT_TRUE(knob && mute);
    EXPECT_EQ(2, shownImage(image, find<CAnimKnob>(kModeId)->getViewSize(), *knob));
    // An unpressed button shows the first image of its strip. This button is chosen because later
    // views leave it uncovered.
    EXPECT_EQ(0, shownImage(image, find<CMovieButton>(kMuteOut2Id)->getViewSize(), *mute));
}

TEST_F(EditorView, TextIsGreenAndInsideItsBox)
{
    if (!canDraw())
    {
        GTEST_SKIP() << "no drawing backend";
    }
    const RGBAImage image = render();
    // The first and the last gain field in the row.
    for (ParamID id : {kIn1Id, kOut2Id})
    {
        SCOPED_TRACE(id);
        const CRect box = find<CTextEdit>(id)->getViewSize();
        int inside = 0;
        int around = 0;
        // Scans the box and a margin of three pixels around it, so that text running over an edge
        // shows up in the second counter.
        for (int32_t y = static_cast<int32_t>(box.top) - 3; y < box.bottom + 3; ++y)
        {
            for (int32_t x = static_cast<int32_t>(box.left) - 3; x < box.right + 3; ++x)
            {
                if (isGreen(image.getPixel(x, y)))
                {
                    (box.pointInside(CPoint(x, y)) ? inside : around)++;
                }
            }
        }
        // Without a minimum inside, an image with no text at all would pass the check for green
        // around the box.
        EXPECT_GT(inside, 10);
        EXPECT_EQ(0, around);
    }
}

TEST_F(EditorView, IndicatorsFollowALoadedState)
{
    // The state of a new processor: all zero but the mode, Inline (2).
    std::vector<uint8> bytes(96, 0);
    bytes[4] = 2;
    auto stream = vst3host::MemoryStream::make(bytes);
    ASSERT_EQ(kResultOk, controller->setComponentState(stream.get()));
    // Inline works from left and right to left and right with mid and side between them, and the
    // six letters say so.
    EXPECT_EQ((std::vector<std::string>{"L", "R", "M", "S", "L", "R"}), indicatorTexts());
    EXPECT_EQ("0.00", find<CTextEdit>(kIn1Id)->getText());
    // The mirror is no edit of the user's.
    EXPECT_TRUE(handler->events().empty());
}

TEST_F(EditorView, ClickingAnIndicatorDoesNothing)
{
    // Loads a state first so that the labels differ from their defaults; a click that reset or
    // changed one would then show.
    std::vector<uint8> bytes(96, 0);
    bytes[4] = 2;
    auto stream = vst3host::MemoryStream::make(bytes);
    ASSERT_EQ(kResultOk, controller->setComponentState(stream.get()));
    for (ParamID id : {cModeIn1, cModeIn2, cModeConv1, cModeConv2, cModeOut1, cModeOut2})
    {
        CTextLabel* label = find<CTextLabel>(id);
        EXPECT_FALSE(label->getMouseEnabled());
        click(centre(label));
        // The wheel is tried too, since it reaches a view without a click and could change a
        // control's value.
        frame->platformOnMouseWheel(centre(label), 1, 0);
    }
    EXPECT_TRUE(handler->events().empty());
    EXPECT_EQ(nullptr, frame->getFocusView());
    EXPECT_EQ((std::vector<std::string>{"L", "R", "M", "S", "L", "R"}), indicatorTexts());
}

TEST_F(EditorView, TypedGainsGoThroughTheParameterText)
{
    // The same float arithmetic as the parameter's own conversion, widened only at the end. The
    // exact comparison below depends on that: 21 / 36 computed in double would differ in the last
    // digits.
    const double minus3 = static_cast<double>((-3.f + 24.f) * 0.027777778f);
    const struct
    {
        const char* typed;
        double value;
        const char* shown;
        // Whether the host must hear of the entry. The rows build on each other: "20" is limited
        // to 12 dB, and "abc" is refused and leaves those 12 dB in place.
        bool edit;
    } cases[] = {
        {"-3", minus3, "-3.00", true},
        {"20", 1.0, "12.00", true},
        {"abc", 1.0, "12.00", false},
    };
    CTextEdit* field = find<CTextEdit>(kIn1Id);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Drops the events of the previous row, so the comparison sees those of this entry alone.
        handler->clear();
        typeInto(field, c.typed);
        EXPECT_EQ(c.value, controller->getParamNormalized(kIn1Id));
        EXPECT_EQ(c.shown, field->getText());
        EXPECT_FALSE(field->isEditingText());
        // The performEdit line comes from describe() itself, so the expected text matches however
        // a long fraction is printed.
        const std::vector<std::string> edit = {
            "beginEdit(102)",
            vst3host::describe(
                {ComponentHandler::Event::performEdit, kIn1Id, c.value, 0, kResultOk}),
            "endEdit(102)"};
        // Refused text gives no events at all, not even an empty begin and end pair.
        EXPECT_EQ(c.edit ? edit : std::vector<std::string>{}, events());
    }
    // The fader follows the field.
    EXPECT_FLOAT_EQ(1.f, find<CSlider>(kIn1Id)->getValue());
}

TEST_F(EditorView, AProgramFromTheHostTurnsTheKnob)
{
    ASSERT_EQ(kResultOk, controller->setParamNormalized(kBankId, 2.0 / 3.0)); // "MS Encoder"
    // Encoder is the first image. The fixture started at Inline, image 2, so the knob has really
    // moved.
    EXPECT_EQ(0, find<CAnimKnob>(kModeId)->getFrameIndex());
    EXPECT_EQ("Encoder", find<CTextLabel>(kModeId)->getText());
    auto knob = moduleBitmap("mode_knob.png");
    ASSERT_TRUE(knob);
    if (canDraw())
    {
        EXPECT_EQ(0, shownImage(render(), find<CAnimKnob>(kModeId)->getViewSize(), *knob));
    }
    // The host's program is no edit of the user's.
    EXPECT_EQ((std::vector<std::string>{"restartComponent(0x4)"}), events());
}

TEST_F(EditorView, EachButtonTogglesExactlyItsParameter)
{
    for (ParamID id : kButtons)
    {
        SCOPED_TRACE(id);
        CMovieButton* button = find<CMovieButton>(id);
        handler->clear();
        // Neighbouring buttons overlap by a few pixels at their edges, so the centre is the place
        // that surely belongs to this one.
        click(centre(button));
        EXPECT_EQ((std::vector<std::string>{"beginEdit(" + std::to_string(id) + ")",
                                            "performEdit(" + std::to_string(id) + ", 1)",
                                            "endEdit(" + std::to_string(id) + ")"}),
                  events());
        // Goes through all the buttons after each click, which finds a control wired to a second
        // parameter. It works because each pass ends with its button switched off again.
        for (ParamID other : kButtons)
        {
            EXPECT_EQ(other == id ? 1.0 : 0.0, controller->getParamNormalized(other)) << other;
        }
        EXPECT_TRUE(button->isOn());
        // The last mute button: no view drawn after it overlaps it.
        if (id == kMuteOut2Id && canDraw())
        {
            auto mute = moduleBitmap("mute_button.png");
            ASSERT_TRUE(mute);
            // Image 1 of the strip is the pressed state.
            EXPECT_EQ(1, shownImage(render(), button->getViewSize(), *mute));
        }
        click(centre(button));
        EXPECT_EQ(0.0, controller->getParamNormalized(id));
        EXPECT_FALSE(button->isOn());
    }
}

TEST_F(EditorView, FaderFollowsTheDragAndTheWheel)
{
    CSlider* fader = find<CSlider>(kIn1Id);
    CTextEdit* field = find<CTextEdit>(kIn1Id);
    // The handle (35 high) travels 70 pixels; a click centres it on the mouse.
    const CCoord x = centre(fader).x;
    // Half the handle's height below the slider's top, which is the mouse position for the value
    // 1. With the slider at 159 this is 176.5.
    const CCoord top = fader->getViewSize().top + 17.5;
    // 35 of the 70 pixels down gives 0.5, and 0.5 * 36 - 24 = -6 dB.
    frame->platformOnMouseDown(CPoint(x, top + 35), kLButton);
    EXPECT_EQ(0.5, controller->getParamNormalized(kIn1Id));
    EXPECT_EQ("-6.00", field->getText());
    frame->platformOnMouseMoved(CPoint(x, top), kLButton);
    EXPECT_EQ(1.0, controller->getParamNormalized(kIn1Id));
    EXPECT_EQ("12.00", field->getText());
    // Shift: 70 pixels move a tenth.
    frame->platformOnMouseMoved(CPoint(x, top + 70), kLButton | kShift);
    EXPECT_NEAR(0.9, controller->getParamNormalized(kIn1Id), 1e-6);
    frame->platformOnMouseUp(CPoint(x, top + 70), kLButton | kShift);
    const std::vector<std::string> drag = events();
    // One begin, one performEdit for each of the three positions, one end; releasing the button
    // where the mouse already is adds no other. The fourth event is left out below because 0.9 is
    // met only approximately.
    ASSERT_EQ(5u, drag.size());
    EXPECT_EQ("beginEdit(102)", drag.front());
    EXPECT_EQ("performEdit(102, 0.5)", drag[1]);
    EXPECT_EQ("performEdit(102, 1)", drag[2]);
    EXPECT_EQ("endEdit(102)", drag.back());

    handler->clear();
    // Four notches of a tenth each, from 0.9 down to 0.5.
    EXPECT_TRUE(frame->platformOnMouseWheel(centre(fader), -4, 0));
    EXPECT_NEAR(0.5, controller->getParamNormalized(kIn1Id), 1e-6);
    EXPECT_EQ("-6.00", field->getText());
    // The whole turn is one edit with a single performEdit, not one for each notch.
    ASSERT_EQ(3u, events().size());

    // Ctrl-click: back to the parameter's default, 0 dB.
    click(centre(fader), kLButton | kControl);
    // Compared as float, since the default is two thirds only to that precision.
    EXPECT_FLOAT_EQ(2.f / 3.f, static_cast<float>(controller->getParamNormalized(kIn1Id)));
    EXPECT_EQ("0.00", field->getText());
}

TEST_F(EditorView, KnobFollowsTheHostsKnobMode)
{
    CAnimKnob* knob = find<CAnimKnob>(kModeId);
    const CPoint middle = centre(knob);
    // Set before the mouse goes down, and TearDown sets it back because the mode outlives this
    // controller.
    ASSERT_EQ(kResultOk, controller->setKnobMode(Vst::kLinearMode));
    frame->platformOnMouseDown(middle, kLButton);
    // Far enough to run from the default at the top of the range down to its lower end, where the
    // value stops at 0.
    frame->platformOnMouseMoved(middle + CPoint(0, 200), kLButton);
    frame->platformOnMouseUp(middle + CPoint(0, 200), kLButton);
    EXPECT_EQ(0.0, controller->getParamNormalized(kModeId));
    EXPECT_EQ("Encoder", find<CTextLabel>(kModeId)->getText());

    // Circular, the host's default: the knob points where the user clicks, left is Decoder.
    ASSERT_EQ(kResultOk, controller->setKnobMode(Vst::kCircularMode));
    click(middle + CPoint(-30, 0));
    // With three modes the normalised values are 0, 0.5 and 1, so the middle one is Decoder and
    // image 1.
    EXPECT_EQ(0.5, controller->getParamNormalized(kModeId));
    EXPECT_EQ("Decoder", find<CTextLabel>(kModeId)->getText());
    EXPECT_EQ(1, knob->getFrameIndex());
}

TEST_F(EditorView, FocusRingAroundTheFieldBeingTyped)
{
    if (!canDraw())
    {
        GTEST_SKIP() << "no drawing backend";
    }
    CTextEdit* field = find<CTextEdit>(kConv1Id);
    const CRect box = field->getViewSize();
    // One pixel left of the box and a little below its top: on the ring, but clear of the corner.
    // For this field that is (143, 274).
    const CPoint outside(box.left - 1, box.top + 3);
    const CColor before =
        render().getPixel(static_cast<int32_t>(outside.x), static_cast<int32_t>(outside.y));
    // The pixel must not have the focus colour beforehand, or finding it later would prove
    // nothing.
    EXPECT_NE(kFocus, before);
    click(centre(field));
    ASSERT_EQ(field, frame->getFocusView());
    const RGBAImage focused = render();
    EXPECT_EQ(kFocus,
              focused.getPixel(static_cast<int32_t>(outside.x), static_cast<int32_t>(outside.y)));
    // Right and bottom are exclusive, so this is the first pixel beyond the lower right corner,
    // and the ring has to reach it.
    EXPECT_EQ(kFocus,
              focused.getPixel(static_cast<int32_t>(box.right), static_cast<int32_t>(box.bottom)));
    // The first column inside the box stays free: the ring lies around the field and not over it.
    EXPECT_NE(kFocus,
              focused.getPixel(static_cast<int32_t>(box.left), static_cast<int32_t>(box.top + 3)));
    // Escape gives the focus up, and the ring goes with it.
    EXPECT_EQ(kResultTrue, view->onKeyDown(0, KEY_ESCAPE, 0));
    EXPECT_EQ(nullptr, frame->getFocusView());
    // Equal to the earlier colour, not merely different from orange, so the background has been
    // drawn again.
    EXPECT_EQ(before,
              render().getPixel(static_cast<int32_t>(outside.x), static_cast<int32_t>(outside.y)));
    EXPECT_TRUE(handler->events().empty());
}

TEST_F(EditorView, KeysAndWheelComeThroughTheView)
{
    CTextEdit* field = find<CTextEdit>(kOut2Id);
    click(centre(field));
    // Six presses for the four characters of "0.00". The result of each is left unchecked, as the
    // later ones find an empty field.
    for (int i = 0; i < 6; ++i)
    {
        view->onKeyDown(0, KEY_BACK, 0);
    }
    for (char16 c : u"-12")
    {
        // A range-for over a string literal also visits its terminating zero, which is no key.
        if (c)
        {
            EXPECT_EQ(kResultTrue, view->onKeyDown(c, 0, 0));
        }
    }
    EXPECT_EQ(kResultTrue, view->onKeyDown(0, KEY_ENTER, 0));
    EXPECT_EQ("-12.00", field->getText());
    // -12 dB is 12 of the 36 dB above the minimum, hence a third.
    EXPECT_NEAR(1.0 / 3.0, controller->getParamNormalized(kOut2Id), 1e-6);
    // Nothing has the focus now: keys go nowhere.
    EXPECT_EQ(kResultFalse, view->onKeyDown(u'1', 0, 0));

    // The wheel acts where the mouse was last seen.
    CSlider* fader = find<CSlider>(kOut2Id);
    // onWheel() gets a distance but no position, so the frame has to have seen the mouse over the
    // fader beforehand.
    frame->platformOnMouseMoved(centre(fader), 0);
    EXPECT_EQ(kResultTrue, view->onWheel(1));
    // One notch adds a tenth to the value typed above.
    EXPECT_NEAR(1.0 / 3.0 + 0.1, controller->getParamNormalized(kOut2Id), 1e-6);
}

TEST_F(EditorView, ClosingStopsFollowingTheParameters)
{
    CTextEdit* field = find<CTextEdit>(kIn1Id);
    click(centre(field));
    // Exactly the four characters of "0.00".
    for (int i = 0; i < 4; ++i)
    {
        view->onKeyDown(0, KEY_BACK, 0);
    }
    // No return follows, so the 5 is still only text in the field when the editor closes.
    view->onKeyDown(u'5', 0, 0);
    // Closing commits what is being typed, then lets go of the parameters.
    editor->close();
    EXPECT_EQ("endEdit(102)", events().back());
    // 5 dB is 29 / 36, about 0.806. The value arrived although the field was never confirmed.
    EXPECT_NEAR((5.f + 24.f) * 0.027777778f, controller->getParamNormalized(kIn1Id), 1e-6);
    view.reset();
    // Change reports after the editor is gone reach nobody (the sanitizers watch this).
    EXPECT_EQ(kResultOk, controller->setParamNormalized(kIn1Id, 0.25));
    EXPECT_EQ(kResultOk, controller->setParamNormalized(kBankId, 1.0));
}

namespace
{

// A controller of the kit's own: what the editor does when setParamNormalized refuses or
// stores another value than it was given.
class SteppingController : public EditController
{
public:
    // Both start at 0.5 and have a step count of 0, so they are continuous as far as the editor
    // can tell. The stepping happens only in setParamNormalized().
    SteppingController()
    {
        parameters.addParameter(new Parameter(u"Stepped", 1, nullptr, 0.5, 0));
        parameters.addParameter(new Parameter(u"Refused", 2, nullptr, 0.5, 0));
    }

    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override
    {
        // The stored value stays at 0.5, which is what the second fader has to return to.
        if (tag == 2)
        {
            return kResultFalse;
        }
        // Rounds to quarters: 0.7 * 4 = 2.8 becomes 3 and is stored as 0.75. The call still
        // succeeds, so the editor can learn of the difference only by reading the value back.
        return EditController::setParamNormalized(tag, std::round(value * 4) / 4);
    }
};

// Two sliders without a handle bitmap, and no colours or fonts, so the finder has nothing but this
// text to supply.
const std::string kSteppingXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <template name="view" class="CViewContainer" origin="0, 0" size="100, 100">
    <view class="CSlider" control-tag="stepped" origin="0, 0" size="20, 100"/>
    <view class="CSlider" control-tag="refused" origin="50, 0" size="20, 100"/>
  </template>
  <control-tags>
    <control-tag name="stepped" tag="1"/>
    <control-tag name="refused" tag="2"/>
  </control-tags>
</vstgui-ui-description>)";

} // namespace

// On each change the editor offers the value to the controller first and tells the host
// afterwards, using what the controller then holds. Sending the mouse's own value would leave host
// and controller with different numbers.
TEST(EditorBinding, PerformEditReportsWhatTheControllerKept)
{
    auto controller = IPtr<SteppingController>::adopt(new SteppingController);
    auto handler = ComponentHandler::make();
    controller->setComponentHandler(handler.get());
    auto editor = IPtr<VST3Editor>::adopt(
        new VST3Editor(controller.get(), "view", "stepping.uidesc",
                       [](const char* type, const char*, ResourceData& result)
                       {
                           // Decides by type alone and ignores the name; a request for a bitmap
                           // would be refused.
                           if (std::string(type) != "DATA")
                           {
                               return false;
                           }
                           result = {kSteppingXml.data(), kSteppingXml.size()};
                           return true;
                       }));
    ASSERT_TRUE(editor->open());
    CFrame* frame = editor->getFrame();

    // 0.7 is kept as 0.75: the host hears 0.75 and the fader shows it.
    frame->platformOnMouseDown(CPoint(10, 0.5 + 30), kLButton);
    frame->platformOnMouseUp(CPoint(10, 30.5), kLButton);
    std::vector<std::string> lines;
    for (const auto& event : handler->events())
    {
        lines.push_back(vst3host::describe(event));
    }
    EXPECT_EQ((std::vector<std::string>{"beginEdit(1)", "performEdit(1, 0.75)", "endEdit(1)"}),
              lines);
    auto* stepped =
        dynamic_cast<CSlider*>(dynamic_cast<CViewContainer*>(frame->getView(0))->getView(0));
    ASSERT_TRUE(stepped);
    // The control shows the kept value, not the one under the mouse.
    EXPECT_FLOAT_EQ(0.75f, stepped->getValue());

    // Refused: no performEdit, and the fader goes back to the parameter's value.
    handler->clear();
    // Near the top of the second fader, well away from its 0.5, so that a fader that did not go
    // back would be noticed.
    frame->platformOnMouseDown(CPoint(60, 10), kLButton);
    frame->platformOnMouseUp(CPoint(60, 10), kLButton);
    lines.clear();
    for (const auto& event : handler->events())
    {
        lines.push_back(vst3host::describe(event));
    }
    // The begin was sent before the refusal was known, so the end still has to follow it or the
    // host would wait in an open edit.
    EXPECT_EQ((std::vector<std::string>{"beginEdit(2)", "endEdit(2)"}), lines);
    auto* refused =
        dynamic_cast<CSlider*>(dynamic_cast<CViewContainer*>(frame->getView(0))->getView(1));
    ASSERT_TRUE(refused);
    EXPECT_FLOAT_EQ(0.5f, refused->getValue());
    // Closes while the controller is still there to be let go of, before the handler is taken away
    // from it.
    editor->close();
    controller->setComponentHandler(nullptr);
}
