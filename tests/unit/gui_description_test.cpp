// The UI-description reader: small fixtures for what it must refuse, and the shipped
// description read back against the identifiers and the layout it must carry.
#include "gui/cbitmap.h"
#include "gui/cdrawcontext.h"
#include "gui/cknob.h"
#include "gui/cmoviebutton.h"
#include "gui/cslider.h"
#include "gui/ctextedit.h"
#include "gui/uidescription.h"
#include "gui/uiviewcreatorattributes.h"
#include "gui/vst3editor.h"
#include "os/resources.h"
#include "vornids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>

using namespace VSTGUI;
using namespace Steinberg::Vst;

namespace
{

// Nine bytes that a PNG decoder must refuse. The literal has static storage, so the pointer handed
// out by the finder stays valid however long the bitmap code keeps it.
const char* const kBroken = "not a png";

// DATA "fixture.uidesc" is the given text; PNG "broken.png" is no PNG; other PNGs are the
// module's own.
ResourceFinder fixtureFinder(const std::string& xml)
{
    // The lambda captures the text by value. The data pointer it hands out points into that copy,
    // not into the caller's string, so it is good only while this finder, or the copy of it being
    // called, is alive.
    return [xml](const char* type, const char* name, ResourceData& result)
    {
        // Names are compared exactly. A request for "other.uidesc" therefore drops through to the
        // module lookup, which is how the last check of the first test gets a description that
        // can't be found.
        if (std::string(type) == "DATA" && std::string(name) == "fixture.uidesc")
        {
            result = {xml.data(), xml.size()};
            return true;
        }
        if (std::string(type) == "PNG" && std::string(name) == "broken.png")
        {
            result = {kBroken, std::strlen(kBroken)};
            return true;
        }
        // Here "fader.png" turns into a real image, so the valid fixture can build its slider,
        // while "absent.png" ends in false.
        Steinberg::ModuleResource resource;
        if (!Steinberg::findModuleResource(type, name, resource))
        {
            return false;
        }
        result = {resource.data, resource.size};
        return true;
    };
}

// Wraps one view in an otherwise complete description, so that a failing case has a single thing
// wrong with it. The absent and broken bitmaps are declared in the valid fixture too. That one
// must still give content, so a bad bitmap counts only once a view asks for it.
std::string fixture(const std::string& view, const std::string& tail = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <colors><color name="Focus" rgba="#ff7f00ff"/></colors>
  <template name="view" class="CViewContainer" origin="0, 0" size="100, 120">
    )" + view +
           R"(
  </template>
  <bitmaps>
    <bitmap name="fader" path="fader.png"/>
    <bitmap name="absent" path="absent.png"/>
    <bitmap name="broken" path="broken.png"/>
  </bitmaps>
  <control-tags><control-tag name="kIn1Id" tag="102"/></control-tags>
</vstgui-ui-description>)" +
           tail;
}

// Uses both kinds of reference that the fixture declares: the control tag, which resolves to 102,
// and the fader bitmap. The valid case thus proves that the two lookups work.
const std::string kSlider = R"(<view class="CSlider" control-tag="kIn1Id" origin="10, 5" )"
                            R"(size="31, 105" handle-bitmap="fader"/>)";

// Changes the first occurrence only, in its own copy of the text. The searched text must be
// present: otherwise find gives npos and replace throws std::out_of_range, so a fixture that no
// longer contains it can't pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// Binary mode keeps the line ends as they are, which the byte comparison with the embedded copy
// needs. A file that can't be opened gives an empty string, and SetUp tests for that.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

// Each text goes through two stages. parse() judges the text itself, with its colours and tag
// numbers; createView() then resolves classes, bitmaps, tags, fonts and positions. One
// unresolvable name gives no view at all instead of a partly built one.
TEST(UIDescriptionReader, FixturesGiveContentOnlyWhenWholeAndResolvable)
{
    const std::string valid = fixture(kSlider);
    // Most of the bad texts are made from the valid one. "document type" puts a DOCTYPE in place
    // of the first line and keeps the rest; "malformed colour" shortens eight hex digits to five;
    // "truncated" keeps the first half.
    const struct
    {
        const char* name;
        std::string xml;
        bool parses;
        // True only where parses is true as well: a text that was refused has no template to build
        // from.
        bool content;
    } cases[] = {
        {"valid", valid, true, true},
        {"trailing junk", valid + "<view/>", false, false},
        {"mismatched tag", fixture("<view class=\"CSlider\"></template>"), false, false},
        {"truncated", valid.substr(0, valid.size() / 2), false, false},
        {"empty", "", false, false},
        {"not xml", "vstgui-ui-description", false, false},
        {"another root", "<ui-description version=\"1\"/>", false, false},
        {"document type", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + valid.substr(valid.find('\n')),
         false, false},
        {"malformed colour", replaced(valid, "#ff7f00ff", "#ff7f0"), false, false},
        {"control tag without number", replaced(valid, "tag=\"102\"", "tag=\"x\""), false, false},
        {"unknown class", fixture(R"(<view class="CKnobOfDreams" origin="0, 0" size="9, 9"/>)"),
         true, false},
        {"missing bitmap name", fixture(R"(<view class="CView" size="9, 9" bitmap="nowhere"/>)"),
         true, false},
        {"missing bitmap file", fixture(R"(<view class="CView" size="9, 9" bitmap="absent"/>)"),
         true, false},
        {"undecodable bitmap", fixture(R"(<view class="CView" size="9, 9" bitmap="broken"/>)"),
         true, false},
        {"unknown control tag", fixture(R"(<view class="CSlider" control-tag="kNoSuchId"/>)"), true,
         false},
        {"malformed origin", fixture(R"(<view class="CView" origin="ten, 5"/>)"), true, false},
        {"unknown colour", fixture(R"(<view class="CViewContainer" background-color="Blue"/>)"),
         true, false},
        {"unknown font", fixture(R"(<view class="CTextLabel" font="~ Huge"/>)"), true, false},
        {"view inside a leaf", fixture(R"(<view class="CView"><view class="CView"/></view>)"), true,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIDescription description("fixture.uidesc", fixtureFinder(c.xml));
        EXPECT_EQ(c.parses, description.parse());
        // Called even when parse() has failed, so createView() has to answer null on a description
        // that holds nothing.
        EXPECT_EQ(c.content, description.createView("view") != nullptr);

        // The editor shows nothing for them, and says so without crashing.
        Steinberg::IPtr<VST3Editor> editor = Steinberg::IPtr<VST3Editor>::adopt(
            new VST3Editor(nullptr, "view", "fixture.uidesc", fixtureFinder(c.xml)));
        EXPECT_EQ(c.content, editor->open());
        RGBAImage image;
        // Drawing needs both a view and a backend. Creating a one-pixel context tells whether
        // there is a backend, so on a platform without one even the valid case must report false.
        EXPECT_EQ(c.content && COffscreenContext::create(1, 1) != nullptr, editor->render(image));
        Steinberg::ViewRect rect{};
        EXPECT_EQ(Steinberg::kResultTrue, editor->getSize(&rect));
        // The width comes from the template's size attribute, not from a built view. "unknown
        // class" has no content but still reports 100, while a text that did not parse reports 0.
        // getSize() succeeds in both cases.
        EXPECT_EQ(c.parses ? 100 : 0, rect.getWidth());
    }
    // A template that is not there, and a description that is not there.
    UIDescription description("fixture.uidesc", fixtureFinder(valid));
    ASSERT_TRUE(description.parse());
    // Template names are case-sensitive: the fixture has "view", so "View" finds nothing even in a
    // valid description.
    EXPECT_EQ(nullptr, description.createView("View"));
    UIDescription missing("other.uidesc", fixtureFinder(valid));
    EXPECT_FALSE(missing.parse());
}

TEST(UIDescriptionReader, ResolvesBuiltInAndNamedResources)
{
    UIDescription description("fixture.uidesc", fixtureFinder(fixture(kSlider)));
    ASSERT_TRUE(description.parse());
    // Covers the three ways to write a colour: a built-in name behind "~ ", a name from the colors
    // section, and a literal in red, green, blue, alpha order. "#10203040" thus ends with alpha
    // 0x40.
    const struct
    {
        const char* name;
        CColor color;
    } colors[] = {
        {"~ BlackCColor", {0, 0, 0, 255}},      {"~ WhiteCColor", {255, 255, 255, 255}},
        {"~ GreyCColor", {127, 127, 127, 255}}, {"~ GreenCColor", {0, 255, 0, 255}},
        {"Focus", {255, 127, 0, 255}},          {"#10203040", {0x10, 0x20, 0x30, 0x40}},
    };
    for (const auto& c : colors)
    {
        SCOPED_TRACE(c.name);
        CColor color;
        ASSERT_TRUE(description.getColor(c.name, color));
        EXPECT_EQ(c.color, color);
    }
    CColor unused;
    // A "~ " name outside the known set is refused, not replaced by some default colour.
    EXPECT_FALSE(description.getColor("~ BlueCColor", unused));

    CFontDesc font;
    // The fixture has no fonts section, so this name can only be answered by the reader itself.
    ASSERT_TRUE(description.getFont("~ NormalFontVerySmall", font));
    EXPECT_EQ("Arial", font.name);
    EXPECT_EQ(9, font.size);

    int32_t tag = 0;
    EXPECT_TRUE(description.getTagForName("kIn1Id", tag));
    EXPECT_EQ(102, tag);

    // One bitmap object per name, shared by every view that draws it.
    auto fader = description.getBitmap("fader");
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader, description.getBitmap("fader"));
}

// The shipped description from the resource folder, with its bitmaps from the module.
class ShippedDescription : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use root and
    // container unchecked. The empty text is tested first to tell an unreadable file from one that
    // does not parse.
    void SetUp() override
    {
        ASSERT_FALSE(text.empty());
        // Parses the text straight from memory. The finder knows its text only as
        // "fixture.uidesc", so asking it for this description by name would lead to the module's
        // copy and not to the file.
        ASSERT_TRUE(description.parse(text.data(), text.size()));
        root = description.createView("view");
        ASSERT_TRUE(root);
        // Points to the same object as root and owns nothing; the cast gives null if the
        // template's class is no container.
        container = dynamic_cast<CViewContainer*>(root.get());
        ASSERT_TRUE(container);
    }

    // Must stay above description: members are initialised in the order of declaration, and the
    // finder copies this text.
    const std::string text = readFile(std::string(VORN_RESOURCE_DIR) + "/vornEditor.uidesc");
    UIDescription description{"vornEditor.uidesc", fixtureFinder(text)};
    // Declared after description and therefore destroyed before it, so the views go first and the
    // description they were built from goes last.
    std::unique_ptr<CView> root;
    CViewContainer* container = nullptr;
};

TEST_F(ShippedDescription, IsWhatTheModuleEmbeds)
{
    Steinberg::ModuleResource embedded;
    // The name is given in capitals although the file on disk has mixed case, so the lookup has to
    // accept this spelling.
    ASSERT_TRUE(Steinberg::findModuleResource("DATA", "VORNEDITOR.UIDESC", embedded));
    // The explicit size matters: embedded data need not end in a zero byte, and a length taken
    // from a terminator could run past it.
    EXPECT_EQ(text, std::string(static_cast<const char*>(embedded.data), embedded.size));
}

TEST_F(ShippedDescription, SectionsInOrder)
{
    std::vector<std::string> sections;
    // Takes only the direct children of the root, in file order, so the comparison below fails on
    // a moved section as well as on a missing or additional one.
    for (const auto& child : description.getRootNode()->children)
    {
        sections.push_back(child->name);
    }
    EXPECT_EQ((std::vector<std::string>{"fonts", "colors", "template", "custom", "bitmaps",
                                        "control-tags"}),
              sections);
    EXPECT_EQ("1", *description.getRootNode()->attributes.getAttributeValue("version"));
}

TEST_F(ShippedDescription, ControlTagsAreTheParameterIds)
{
    // Every parameter but the bypass and the program change, in ascending order.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"kModeId", kModeId},
        {"kIn1Id", kIn1Id},
        {"kIn2Id", kIn2Id},
        {"kOut1Id", kOut1Id},
        {"kOut2Id", kOut2Id},
        {"kConv1Id", kConv1Id},
        {"kConv2Id", kConv2Id},
        {"kMuteIn1Id", kMuteIn1Id},
        {"kMuteIn2Id", kMuteIn2Id},
        {"kMuteOut1Id", kMuteOut1Id},
        {"kMuteOut2Id", kMuteOut2Id},
        {"kMuteConv1Id", kMuteConv1Id},
        {"kMuteConv2Id", kMuteConv2Id},
        {"kPhaseIn1Id", kPhaseIn1Id},
        {"kPhaseIn2Id", kPhaseIn2Id},
        {"kPhaseOut1Id", kPhaseOut1Id},
        {"kPhaseOut2Id", kPhaseOut2Id},
        {"kPhaseConv1Id", kPhaseConv1Id},
        {"kPhaseConv2Id", kPhaseConv2Id},
        {"kSwapInId", kSwapInId},
        {"kSwapOutId", kSwapOutId},
        {"kSwapConvId", kSwapConvId},
        {"cModeIn1", cModeIn1},
        {"cModeIn2", cModeIn2},
        {"cModeOut1", cModeOut1},
        {"cModeOut2", cModeOut2},
        {"cModeConv1", cModeConv1},
        {"cModeConv2", cModeConv2},
    };
    // Compares names, numbers and order together: a tag that is missing, added, renumbered or
    // moved fails.
    EXPECT_EQ(expected, description.getControlTags());
}

TEST_F(ShippedDescription, ThirtyFiveViewsInDrawingOrder)
{
    // The order counts because neighbouring buttons overlap. The first phase button spans 40 to 86
    // and the next one 82 to 128, so in the four shared columns the view drawn later covers the
    // earlier one.
    const struct
    {
        const std::type_info& type;
        // Not unique: a gain's slider and its text field carry the same tag, and so do the mode
        // knob and its label. Only type and tag together identify a view.
        int32_t tag;
        CRect rect;
    } expected[] = {
        {typeid(CSlider), kIn1Id, {48, 159, 79, 264}},
        {typeid(CSlider), kIn2Id, {90, 159, 121, 264}},
        {typeid(CSlider), kConv1Id, {144, 159, 175, 264}},
        {typeid(CSlider), kConv2Id, {186, 159, 217, 264}},
        {typeid(CSlider), kOut1Id, {240, 159, 271, 264}},
        {typeid(CSlider), kOut2Id, {282, 159, 313, 264}},
        {typeid(CAnimKnob), kModeId, {389, 173, 475, 259}},
        {typeid(CMovieButton), kPhaseIn1Id, {40, 72, 86, 118}},
        {typeid(CMovieButton), kMuteIn1Id, {40, 114, 86, 160}},
        {typeid(CMovieButton), kPhaseIn2Id, {82, 72, 128, 118}},
        {typeid(CMovieButton), kMuteIn2Id, {82, 114, 128, 160}},
        {typeid(CMovieButton), kSwapInId, {61, 30, 107, 76}},
        {typeid(CMovieButton), kPhaseConv1Id, {136, 72, 182, 118}},
        {typeid(CMovieButton), kMuteConv1Id, {136, 114, 182, 160}},
        {typeid(CMovieButton), kPhaseConv2Id, {178, 72, 224, 118}},
        {typeid(CMovieButton), kMuteConv2Id, {178, 114, 224, 160}},
        {typeid(CMovieButton), kSwapConvId, {157, 30, 203, 76}},
        {typeid(CMovieButton), kPhaseOut1Id, {232, 72, 278, 118}},
        {typeid(CMovieButton), kMuteOut1Id, {232, 114, 278, 160}},
        {typeid(CMovieButton), kPhaseOut2Id, {274, 72, 320, 118}},
        {typeid(CMovieButton), kMuteOut2Id, {274, 114, 320, 160}},
        {typeid(CMovieButton), kSwapOutId, {253, 30, 299, 76}},
        {typeid(CTextEdit), kIn1Id, {48, 271, 79, 279}},
        {typeid(CTextEdit), kIn2Id, {90, 271, 121, 279}},
        {typeid(CTextEdit), kConv1Id, {144, 271, 175, 279}},
        {typeid(CTextEdit), kConv2Id, {186, 271, 217, 279}},
        {typeid(CTextEdit), kOut1Id, {240, 271, 271, 279}},
        {typeid(CTextEdit), kOut2Id, {282, 271, 313, 279}},
        {typeid(CTextLabel), cModeIn1, {48, 287, 79, 295}},
        {typeid(CTextLabel), cModeIn2, {90, 287, 121, 295}},
        {typeid(CTextLabel), cModeConv1, {144, 287, 175, 295}},
        {typeid(CTextLabel), cModeConv2, {186, 287, 217, 295}},
        {typeid(CTextLabel), cModeOut1, {240, 287, 271, 295}},
        {typeid(CTextLabel), cModeOut2, {282, 287, 313, 295}},
        {typeid(CTextLabel), kModeId, {395, 271, 469, 279}},
    };
    EXPECT_EQ(CRect(0, 0, 522, 322), root->getViewSize());
    // Fatal on a mismatch, because the loop takes a view for each expected row and would otherwise
    // ask for one that does not exist.
    ASSERT_EQ(std::size(expected), container->getNbViews());
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        CView* view = container->getView(i);
        // typeid on the dereferenced pointer gives the object's real class, so a derived class
        // does not pass for its base.
        EXPECT_EQ(expected[i].type, typeid(*view));
        EXPECT_EQ(expected[i].rect, view->getViewSize());
        auto* control = dynamic_cast<CControl*>(view);
        ASSERT_TRUE(control);
        EXPECT_EQ(expected[i].tag, control->getTag());
    }
}

TEST_F(ShippedDescription, BitmapsDecodeAtTheirSizes)
{
    // The tall ones are vertical strips of equal images: mode_knob holds three of 86 by 86, the
    // buttons two of 46 by 46. The fader is the handle alone, 35 of the slider's 105 pixels.
    const struct
    {
        const char* name;
        int32_t width;
        int32_t height;
    } expected[] = {
        {"background", 522, 322}, {"fader", 31, 35},        {"mode_knob", 86, 258},
        {"mute_button", 46, 92},  {"phase_button", 46, 92}, {"sawp_button", 46, 92},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.name);
        auto bitmap = description.getBitmap(e.name);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(e.width, bitmap->getPixelWidth());
        EXPECT_EQ(e.height, bitmap->getPixelHeight());
    }
}

// Every attribute of every view reads back from the view as written, so each reached its setter;
// the ones no creator knows are exactly those that change nothing a user could see.
TEST_F(ShippedDescription, AttributesReadBackFromTheViews)
{
    const UIViewFactory& factory = description.getViewFactory();
    // Collects over the whole description, so a name counts once however many views carry it.
    std::set<std::string> unknown;
    auto check = [&](CView* view, const UINode& node)
    {
        const std::string& className = *node.attributes.getAttributeValue("class");
        for (const auto& [name, written] : node.attributes.all())
        {
            std::string value;
            // False means that no creator handles this attribute for the class. Such names are
            // gathered for the comparison at the end; the others must read back.
            if (!factory.getAttributeValue(view, className, name, value, &description))
            {
                unknown.insert(name);
                continue;
            }
            // Bound controls take range and default from the parameter; here nothing is bound.
            SCOPED_TRACE(className + " " + name);
            // Compares text, not numbers, so the way a value is formatted has to survive the round
            // trip too.
            EXPECT_EQ(written, value);
        }
    };
    const UINode* templateNode = description.getTemplateNode("view");
    check(root.get(), *templateNode);
    size_t index = 0;
    for (const auto& child : templateNode->children)
    {
        // Pairs nodes and views by position. This holds only while every child node yields exactly
        // one view, in the same order.
        check(container->getView(index++), *child);
    }
    // Works in both directions: an attribute that stops being understood fails here, and so does a
    // listed one that a creator starts to handle.
    EXPECT_EQ(
        (std::set<std::string>{
            "class", "name", "bitmap-offset", "text-rotation", "circle-drawing", "corona-color",
            "corona-dash-dot", "corona-drawing", "corona-from-center", "corona-inset",
            "corona-inverted", "corona-line-cap-butt", "corona-outline", "corona-outline-width-add",
            "handle-color", "handle-line-width", "handle-shadow-color", "skip-handle-drawing"}),
        unknown);
}

TEST_F(ShippedDescription, FocusDrawingIsOnInTheFocusColour)
{
    const UIAttributes* focus = description.getCustomAttributes(UIViewCreator::kFocusDrawing);
    ASSERT_TRUE(focus);
    // Starts as false so that the value checked below can only come from the description.
    bool enabled = false;
    EXPECT_TRUE(focus->getBooleanAttribute("enabled", enabled));
    EXPECT_TRUE(enabled);
    CColor color;
    // The attribute is resolved through getColor(), so it may be a colour's name as well as a
    // literal.
    EXPECT_TRUE(description.getColor(*focus->getAttributeValue("color"), color));
    EXPECT_EQ(CColor(255, 127, 0, 255), color);
}
