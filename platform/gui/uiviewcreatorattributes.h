// The names of view classes and of their attributes in a UI description, defined once for the
// reader, the creators and the tests.
#pragma once

namespace VSTGUI
{
namespace UIViewCreator
{

// Classes.
inline constexpr const char* kCView = "CView";
// The factory compares a "class" value with these names by exact text, so case counts:
// "cviewcontainer" finds no creator and createView() returns null.
inline constexpr const char* kCViewContainer = "CViewContainer";
// A description cannot make a view of this class, because its creator's create() returns null. The
// name is needed as a link: CKnobBase gives it as its base, and the control attributes reach a
// knob through it.
inline constexpr const char* kCControl = "CControl";
inline constexpr const char* kCSlider = "CSlider";
// Also a base without views of its own. CAnimKnob names it as base, which is how the angle, inset
// and zoom attributes get applied to an animated knob.
inline constexpr const char* kCKnobBase = "CKnobBase";
inline constexpr const char* kCAnimKnob = "CAnimKnob";
inline constexpr const char* kCMovieButton = "CMovieButton";
inline constexpr const char* kCParamDisplay = "CParamDisplay";
inline constexpr const char* kCTextLabel = "CTextLabel";
inline constexpr const char* kCTextEdit = "CTextEdit";

// Elements and their own attributes.
inline constexpr const char* kRootElement = "vstgui-ui-description";
// The XML parser accepts any element name and stores it as written, so a misspelt section passes
// through it without an error.
inline constexpr const char* kBitmapsElement = "bitmaps";
inline constexpr const char* kBitmapElement = "bitmap";
inline constexpr const char* kColorsElement = "colors";
// The same text as kAttrFocusColor, which is an attribute name. They are separate constants, so
// changing one leaves the other as it was.
inline constexpr const char* kColorElement = "color";
inline constexpr const char* kFontsElement = "fonts";
inline constexpr const char* kFontElement = "font";
inline constexpr const char* kControlTagsElement = "control-tags";
// The same text as kAttrControlTag: as an element it defines a tag, as an attribute on a control
// it refers to one by name.
inline constexpr const char* kControlTagElement = "control-tag";
inline constexpr const char* kCustomElement = "custom";
inline constexpr const char* kAttributesElement = "attributes";
inline constexpr const char* kTemplateElement = "template";
inline constexpr const char* kViewElement = "view";
inline constexpr const char* kAttrName = "name";
inline constexpr const char* kAttrPath = "path";
inline constexpr const char* kAttrRGBA = "rgba";
inline constexpr const char* kAttrFontName = "font-name";
// The same text as kAttrSize, which views and templates use. Keep the two apart in code, since an
// edit to one constant does not carry over to the other.
inline constexpr const char* kAttrFontSize = "size";
inline constexpr const char* kAttrFontBold = "bold";
inline constexpr const char* kAttrFontItalic = "italic";
// Belongs to the control-tag entry. A control does not use this attribute: it gives the entry's
// name in kAttrControlTag, and CControlCreator gets the number through getTagForName().
inline constexpr const char* kAttrTag = "tag";
// The one attribute the factory reads itself. It selects the creator and thereby the chain of
// bases whose attributes are applied; without it createView() returns null.
inline constexpr const char* kAttrClass = "class";

// CView.
inline constexpr const char* kAttrOrigin = "origin";
inline constexpr const char* kAttrSize = "size";
inline constexpr const char* kAttrTransparent = "transparent";
inline constexpr const char* kAttrMouseEnabled = "mouse-enabled";
inline constexpr const char* kAttrOpacity = "opacity";
inline constexpr const char* kAttrWantsFocus = "wants-focus";
// The same text as kBitmapElement, but here it is an attribute of a view rather than an entry in
// the bitmaps section.
inline constexpr const char* kAttrBitmap = "bitmap";
inline constexpr const char* kAttrBackgroundOffset = "background-offset";

// CViewContainer.
inline constexpr const char* kAttrBackgroundColor = "background-color";
inline constexpr const char* kAttrBackgroundColorDrawStyle = "background-color-draw-style";

// CControl.
inline constexpr const char* kAttrControlTag = "control-tag";
// CControlCreator applies this after the minimum and maximum, whatever order the attributes have
// in the XML.
inline constexpr const char* kAttrDefaultValue = "default-value";
inline constexpr const char* kAttrMinValue = "min-value";
inline constexpr const char* kAttrMaxValue = "max-value";
inline constexpr const char* kAttrWheelIncValue = "wheel-inc-value";

// CSlider.
inline constexpr const char* kAttrHandleBitmap = "handle-bitmap";
inline constexpr const char* kAttrOrientation = "orientation";
inline constexpr const char* kAttrReverseOrientation = "reverse-orientation";
inline constexpr const char* kAttrMode = "mode";
// Listed with the slider, yet CKnobBaseCreator applies and reports it too, so a change to this
// text also changes what knobs accept.
inline constexpr const char* kAttrZoomFactor = "zoom-factor";
inline constexpr const char* kAttrHandleOffset = "handle-offset";
inline constexpr const char* kAttrTransparentHandle = "transparent-handle";
inline constexpr const char* kAttrDrawFrame = "draw-frame";
inline constexpr const char* kAttrDrawBack = "draw-back";
inline constexpr const char* kAttrDrawValue = "draw-value";
inline constexpr const char* kAttrDrawValueFromCenter = "draw-value-from-center";
inline constexpr const char* kAttrDrawValueInverted = "draw-value-inverted";
inline constexpr const char* kAttrDrawFrameColor = "draw-frame-color";
inline constexpr const char* kAttrDrawBackColor = "draw-back-color";
inline constexpr const char* kAttrDrawValueColor = "draw-value-color";

// CKnobBase and CAnimKnob.
inline constexpr const char* kAttrAngleStart = "angle-start";
inline constexpr const char* kAttrAngleRange = "angle-range";
// Handed to the knob as a double, while the two angles and the zoom factor are narrowed to float
// first.
inline constexpr const char* kAttrValueInset = "value-inset";
inline constexpr const char* kAttrHeightOfOneImage = "height-of-one-image";
// Applied with applyInteger(), unlike the height of one image beside it, which goes through
// applyDouble().
inline constexpr const char* kAttrSubPixmaps = "sub-pixmaps";

// CParamDisplay, CTextLabel and CTextEdit.
inline constexpr const char* kAttrFont = "font";
inline constexpr const char* kAttrFontColor = "font-color";
inline constexpr const char* kAttrBackColor = "back-color";
inline constexpr const char* kAttrFrameColor = "frame-color";
inline constexpr const char* kAttrShadowColor = "shadow-color";
inline constexpr const char* kAttrFontAntialias = "font-antialias";
inline constexpr const char* kAttrTextAlignment = "text-alignment";
// The capital D matters: XML attribute names are case-sensitive, and the parser keeps them as
// written.
inline constexpr const char* kAttrStyle3DIn = "style-3D-in";
inline constexpr const char* kAttrStyle3DOut = "style-3D-out";
inline constexpr const char* kAttrStyleNoFrame = "style-no-frame";
inline constexpr const char* kAttrStyleNoText = "style-no-text";
inline constexpr const char* kAttrStyleNoDraw = "style-no-draw";
inline constexpr const char* kAttrStyleShadowText = "style-shadow-text";
inline constexpr const char* kAttrStyleRoundRect = "style-round-rect";
inline constexpr const char* kAttrRoundRectRadius = "round-rect-radius";
inline constexpr const char* kAttrFrameWidth = "frame-width";
inline constexpr const char* kAttrTextInset = "text-inset";
inline constexpr const char* kAttrTextShadowOffset = "text-shadow-offset";
inline constexpr const char* kAttrValuePrecision = "value-precision";
inline constexpr const char* kAttrTitle = "title";
inline constexpr const char* kAttrImmediateTextChange = "immediate-text-change";
inline constexpr const char* kAttrSecureStyle = "secure-style";
inline constexpr const char* kAttrStyleDoubleClick = "style-doubleclick";

// Custom attribute sets that the editor reads.
inline constexpr const char* kFocusDrawing = "FocusDrawing";
// This and the next two are looked up inside a custom attribute set, not on a view, so short names
// such as "color" do not collide with view attributes.
inline constexpr const char* kAttrFocusEnabled = "enabled";
inline constexpr const char* kAttrFocusColor = "color";
inline constexpr const char* kAttrFocusWidth = "width";

} // namespace UIViewCreator
} // namespace VSTGUI
