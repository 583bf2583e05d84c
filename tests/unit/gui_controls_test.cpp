// The kit's views driven headless through the frame, as the platform shell will drive them.
#include "gui/cbitmap.h"
#include "gui/cframe.h"
#include "gui/cknob.h"
#include "gui/cmoviebutton.h"
#include "gui/cslider.h"
#include "gui/ctextedit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// Writes every edit as one line: "begin 7", "value 7 0.5", "end 7".
struct EditLog : IControlListener
{
    std::vector<std::string> lines;

    void valueChanged(CControl* control) override
    {
        char text[64];
        std::snprintf(text, sizeof(text), "value %d %g", control->getTag(), control->getValue());
        lines.push_back(text);
    }
    void controlBeginEdit(CControl* control) override
    {
        lines.push_back("begin " + std::to_string(control->getTag()));
    }
    void controlEndEdit(CControl* control) override
    {
        lines.push_back("end " + std::to_string(control->getTag()));
    }
};

struct KnobModeEditor : VSTGUIEditorInterface
{
    int32_t mode = kLinearMode;
    int32_t getKnobMode() const override { return mode; }
};

std::shared_ptr<CBitmap> solidBitmap(int32_t width, int32_t height, uint32_t argb)
{
    return std::make_shared<CBitmap>(
        width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

// A frame with one view of each kind, laid out apart from each other.
struct Panel
{
    KnobModeEditor editor;
    EditLog log;
    CFrame frame{CRect(0, 0, 300, 200), &editor};
    CSlider* slider = nullptr;      // tag 1: 31 x 105 at 10, 10, handle 31 x 35
    CAnimKnob* knob = nullptr;      // tag 2: 86 x 86 at 60, 10
    CMovieButton* button = nullptr; // tag 3: 46 x 46 at 160, 10
    CTextEdit* edit = nullptr;      // tag 4: 60 x 12 at 160, 80
    CTextEdit* other = nullptr;     // tag 5: 60 x 12 at 160, 100

    Panel()
    {
        auto s = std::make_unique<CSlider>(CRect(10, 10, 41, 115), &log, 1);
        s->setHandle(solidBitmap(31, 35, 0xFF808080));
        s->setZoomFactor(10);
        s->setWheelInc(0.1f);
        s->setDefaultValue(0.75f);
        slider = s.get();
        frame.addView(std::move(s));

        auto k = std::make_unique<CAnimKnob>(CRect(60, 10, 146, 96), &log, 2);
        k->setStartAngle(135);
        k->setRangeAngle(90);
        k->setZoomFactor(1.5f);
        k->setHeightOfOneImage(86);
        k->setNumSubPixmaps(3);
        k->setDefaultValue(1);
        knob = k.get();
        frame.addView(std::move(k));

        auto b = std::make_unique<CMovieButton>(CRect(160, 10, 206, 56), &log, 3);
        b->setHeightOfOneImage(46);
        button = b.get();
        frame.addView(std::move(b));

        auto e = std::make_unique<CTextEdit>(CRect(160, 80, 220, 92), &log, 4);
        e->setText("abc");
        edit = e.get();
        frame.addView(std::move(e));

        auto o = std::make_unique<CTextEdit>(CRect(160, 100, 220, 112), &log, 5);
        other = o.get();
        frame.addView(std::move(o));
    }

    void type(const std::string& text)
    {
        for (char c : text)
        {
            VstKeyCode key;
            key.character = static_cast<unsigned char>(c);
            frame.platformOnKeyDown(key);
        }
    }
    bool press(int16_t virt, int16_t modifier = 0)
    {
        VstKeyCode key;
        key.virt = virt;
        key.modifier = modifier;
        return frame.platformOnKeyDown(key);
    }
};

} // namespace

TEST(Slider, FreeClickJumpsToTheClickAndFollowsTheDrag)
{
    Panel p;
    p.slider->setValue(0);
    // The handle's travel is 105 - 35 = 70 pixels; its centre is 17.5 below its top.
    p.frame.platformOnMouseDown(CPoint(25, 10 + 17.5 + 35), kLButton);
    EXPECT_FLOAT_EQ(0.5f, p.slider->getValue());
    p.frame.platformOnMouseMoved(CPoint(25, 10 + 17.5 + 14), kLButton);
    EXPECT_FLOAT_EQ(0.8f, p.slider->getValue());
    // Beyond the ends the value stays within the range.
    p.frame.platformOnMouseMoved(CPoint(25, -50), kLButton);
    EXPECT_FLOAT_EQ(1.f, p.slider->getValue());
    p.frame.platformOnMouseUp(CPoint(25, -50), kLButton);
    EXPECT_EQ(
        (std::vector<std::string>{"begin 1", "value 1 0.5", "value 1 0.8", "value 1 1", "end 1"}),
        p.log.lines);
    // The handle is drawn where the value says.
    EXPECT_EQ(CRect(10, 10, 41, 45), p.slider->getHandleRect());
}

TEST(Slider, ShiftDragsFinelyWithoutAJump)
{
    Panel p;
    p.slider->setValue(0.5f);
    // Shift at the click: no jump, and 70 pixels of travel move a tenth of the range.
    p.frame.platformOnMouseDown(CPoint(25, 100), kLButton | kShift);
    EXPECT_FLOAT_EQ(0.5f, p.slider->getValue());
    p.frame.platformOnMouseMoved(CPoint(25, 30), kLButton | kShift);
    EXPECT_NEAR(0.6f, p.slider->getValue(), 1e-6);
    // Releasing Shift goes on at full speed from there.
    p.frame.platformOnMouseMoved(CPoint(25, 23), kLButton);
    EXPECT_NEAR(0.7f, p.slider->getValue(), 1e-6);
    p.frame.platformOnMouseUp(CPoint(25, 23), kLButton);
    EXPECT_EQ("begin 1", p.log.lines.front());
    EXPECT_EQ("end 1", p.log.lines.back());
}

TEST(Slider, WheelStepsAndCtrlClickRestoresTheDefault)
{
    Panel p;
    p.slider->setValue(0.5f);
    EXPECT_TRUE(p.frame.platformOnMouseWheel(CPoint(25, 50), 1, 0));
    EXPECT_FLOAT_EQ(0.6f, p.slider->getValue());
    EXPECT_TRUE(p.frame.platformOnMouseWheel(CPoint(25, 50), -2, kShift));
    EXPECT_FLOAT_EQ(0.58f, p.slider->getValue());
    p.frame.platformOnMouseDown(CPoint(25, 100), kLButton | kControl);
    EXPECT_FLOAT_EQ(0.75f, p.slider->getValue());
    // Every one a complete edit; the Ctrl-click needs no moves or release.
    EXPECT_EQ(
        (std::vector<std::string>{"begin 1", "value 1 0.6", "end 1", "begin 1", "value 1 0.58",
                                  "end 1", "begin 1", "value 1 0.75", "end 1"}),
        p.log.lines);
    EXPECT_EQ(kMouseEventNotHandled, p.frame.platformOnMouseUp(CPoint(25, 100), kLButton));
}

TEST(Slider, TouchModeDragsOnlyFromTheHandle)
{
    Panel p;
    p.slider->setSliderMode(CSlider::kTouchMode);
    p.slider->setValue(1);
    p.frame.platformOnMouseDown(CPoint(25, 100), kLButton);
    EXPECT_TRUE(p.log.lines.empty());
    p.frame.platformOnMouseDown(CPoint(25, 20), kLButton);
    p.frame.platformOnMouseMoved(CPoint(25, 55), kLButton);
    p.frame.platformOnMouseUp(CPoint(25, 55), kLButton);
    EXPECT_FLOAT_EQ(0.5f, p.slider->getValue());
}

TEST(AnimKnob, FrameFromTheWholeImageBelowValueTimesTheStrip)
{
    Panel p;
    const struct
    {
        float value;
        int32_t frame;
    } cases[] = {{0.f, 0}, {0.25f, 0}, {0.4999f, 0}, {0.5f, 1}, {0.75f, 1}, {0.9999f, 1}, {1.f, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        p.knob->setValue(c.value);
        EXPECT_EQ(c.frame, p.knob->getFrameIndex());
    }
}

TEST(AnimKnob, FollowsTheHostsKnobMode)
{
    Panel p;
    const CPoint centre(103, 53);
    // Linear: up raises by 1/200 per pixel, Shift divides by the zoom factor.
    p.editor.mode = kLinearMode;
    p.knob->setValue(0);
    p.frame.platformOnMouseDown(centre, kLButton);
    EXPECT_FLOAT_EQ(0.f, p.knob->getValue());
    p.frame.platformOnMouseMoved(centre + CPoint(40, -100), kLButton);
    EXPECT_FLOAT_EQ(0.5f, p.knob->getValue());
    p.frame.platformOnMouseMoved(centre + CPoint(0, -100), kLButton | kShift);
    p.frame.platformOnMouseMoved(centre + CPoint(0, -130), kLButton | kShift);
    EXPECT_FLOAT_EQ(0.6f, p.knob->getValue());
    p.frame.platformOnMouseUp(centre, kLButton);

    // Circular: the value points at the click, from the lower left (135°) through 90°.
    p.editor.mode = kCircularMode;
    p.frame.platformOnMouseDown(centre + CPoint(-30, 0), kLButton);
    EXPECT_FLOAT_EQ(0.5f, p.knob->getValue());
    p.frame.platformOnMouseMoved(centre + CPoint(-30, 30), kLButton);
    EXPECT_FLOAT_EQ(0.f, p.knob->getValue());
    // Outside the travel the nearer end wins.
    p.frame.platformOnMouseMoved(centre + CPoint(10, -30), kLButton);
    EXPECT_FLOAT_EQ(1.f, p.knob->getValue());
    p.frame.platformOnMouseUp(centre, kLButton);

    // Relative circular: the click changes nothing, turning by 45° moves half the range.
    p.editor.mode = kRelativCircularMode;
    p.knob->setValue(0);
    p.frame.platformOnMouseDown(centre + CPoint(-30, 30), kLButton);
    EXPECT_FLOAT_EQ(0.f, p.knob->getValue());
    p.frame.platformOnMouseMoved(centre + CPoint(-30, 0), kLButton);
    EXPECT_NEAR(0.5f, p.knob->getValue(), 1e-5);
    p.frame.platformOnMouseUp(centre, kLButton);

    // Ctrl-click restores the default in any mode.
    p.frame.platformOnMouseDown(centre, kLButton | kControl);
    EXPECT_FLOAT_EQ(1.f, p.knob->getValue());
}

TEST(MovieButton, ClickTogglesAndOnlyTheMaximumIsOn)
{
    Panel p;
    p.frame.platformOnMouseDown(CPoint(180, 30), kLButton);
    p.frame.platformOnMouseUp(CPoint(180, 30), kLButton);
    EXPECT_TRUE(p.button->isOn());
    p.frame.platformOnMouseDown(CPoint(180, 30), kLButton);
    p.frame.platformOnMouseUp(CPoint(180, 30), kLButton);
    EXPECT_FALSE(p.button->isOn());
    EXPECT_EQ((std::vector<std::string>{"begin 3", "value 3 1", "end 3", "begin 3", "value 3 0",
                                        "end 3"}),
              p.log.lines);
    p.button->setValue(0.9999f);
    EXPECT_FALSE(p.button->isOn());
    // A right click is not a toggle.
    p.frame.platformOnMouseDown(CPoint(180, 30), kRButton);
    EXPECT_FLOAT_EQ(0.9999f, p.button->getValue());
}

TEST(Frame, TheTopmostEnabledViewTakesTheClickAndKeepsTheDrag)
{
    KnobModeEditor editor;
    EditLog log;
    CFrame frame(CRect(0, 0, 100, 100), &editor);
    auto below = std::make_unique<CMovieButton>(CRect(0, 0, 50, 50), &log, 1);
    auto above = std::make_unique<CMovieButton>(CRect(0, 40, 50, 90), &log, 2);
    CMovieButton* lower = below.get();
    CMovieButton* upper = above.get();
    frame.addView(std::move(below));
    frame.addView(std::move(above));

    // Where they overlap the later view is on top.
    frame.platformOnMouseDown(CPoint(10, 45), kLButton);
    frame.platformOnMouseUp(CPoint(90, 95), kLButton);
    EXPECT_TRUE(upper->isOn());
    EXPECT_FALSE(lower->isOn());
    EXPECT_EQ("end 2", log.lines.back());

    // A view that ignores the mouse lets the one below have it.
    upper->setMouseEnabled(false);
    frame.platformOnMouseDown(CPoint(10, 45), kLButton);
    frame.platformOnMouseUp(CPoint(10, 45), kLButton);
    EXPECT_TRUE(lower->isOn());

    // Nothing under the point: nothing happens.
    log.lines.clear();
    EXPECT_EQ(kMouseEventNotHandled, frame.platformOnMouseDown(CPoint(80, 20), kLButton));
    EXPECT_EQ(kMouseEventNotHandled, frame.platformOnMouseMoved(CPoint(10, 10), kLButton));
    EXPECT_TRUE(log.lines.empty());
}

TEST(TextEdit, TypingEditsAtTheCursorAndEnterCommits)
{
    Panel p;
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    ASSERT_EQ(p.edit, p.frame.getFocusView());
    ASSERT_TRUE(p.edit->isEditingText());
    EXPECT_EQ(3u, p.edit->getCursorPosition());
    EXPECT_TRUE(p.edit->isTextSelected());

    p.press(VKEY_END); // abc|, nothing selected
    EXPECT_FALSE(p.edit->isTextSelected());
    p.press(VKEY_BACK);   // ab
    p.press(VKEY_LEFT);   // a|b
    p.type("X");          // aX|b
    p.press(VKEY_RIGHT);  // aXb|
    p.press(VKEY_RIGHT);  // stays at the end
    p.press(VKEY_HOME);   // |aXb
    p.press(VKEY_DELETE); // |Xb
    p.press(VKEY_END);    // Xb|
    p.type(" 1");
    EXPECT_EQ("Xb 1", p.edit->getEditText());
    EXPECT_EQ(4u, p.edit->getCursorPosition());
    // The label still shows the old text until the commit.
    EXPECT_EQ("abc", p.edit->getText());
    // Ctrl with a letter is a shortcut, not text.
    VstKeyCode shortcut;
    shortcut.character = 'a';
    shortcut.modifier = MODIFIER_CONTROL;
    EXPECT_FALSE(p.frame.platformOnKeyDown(shortcut));

    EXPECT_TRUE(p.press(VKEY_RETURN));
    EXPECT_FALSE(p.edit->isEditingText());
    EXPECT_EQ(nullptr, p.frame.getFocusView());
    EXPECT_EQ("Xb 1", p.edit->getText());
    EXPECT_EQ((std::vector<std::string>{"begin 4", "value 4 0", "end 4"}), p.log.lines);
}

TEST(TextEdit, EscapeCancelsAndLosingTheFocusCommits)
{
    Panel p;
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    p.type("def");
    EXPECT_TRUE(p.press(VKEY_ESCAPE));
    EXPECT_EQ("abc", p.edit->getText());
    EXPECT_EQ(nullptr, p.frame.getFocusView());
    EXPECT_TRUE(p.log.lines.empty());

    // Typing at once replaces the whole text, which editing starts with selected; a click
    // elsewhere commits.
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    p.type("d");
    EXPECT_EQ("d", p.edit->getEditText());
    p.frame.platformOnMouseDown(CPoint(290, 190), kLButton);
    EXPECT_EQ("d", p.edit->getText());
    EXPECT_EQ(nullptr, p.frame.getFocusView());

    // So does Tab, which moves the focus on to the next field.
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    p.press(VKEY_END);
    p.type("e");
    EXPECT_TRUE(p.press(VKEY_TAB));
    EXPECT_EQ("de", p.edit->getText());
    EXPECT_EQ(p.other, p.frame.getFocusView());
    EXPECT_TRUE(p.press(VKEY_TAB, MODIFIER_SHIFT));
    EXPECT_EQ(p.edit, p.frame.getFocusView());

    // And the window losing the keyboard.
    p.press(VKEY_BACK); // the selection goes
    p.type("f");
    p.frame.platformOnActivate(false);
    EXPECT_EQ("f", p.edit->getText());
}

TEST(TextEdit, CommittingTheUnchangedTextReportsNoEdit)
{
    Panel p;
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    EXPECT_TRUE(p.press(VKEY_RETURN));
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    p.type("x");
    p.press(VKEY_BACK);
    p.type("abc"); // typed back to what it was
    EXPECT_TRUE(p.press(VKEY_TAB));
    EXPECT_EQ("abc", p.edit->getText());
    EXPECT_TRUE(p.log.lines.empty());
}

TEST(TextEdit, RefusedTextKeepsTheShownTextAndAcceptedSetsTheValue)
{
    Panel p;
    p.edit->setStringToValueFunction(
        [](const std::string& text, float& value)
        {
            if (text == "half")
            {
                value = 0.5f;
                return true;
            }
            return false;
        });
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    p.press(VKEY_BACK);
    p.press(VKEY_BACK);
    p.press(VKEY_BACK);
    p.type("nope");
    p.press(VKEY_RETURN);
    EXPECT_EQ("abc", p.edit->getText());
    EXPECT_TRUE(p.log.lines.empty());

    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    for (int i = 0; i < 3; ++i)
    {
        p.press(VKEY_BACK);
    }
    p.type("half");
    p.press(VKEY_ENTER);
    EXPECT_FLOAT_EQ(0.5f, p.edit->getValue());
    EXPECT_EQ((std::vector<std::string>{"begin 4", "value 4 0.5", "end 4"}), p.log.lines);
}

TEST(TextEdit, CursorBlinksWithTheTimerAndTypingShowsIt)
{
    Panel p;
    p.frame.platformOnMouseDown(CPoint(170, 85), kLButton);
    EXPECT_TRUE(p.edit->isCursorVisible());
    p.frame.platformOnTimer(CTextEdit::kBlinkMs - 1);
    EXPECT_TRUE(p.edit->isCursorVisible());
    p.frame.platformOnTimer(1);
    EXPECT_FALSE(p.edit->isCursorVisible());
    p.frame.clearDirtyRect();
    p.frame.platformOnTimer(CTextEdit::kBlinkMs);
    EXPECT_TRUE(p.edit->isCursorVisible());
    // The blink asks for the field to be redrawn.
    EXPECT_EQ(CRect(160, 80, 220, 92), p.frame.getDirtyRect());
    p.frame.platformOnTimer(CTextEdit::kBlinkMs);
    p.type("x");
    EXPECT_TRUE(p.edit->isCursorVisible());
}
