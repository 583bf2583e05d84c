// The control bitmaps: fader handle, mode knob strip and the key strips.
#include "artwork.h"
#include "paint.h"

#include <cmath>

namespace artwork
{

namespace
{
constexpr double kPi = M_PI;

cairo_surface_t* newRgba(int w, int h)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

cairo_pattern_t* vertical(double y0, double y1)
{
    return cairo_pattern_create_linear(0, y0, 0, y1);
}

void fillWith(cairo_t* cr, cairo_pattern_t* p)
{
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
} // namespace

// Fader handle, 31 x 35. The cap's centre line sits on row 14 so that over the 105 pixel
// travel it meets the scale marks at the top and bottom ends.
cairo_surface_t* drawFader()
{
    const int w = 31, h = 35;
    const double cx = 5, cy = 2, cw = 21, ch = 25, r = 3.5;
    cairo_surface_t* s = newRgba(w, h);
    cairo_t* cr = cairo_create(s);

    const PathFn cap = [&](cairo_t* c) { roundedRect(c, cx, cy, cw, ch, r); };
    softShadow(cr, w, h, cap, 0, 3.5, 2, rgb(0, 0, 0, 0.55));
    softShadow(cr, w, h, cap, 0, 1, 1, rgb(0, 0, 0, 0.35));

    // Body: two concave finger rests either side of the line, lit from above.
    cap(cr);
    cairo_pattern_t* body = vertical(cy, cy + ch);
    addStop(body, 0.00, rgb(250, 251, 252));
    addStop(body, 0.40, rgb(214, 217, 221));
    addStop(body, 0.47, rgb(196, 199, 203));
    addStop(body, 0.53, rgb(238, 240, 242));
    addStop(body, 0.92, rgb(200, 203, 207));
    addStop(body, 1.00, rgb(172, 175, 180));
    fillWith(cr, body);

    // Grip ridges above and below the line.
    cairo_set_line_width(cr, 1);
    for (double y : {6.0, 9.0, 19.0, 22.0})
    {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.13);
        cairo_move_to(cr, cx + 3, y + 0.5);
        cairo_line_to(cr, cx + cw - 3, y + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_move_to(cr, cx + 3, y + 1.5);
        cairo_line_to(cr, cx + cw - 3, y + 1.5);
        cairo_stroke(cr);
    }

    // The index line, the one dark mark a user reads the position by.
    cairo_set_source_rgba(cr, 0.10, 0.11, 0.12, 1);
    cairo_rectangle(cr, cx + 1, 14, cw - 2, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_rectangle(cr, cx + 1, 15, cw - 2, 1);
    cairo_fill(cr);

    // Rim: bright top edge, thin dark outline.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_move_to(cr, cx + r, cy + 1.5);
    cairo_line_to(cr, cx + cw - r, cy + 1.5);
    cairo_stroke(cr);
    roundedRect(cr, cx + 0.5, cy + 0.5, cw - 1, ch - 1, r - 0.5);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.08, 0.55);
    cairo_stroke(cr);

    cairo_destroy(cr);
    return s;
}

namespace
{
constexpr int kKnobSize = 86;
// The knob stands over its seat, whose centre is 36 rows from the top of the frame; the
// rows below hold the shadow.
constexpr double kKnobX = 43, kKnobY = 36;
constexpr double kSkirt = 29.5, kFace = 22.5;

void drawKnobFrame(cairo_t* cr, double pointerAngle)
{
    const double x = kKnobX, y = kKnobY;
    const int flutes = 24;
    const double pitch = 2 * kPi / flutes;
    // The knob turns as a whole, so its flutes turn with the pointer.
    const double turn = pointerAngle;

    auto skirtPath = [&](cairo_t* c)
    {
        const int steps = flutes * 12;
        for (int i = 0; i <= steps; ++i)
        {
            const double a = turn + 2 * kPi * i / steps;
            const double rr = kSkirt - 0.9 * (0.5 + 0.5 * std::cos(flutes * (a - turn)));
            const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
            i == 0 ? cairo_move_to(c, px, py) : cairo_line_to(c, px, py);
        }
        cairo_close_path(c);
    };

    const PathFn round = [&](cairo_t* c)
    {
        cairo_new_sub_path(c);
        cairo_arc(c, x, y, kSkirt, 0, 2 * kPi);
    };
    softShadow(cr, kKnobSize, kKnobSize, round, 0, 5, 3, rgb(0, 0, 0, 0.55));
    softShadow(cr, kKnobSize, kKnobSize, round, 0, 1.5, 1, rgb(0, 0, 0, 0.45));

    // Skirt: each flute has two slopes; the one turned towards the light from above is bright.
    cairo_save(cr);
    skirtPath(cr);
    cairo_clip(cr);
    for (int k = 0; k < flutes; ++k)
    {
        const double centre = turn + k * pitch;
        for (int side = -1; side <= 1; side += 2)
        {
            const double a0 = centre, a1 = centre + side * pitch / 2;
            const double normal = (a0 + a1) / 2 + side * 0.55;
            const double lit = 0.5 - 0.5 * std::sin(normal); // 1 facing up, 0 facing down
            const double grey = 128 + 114 * lit;
            cairo_move_to(cr, x, y);
            cairo_arc(cr, x, y, kSkirt + 2, std::min(a0, a1), std::max(a0, a1));
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, grey / 255, (grey + 2) / 255, (grey + 5) / 255);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    skirtPath(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.1, 0.11, 0.12, 0.4);
    cairo_stroke(cr);

    // Face: a slightly domed disc.
    const PathFn face = [&](cairo_t* c)
    {
        cairo_new_sub_path(c);
        cairo_arc(c, x, y, kFace, 0, 2 * kPi);
    };
    softShadow(cr, kKnobSize, kKnobSize, face, 0, 1.5, 1, rgb(0, 0, 0, 0.35));
    face(cr);
    cairo_pattern_t* dome = cairo_pattern_create_radial(x - 6, y - 9, 2, x, y, kFace);
    addStop(dome, 0.0, rgb(252, 253, 254));
    addStop(dome, 0.6, rgb(226, 229, 232));
    addStop(dome, 1.0, rgb(196, 199, 204));
    fillWith(cr, dome);
    face(cr);
    cairo_pattern_t* rim = vertical(y - kFace, y + kFace);
    addStop(rim, 0.0, rgb(255, 255, 255, 0.95));
    addStop(rim, 0.5, rgb(255, 255, 255, 0.0));
    addStop(rim, 1.0, rgb(0, 0, 0, 0.35));
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);

    // The thin turned ring on the face.
    cairo_set_line_width(cr, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + 0.7, 18, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 18, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.2, 0.22, 0.25, 0.45);
    cairo_stroke(cr);

    // Pointer dot, sunk into the face.
    const double dx = x + 13.5 * std::cos(pointerAngle), dy = y + 13.5 * std::sin(pointerAngle);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dx, dy + 0.7, 3, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dx, dy, 3, 0, 2 * kPi);
    cairo_pattern_t* dot = vertical(dy - 3, dy + 3);
    addStop(dot, 0, rgb(12, 13, 15));
    addStop(dot, 1, rgb(48, 51, 56));
    fillWith(cr, dot);
}
} // namespace

// Mode knob strip, three 86 x 86 frames: pointer at the lower left, left and upper left.
cairo_surface_t* drawModeKnob()
{
    const double deg = kPi / 180;
    // Angles in screen terms, y downwards: 145 degrees is 35 degrees below the horizontal.
    const double pointers[3] = {145 * deg, 180 * deg, 215 * deg};
    cairo_surface_t* s = newRgba(kKnobSize, 3 * kKnobSize);
    for (int frame = 0; frame < 3; ++frame)
    {
        cairo_surface_t* part = newRgba(kKnobSize, kKnobSize);
        cairo_t* pc = cairo_create(part);
        drawKnobFrame(pc, pointers[frame]);
        cairo_destroy(pc);

        cairo_t* cr = cairo_create(s);
        cairo_set_source_surface(cr, part, 0, frame * kKnobSize);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(part);
    }
    return s;
}

namespace
{
constexpr int kButtonSize = 46;
constexpr double kKeyX = 5, kKeyW = 36, kKeyR = 4;
// Raised key at the top of its frame; pressed it sinks by this many rows.
constexpr double kKeyTop = 2, kPress = 4;

struct KeyLook
{
    Colour rimTop, rimBottom, faceTop, faceBottom;
};

void drawSymbol(cairo_t* cr, ButtonSymbol symbol, double cx, double cy, const Colour& ink)
{
    setSource(cr, ink);
    if (symbol == ButtonSymbol::Swap)
    {
        // Two opposed arrows: the upper one points left.
        const double half = 9, head = 4.5, gap = 4;
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (int row = 0; row < 2; ++row)
        {
            const double y = cy + (row == 0 ? -gap : gap);
            const double dir = row == 0 ? -1 : 1; // -1 points left
            const double tip = cx + dir * half;
            cairo_move_to(cr, cx - dir * half, y);
            cairo_line_to(cr, tip - dir * head * 0.8, y);
            cairo_stroke(cr);
            cairo_move_to(cr, tip, y);
            cairo_line_to(cr, tip - dir * head * 1.2, y - head * 0.75);
            cairo_line_to(cr, tip - dir * head * 1.2, y + head * 0.75);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        return;
    }
    const char* text = symbol == ButtonSymbol::Mute ? "M" : "\xC3\x98"; // U+00D8
    setFont(cr, "Liberation Sans", symbol == ButtonSymbol::Mute ? 15 : 16, true);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_show_text(cr, text);
}

void drawKey(cairo_t* cr, int frameTop, bool on, ButtonSymbol symbol, const KeyLook& look)
{
    const double top = frameTop + kKeyTop + (on ? kPress : 0);
    const PathFn key = [&](cairo_t* c) { roundedRect(c, kKeyX, top, kKeyW, kKeyW, kKeyR); };

    // A raised key casts a long soft shadow, a pressed one only a tight contact shadow.
    cairo_save(cr);
    cairo_rectangle(cr, 0, frameTop, kButtonSize, kButtonSize);
    cairo_clip(cr);
    if (!on)
    {
        softShadow(cr, kButtonSize, kButtonSize * 2, key, 0, 3.5, 2, rgb(0, 0, 0, 0.42));
    }
    softShadow(cr, kButtonSize, kButtonSize * 2, key, 0, 1, 1, rgb(0, 0, 0, 0.4));
    cairo_restore(cr);

    // Rim: the sides of the key, bright at the top and dark at the bottom.
    key(cr);
    cairo_pattern_t* rim = vertical(top, top + kKeyW);
    addStop(rim, 0, look.rimTop);
    addStop(rim, 1, look.rimBottom);
    fillWith(cr, rim);

    // Face, inset more at the bottom where the key's front side shows.
    const double inset = 1.5, bottomInset = on ? 2.0 : 3.0;
    const PathFn face = [&](cairo_t* c)
    {
        roundedRect(c, kKeyX + inset, top + inset, kKeyW - 2 * inset, kKeyW - inset - bottomInset,
                    kKeyR - 1);
    };
    face(cr);
    cairo_pattern_t* fill = vertical(top, top + kKeyW);
    addStop(fill, 0, look.faceTop);
    addStop(fill, 1, look.faceBottom);
    fillWith(cr, fill);
    if (on)
    {
        innerShadow(cr, kButtonSize, kButtonSize * 2, face, 1.5, 2, rgb(0, 0, 0, 0.35));
    }
    else
    {
        // Soft sheen on the upper half of a raised face.
        face(cr);
        cairo_pattern_t* sheen = vertical(top, top + kKeyW * 0.6);
        addStop(sheen, 0, rgb(255, 255, 255, 0.45));
        addStop(sheen, 1, rgb(255, 255, 255, 0));
        fillWith(cr, sheen);
    }

    key(cr);
    cairo_set_line_width(cr, 1);
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, kKeyX + 0.5, top + 0.5, kKeyW - 1, kKeyW - 1, kKeyR - 0.5);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.07, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);

    const double faceCentreY = top + inset + (kKeyW - inset - bottomInset) / 2;
    const Colour ink = symbol == ButtonSymbol::Swap ? rgb(18, 52, 60) : rgb(34, 37, 41);
    // A faint light edge under the symbol makes it read as printed onto a lit surface.
    drawSymbol(cr, symbol, kKeyX + kKeyW / 2, faceCentreY + 0.6,
               rgb(255, 255, 255, on ? 0.2 : 0.5));
    drawSymbol(cr, symbol, kKeyX + kKeyW / 2, faceCentreY, ink);
}
} // namespace

// Key strip, two 46 x 46 frames: off (raised, light) above on (pressed, darker).
cairo_surface_t* drawButton(ButtonSymbol symbol)
{
    KeyLook off, on;
    if (symbol == ButtonSymbol::Swap)
    {
        off = {rgb(240, 252, 254), rgb(120, 160, 168), rgb(214, 242, 246), rgb(180, 222, 230)};
        on = {rgb(110, 170, 182), rgb(52, 104, 116), rgb(88, 168, 184), rgb(104, 184, 198)};
    }
    else
    {
        off = {rgb(252, 252, 253), rgb(138, 141, 146), rgb(238, 240, 242), rgb(208, 211, 215)};
        on = {rgb(150, 153, 158), rgb(92, 95, 100), rgb(160, 163, 168), rgb(178, 181, 186)};
    }
    cairo_surface_t* s = newRgba(kButtonSize, 2 * kButtonSize);
    cairo_t* cr = cairo_create(s);
    drawKey(cr, 0, false, symbol, off);
    drawKey(cr, kButtonSize, true, symbol, on);
    cairo_destroy(cr);
    return s;
}

} // namespace artwork
