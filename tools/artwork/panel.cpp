// The background panel, 522 x 322, opaque. Light comes from above throughout.
#include "artwork.h"
#include "paint.h"

#include <cmath>
#include <vector>

namespace artwork
{

namespace
{
constexpr int kWidth = 522, kHeight = 322;
constexpr double kPi = M_PI;
// Slot centres in three pairs, whose midpoints 84, 180 and 276 are the heading centres in
// drawStages. Move both together.
constexpr int kFaderX[6] = {63, 105, 159, 201, 255, 297};
// The knob in controls.cpp has a skirt radius of 29.5, so with the centres aligned a ring of 7
// pixels of the seat shows around it.
constexpr double kKnobX = 432, kKnobY = 209, kSeatRadius = 36.5;
const char* const kFont = "Liberation Sans";
const Colour kInk = rgb(58, 62, 68);

// Keeps a sum within 0 to 255 before it is narrowed to a byte, where 256 would otherwise wrap
// round to black.
double clampByte(double v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Fine horizontal streaks of brushed metal, added to the pixels already drawn.
void brush(cairo_surface_t* s, int x0, int x1, double strength, uint32_t seed)
{
    // Pending cairo drawing must reach the pixel memory before it is read and changed directly;
    // the mark_dirty at the end tells cairo about the change.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    Xorshift rng(seed);
    const int width = x1 - x0;
    std::vector<double> raw(static_cast<size_t>(width));
    std::vector<double> streak(static_cast<size_t>(width));
    for (int y = 0; y < kHeight; ++y)
    {
        // The whole row of noise is drawn before it is averaged, because the mean at each pixel
        // also looks ahead. Changing the number or order of generator calls changes all the grain
        // after it.
        for (auto& v : raw)
        {
            v = rng.signedUnit();
        }
        // A long running mean along the row turns white noise into streaks.
        const int half = 14;
        for (int x = 0; x < width; ++x)
        {
            double sum = 0;
            for (int k = -half; k <= half; ++k)
            {
                // The row wraps round, so the mean needs no special case at the ends: with width
                // 522, x = 3 and k = -14 read index 511. The width must be at least 14 for the
                // index to stay non-negative.
                sum += raw[static_cast<size_t>((x + k + width) % width)];
            }
            // Divides by the square root of the 29 samples, not by 29. The spread of a sum of
            // independent values grows with that root, so the streaks keep the strength of the raw
            // noise instead of being averaged almost flat.
            streak[static_cast<size_t>(x)] = sum / std::sqrt(2.0 * half + 1);
        }
        // One offset shared by the entire row, which makes neighbouring rows differ slightly in
        // brightness.
        const double rowTone = rng.signedUnit() * 0.8;
        for (int x = 0; x < width; ++x)
        {
            const double delta = strength * (0.9 * streak[static_cast<size_t>(x)] + rowTone +
                                             0.35 * raw[static_cast<size_t>(x)]);
            unsigned char* p = data + y * stride + (x0 + x) * 4;
            // Pixels take four bytes. On a little-endian machine the first three are the colour
            // channels, and since all get the same delta the grain stays neutral grey whatever
            // their order.
            for (int c = 0; c < 3; ++c)
            {
                // Rounds to nearest; a bare cast would drop the fraction and darken the plate
                // slightly overall.
                p[c] = static_cast<unsigned char>(std::lround(clampByte(p[c] + delta)));
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

// The surface is passed beside its context because brush edits the pixels directly, so both must
// refer to the same image. The grain has to follow the base gradient, which would paint over it,
// and precede the sheen, which then lies smoothly on top.
void drawPanel(cairo_t* cr, cairo_surface_t* s)
{
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, kHeight);
    addStop(base, 0.0, rgb(241, 242, 243));
    addStop(base, 1.0, rgb(228, 229, 230));
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    brush(s, 0, kWidth, 1.1, 0x56a3c1u);

    // A broad soft sheen across the upper part of the plate.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(200, -60, 40, 200, -60, 360);
    // The gradient is centred above the plate. Its nearest visible point, (200, 0), is 60 away, a
    // sixteenth of the way from radius 40 to 360, so the white peaks at about 0.21 and is gone 300
    // rows down.
    addStop(sheen, 0, rgb(255, 255, 255, 0.22));
    addStop(sheen, 1, rgb(255, 255, 255, 0));
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);

    // Plate edges: lit top edge, shaded bottom edge.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_rectangle(cr, 0, 0, kWidth, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_rectangle(cr, 0, kHeight - 1, kWidth, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_rectangle(cr, 0, kHeight - 2, kWidth, 1);
    cairo_fill(cr);
}

// Draws a dark surround, a head lit from the upper left and a slot at the given angle in radians.
// The slot reaches 3.2 from the centre, so it stays inside the head radius of 4.
void drawScrew(cairo_t* cr, double x, double y, double slotAngle)
{
    const double r = 4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + 0.8, r + 0.6, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_pattern_t* head = cairo_pattern_create_radial(x - 1.5, y - 2, 0.5, x, y, r);
    addStop(head, 0, rgb(205, 208, 212));
    addStop(head, 1, rgb(110, 114, 120));
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);

    const double c = std::cos(slotAngle) * (r - 0.8), s = std::sin(slotAngle) * (r - 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The light copy of the slot lies 0.7 lower and comes first, so only its lower edge shows
    // beside the dark line.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_move_to(cr, x - c, y - s + 0.7);
    cairo_line_to(cr, x + c, y + s + 0.7);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.12, 0.13, 0.15, 0.95);
    cairo_move_to(cr, x - c, y - s);
    cairo_line_to(cr, x + c, y + s);
    cairo_stroke(cr);
}

// Dark anodised side cheeks, rounded across their width.
void drawSideBar(cairo_t* cr, double x0, double x1, bool left)
{
    const double w = x1 - x0;
    // The plate meets each cheek in a shallow shadow.
    cairo_pattern_t* shade = left ? cairo_pattern_create_linear(x1, 0, x1 + 5, 0)
                                  : cairo_pattern_create_linear(x0, 0, x0 - 5, 0);
    addStop(shade, 0, rgb(0, 0, 0, 0.22));
    addStop(shade, 1, rgb(0, 0, 0, 0));
    cairo_set_source(cr, shade);
    // Limited to the five columns on the plate side, since the gradient's end colours continue
    // beyond its two points.
    if (left)
    {
        cairo_rectangle(cr, x1, 0, 5, kHeight);
    }
    else
    {
        cairo_rectangle(cr, x0 - 5, 0, 5, kHeight);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    // Two layers shade the cheek: an opaque gradient across the width gives the rounding, then a
    // faint one from top to bottom adds the light from above.
    cairo_pattern_t* across = cairo_pattern_create_linear(x0, 0, x1, 0);
    addStop(across, 0.00, rgb(34, 36, 39));
    addStop(across, 0.30, rgb(78, 82, 87));
    addStop(across, 0.55, rgb(62, 65, 70));
    addStop(across, 1.00, rgb(30, 32, 35));
    cairo_set_source(cr, across);
    cairo_rectangle(cr, x0, 0, w, kHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(across);

    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, kHeight);
    addStop(down, 0, rgb(255, 255, 255, 0.08));
    addStop(down, 1, rgb(0, 0, 0, 0.12));
    cairo_set_source(cr, down);
    cairo_rectangle(cr, x0, 0, w, kHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(down);

    // Edge lines: a dark seam against the plate and a bright chamfer at the top.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    // The seam is the bar's innermost column: the last one of the left bar, the first one of the
    // right bar.
    cairo_rectangle(cr, left ? x1 - 1 : x0, 0, 1, kHeight);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_rectangle(cr, x0, 0, w, 1);
    cairo_fill(cr);

    const double cx = (x0 + x1) / 2;
    // Each of the four screws has its own slot angle, so they do not look stamped from one
    // picture.
    drawScrew(cr, cx, 17, left ? 0.6 : 2.1);
    drawScrew(cr, cx, kHeight - 17, left ? 1.9 : 0.3);
}

// A line cut into the plate: dark groove with a lit lower/right lip.
void groove(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    // Expects a horizontal or vertical line. The half-pixel shift centres the stroke on one row or
    // column; on whole coordinates it would smear over two at half strength. A vertical groove at
    // x = 131 darkens column 131 and lights column 132.
    cairo_set_line_width(cr, 1);
    const bool vertical = x0 == x1;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.14);
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_move_to(cr, x0 + (vertical ? 1.5 : 0.5), y0 + (vertical ? 0.5 : 1.5));
    cairo_line_to(cr, x1 + (vertical ? 1.5 : 0.5), y1 + (vertical ? 0.5 : 1.5));
    cairo_stroke(cr);
}

void drawStages(cairo_t* cr)
{
    setFont(cr, kFont, 8, true);
    const struct
    {
        double centre;
        const char* name;
    } stages[] = {{84, "INPUT"}, {180, "MATRIX"}, {276, "OUTPUT"}};
    for (const auto& st : stages)
    {
        // Must follow setFont, since the measured width decides where the rules beside the name
        // stop.
        const double width = trackedWidth(cr, st.name, 1.6);
        engravedText(cr, st.centre, 21, st.name, 1.6, Align::Centre, kInk, 0.85);
        // Short rules either side of the name, as on a printed front panel.
        const double gap = width / 2 + 5;
        groove(cr, st.centre - 40, 17, st.centre - gap, 17);
        groove(cr, st.centre + gap, 17, st.centre + 40, 17);
    }
    // The same three positions are repeated in drawDisplay, where the lines continue inside the
    // display; change both lists together.
    for (double x : {131.0, 227.0, 342.0})
    {
        groove(cr, x, 12, x, 255);
    }
}

void drawFaderSlot(cairo_t* cr, int centre)
{
    // Five columns from centre - 2 to centre + 2, so the slot is symmetrical about the centre
    // pixel column.
    const double x = centre - 2, y = 170, w = 5, h = 77;
    const PathFn slot = [&](cairo_t* c) { roundedRect(c, x, y, w, h, 2.5); };

    // Lit lip along the lower edge, then the dark opening with its shaded upper wall.
    roundedRect(cr, x - 0.5, y, w + 1, h + 1.2, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    roundedRect(cr, x - 0.5, y - 0.8, w + 1, h + 0.8, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    slot(cr);
    cairo_pattern_t* across = cairo_pattern_create_linear(x, 0, x + w, 0);
    addStop(across, 0, rgb(10, 11, 12));
    addStop(across, 0.5, rgb(34, 36, 39));
    addStop(across, 1, rgb(18, 19, 21));
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
    // The mask spans the whole panel because the slot path is in panel coordinates.
    innerShadow(cr, kWidth, kHeight, slot, 3, 2, rgb(0, 0, 0, 0.8));

    // Eleven marks each side, the ends and the middle longer.
    for (int i = 0; i <= 10; ++i)
    {
        // Marks run from row 173 to row 243 in steps of 7, which leaves the slot extending 3 rows
        // past the scale at either end.
        const int my = 173 + 7 * i;
        const bool major = i == 0 || i == 5 || i == 10;
        const int length = major ? 7 : 4;
        const double alpha = major ? 0.85 : 0.6;
        for (int side = -1; side <= 1; side += 2)
        {
            // Marks grow outwards from a fixed inner column. For centre 63 a long mark on the left
            // covers columns 52 to 58 and one on the right 68 to 74, with the same gap to the
            // slot.
            const int near = side < 0 ? centre - 5 : centre + 5;
            const int start = side < 0 ? near - length + 1 : near;
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_rectangle(cr, start, my + 1, length, 1);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, alpha);
            cairo_rectangle(cr, start, my, length, 1);
            cairo_fill(cr);
        }
    }
}

void drawDisplay(cairo_t* cr)
{
    const double x = 38, y = 265, w = 444, h = 36, r = 5;
    const PathFn strip = [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); };

    // Bezel: lit lower lip, shaded upper lip.
    roundedRect(cr, x - 1, y - 1, w + 2, h + 2.5, r + 1);
    cairo_pattern_t* bezel = cairo_pattern_create_linear(0, y - 1, 0, y + h + 1.5);
    addStop(bezel, 0, rgb(0, 0, 0, 0.35));
    addStop(bezel, 0.5, rgb(0, 0, 0, 0.12));
    addStop(bezel, 1, rgb(255, 255, 255, 0.95));
    cairo_set_source(cr, bezel);
    cairo_fill(cr);
    cairo_pattern_destroy(bezel);

    strip(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(glass, 0, rgb(16, 19, 18));
    addStop(glass, 1, rgb(30, 35, 33));
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // Has to follow the glass fill, which would otherwise hide it.
    innerShadow(cr, kWidth, kHeight, strip, 3, 3, rgb(0, 0, 0, 0.9));

    // Segment rules under the stage dividers, so each readout sits in its own window.
    cairo_set_line_width(cr, 1);
    // These positions match the dividers in drawStages.
    for (double sx : {131.0, 227.0, 342.0})
    {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
        cairo_move_to(cr, sx + 0.5, y + 6);
        cairo_line_to(cr, sx + 0.5, y + h - 5);
        cairo_stroke(cr);
    }
    // Faint reflection on the upper half of the glass.
    cairo_save(cr);
    strip(cr);
    cairo_clip(cr);
    cairo_pattern_t* reflect = cairo_pattern_create_linear(0, y, 0, y + h / 2);
    addStop(reflect, 0, rgb(255, 255, 255, 0.05));
    addStop(reflect, 1, rgb(255, 255, 255, 0));
    cairo_set_source(cr, reflect);
    cairo_rectangle(cr, x, y, w, h / 2);
    cairo_fill(cr);
    cairo_pattern_destroy(reflect);
    cairo_restore(cr);
}

void drawKnobSeat(cairo_t* cr)
{
    const double x = kKnobX, y = kKnobY, r = kSeatRadius;
    const PathFn seat = [&](cairo_t* c)
    {
        cairo_new_sub_path(c);
        cairo_arc(c, x, y, r, 0, 2 * kPi);
    };
    // Lit lower rim and shaded upper rim of the recess.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + 0.8, r + 1, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y - 0.8, r + 1, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);

    seat(cr);
    cairo_pattern_t* well = cairo_pattern_create_linear(0, y - r, 0, y + r);
    addStop(well, 0, rgb(22, 24, 27));
    addStop(well, 1, rgb(58, 62, 67));
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
    innerShadow(cr, kWidth, kHeight, seat, 4, 3, rgb(0, 0, 0, 0.85));

    // Position marks and their names, one per mode, at the pointer's three angles.
    const double deg = kPi / 180;
    // The angles repeat those in drawModeKnob and must change with them, or the pointer will miss
    // its marks. The escapes spell an arrow in UTF-8; a hex escape takes in every hex digit after
    // it, so a name with A to F directly after an arrow would need a split literal.
    const struct
    {
        double angle;
        const char* name;
    } marks[] = {{145 * deg, "LR\xE2\x86\x92MS"},
                 {180 * deg, "MS\xE2\x86\x92LR"},
                 {215 * deg, "LR\xE2\x86\x92MS\xE2\x86\x92LR"}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2);
    for (const auto& m : marks)
    {
        // Each mark is an arc of 12 degrees, about 8.7 pixels long at radius 41.5, and the round
        // caps add a pixel at each end.
        const double span = 6 * deg, radius = r + 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y + 0.8, radius, m.angle - span, m.angle + span);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, m.angle - span, m.angle + span);
        setSource(cr, kInk);
        cairo_stroke(cr);
    }
    // The cap style stays in the context, so it is put back for the grooves drawn later by
    // drawBrand.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setFont(cr, kFont, 7.5, true);
    for (const auto& m : marks)
    {
        const double radius = r + 10;
        // All three angles point left of the knob, so right-aligned names end at this point and
        // grow away from it. At 180 degrees it is (385.5, 209); the baseline is set 2.7 lower to
        // bring the letters level with the mark.
        const double tx = x + radius * std::cos(m.angle);
        const double ty = y + radius * std::sin(m.angle);
        engravedText(cr, tx, ty + 2.7, m.name, 0.3, Align::Right, kInk, 0.8);
    }

    setFont(cr, kFont, 8, true);
    engravedText(cr, x, y - r - 7, "MODE", 1.6, Align::Centre, kInk, 0.85);
}

void drawGrille(cairo_t* cr)
{
    const double hole = 3.3;
    const struct
    {
        double y;
        int count;
    } rows[] = {{35.5, 7}, {45.5, 8}, {55.5, 7}};
    for (const auto& row : rows)
    {
        // Centres the row on the knob's column at a spacing of 12. Seven holes start at 396.5 and
        // eight at 390.5, so the middle row is staggered by half a step.
        const double first = kKnobX + 0.5 - 6.0 * (row.count - 1);
        for (int i = 0; i < row.count; ++i)
        {
            const double hx = first + 12.0 * i;
            // Every hole is a light disc set low, a shade disc set high and the dark hole on top,
            // leaving thin crescents at its rim.
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, row.y + 0.8, hole + 0.5, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, row.y - 0.5, hole + 0.4, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
            cairo_fill(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, row.y, hole, 0, 2 * kPi);
            cairo_pattern_t* depth =
                cairo_pattern_create_radial(hx, row.y - 1.2, 0.3, hx, row.y, hole);
            addStop(depth, 0, rgb(6, 6, 8));
            addStop(depth, 0.7, rgb(18, 19, 21));
            addStop(depth, 1, rgb(52, 55, 60));
            cairo_set_source(cr, depth);
            cairo_fill(cr);
            cairo_pattern_destroy(depth);
        }
    }
}

// The emblem: the left/right axes drawn as a square turned by 45 degrees around the upright
// mid axis, the turn that the matrix makes.
void drawEmblem(cairo_t* cr, double x, double y, double r)
{
    // Builds the path only. Cairo keeps path points already transformed, so the diamond survives
    // the restore, and the gradients set afterwards run straight down the panel instead of turning
    // with it.
    auto diamond = [&](double cy, double grow)
    {
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_rotate(cr, kPi / 4);
        // A square of side r times the root of 2 has its corners r from the centre before
        // rounding; r = 10.5 gives about 14.85. The extra 1 moves each edge out by half a pixel
        // for the rims.
        const double side = r * std::sqrt(2.0) + grow;
        roundedRect(cr, -side / 2, -side / 2, side, side, 2.5);
        cairo_restore(cr);
    };
    // An enamelled badge: lit lip below, dark body, the mid axis in the accent colour.
    diamond(y + 1, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    diamond(y, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    diamond(y, 0);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y - r, 0, y + r);
    addStop(body, 0, rgb(70, 76, 84));
    addStop(body, 1, rgb(30, 33, 37));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    cairo_pattern_t* mid = cairo_pattern_create_linear(0, y - r, 0, y + r);
    addStop(mid, 0, rgb(120, 214, 230));
    addStop(mid, 1, rgb(40, 150, 170));
    cairo_set_source(cr, mid);
    roundedRect(cr, x - 1.5, y - r * 0.62, 3, r * 1.24, 1.5);
    cairo_fill(cr);
    cairo_pattern_destroy(mid);
    // Side: two short ticks across the axis.
    cairo_set_source_rgba(cr, 0.86, 0.88, 0.9, 1);
    cairo_rectangle(cr, x - r * 0.42, y - 0.6, r * 0.22, 1.2);
    cairo_rectangle(cr, x + r * 0.2, y - 0.6, r * 0.22, 1.2);
    cairo_fill(cr);
}

void drawBrand(cairo_t* cr)
{
    const double baseline = 95;
    setFont(cr, kFont, 25, true);
    const double tracking = 3.5;
    // Measured in the font just set, because the emblem, gap and name are centred on the knob's
    // column as one group.
    const double textWidth = trackedWidth(cr, "VORN", tracking);
    const double emblemR = 10.5, gap = 9;
    const double total = 2 * emblemR + gap + textWidth;
    const double left = kKnobX - total / 2;
    drawEmblem(cr, left + emblemR, baseline - 9, emblemR);

    setFont(cr, kFont, 25, true);
    engravedText(cr, left + 2 * emblemR + gap, baseline, "VORN", tracking, Align::Left,
                 rgb(44, 48, 54), 0.9);

    setFont(cr, kFont, 7, false);
    engravedText(cr, kKnobX, baseline + 16, "MID / SIDE MATRIX", 1.4, Align::Centre, kInk, 0.8);
    groove(cr, kKnobX - 46, baseline + 24, kKnobX + 46, baseline + 24);
}
} // namespace

// The plate comes first, since its base covers the whole image and its grain alters whatever is
// already there. The side bars come last and cover the plate's outer columns, edge lines included.
// The format has no alpha channel, which makes the result opaque.
cairo_surface_t* drawBackground()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    drawPanel(cr, s);
    drawStages(cr);
    for (int x : kFaderX)
    {
        drawFaderSlot(cr, x);
    }
    drawDisplay(cr);
    drawKnobSeat(cr);
    drawGrille(cr);
    drawBrand(cr);
    drawSideBar(cr, 0, 13, true);
    drawSideBar(cr, 507, 522, false);
    cairo_destroy(cr);
    return s;
}

} // namespace artwork
