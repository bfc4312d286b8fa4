// Interface pictures: nine-slice frames, the popup pattern, buttons, check boxes, captions,
// character-map number strips, tutorial pictures and the waiting spinner.
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Paints interface pictures as vector shapes on a cairo context supplied by the caller. Each draw
// function takes the picture's pixel size and places its shapes from it. Shapes are layered back
// to front, so later fills cover earlier ones and the order of steps is part of the look. A cairo
// fill or stroke consumes the current path, so a shape painted twice is either rebuilt or kept
// with a preserve call. Both button functions choose a colour set, paint a shared face, and use
// the centre it returns to place their label or icon.
const Color kInk = rgb(0x1D2A55);

// The three tones of one button: light starts the face's top gradient when not pressed, mid is its
// body, and dark is the lip below. The tables below fill it by position, so the field order
// matters.
struct Palette {
    Color light, mid, dark;
};

Palette paletteOf(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return {rgb(0x9BF06B), rgb(0x43C23A), rgb(0x24862A)};
        case ButtonColor::Orange:
            return {rgb(0xFFD27A), rgb(0xFF9A2E), rgb(0xD0601A)};
        case ButtonColor::Blue:
            return {rgb(0x8FD3FF), rgb(0x3A8DF0), rgb(0x2255B8)};
        case ButtonColor::Red:
            return {rgb(0xFF9A9A), rgb(0xF0454F), rgb(0xB02234)};
        case ButtonColor::Yellow:
            return {rgb(0xFFF08A), rgb(0xFFC928), rgb(0xD98F12)};
        case ButtonColor::Grey:
            return {rgb(0xD5DAE2), rgb(0x9AA3B1), rgb(0x67707F)};
        case ButtonColor::Sky:
            return {rgb(0xB8ECFF), rgb(0x5CC2F5), rgb(0x2E86C8)};
    }
    // Reached only by a value that matches none of the cases above; the switch has no default, so
    // a compiler can warn when a new colour is left out.
    return {rgb(0xFFFFFF), rgb(0xCCCCCC), rgb(0x888888)};
}

// A candy button face: outline, lip, gradient body, gloss. Returns the face's vertical centre.
double buttonFace(cairo_t* cr, double x, double y, double w, double h, double r, const Palette& p,
                  bool pressed) {
    // Pressing moves the top down by 4 and thins the lip from 6 to 2, while the bottom edge stays
    // put. The face keeps its height: with h = 60, fh is 60 - 5 - 6 = 49 raised and 60 - 5 - 2 - 4
    // = 49 pressed.
    const double lip = pressed ? 2 : 6;
    const double top = y + (pressed ? 4 : 0);
    roundedRect(cr, x, top, w, h - (pressed ? 4 : 0), r);
    setSource(cr, kInk);
    cairo_fill(cr);
    // The dark body is taller than the face painted over it by exactly the lip, so only that strip
    // stays visible along the bottom.
    roundedRect(cr, x + 2.5, top + 2.5, w - 5, h - 5 - (pressed ? 4 : 0), r - 2.5);
    setSource(cr, p.dark);
    cairo_fill(cr);
    const double fh = h - 5 - lip - (pressed ? 4 : 0);
    roundedRect(cr, x + 2.5, top + 2.5, w - 5, fh, r - 2.5);
    setLinear(cr, 0, top, 0, top + fh,
              {{0, pressed ? p.mid : p.light}, {0.55, p.mid}, {1, darken(p.mid, 0.08)}});
    cairo_fill(cr);
    // The fill above consumed the path, so the same rectangle is built again for its white rim.
    roundedRect(cr, x + 2.5, top + 2.5, w - 5, fh, r - 2.5);
    setSource(cr, rgb(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Gloss over the upper half.
    roundedRect(cr, x + 9, top + 6, w - 18, fh * 0.38, std::max(2.0, r - 8));
    setLinear(cr, 0, top + 6, 0, top + 6 + fh * 0.38, {{0, rgb(0xFFFFFF, 0.6)}, {1, rgb(0xFFFFFF, 0.08)}});
    cairo_fill(cr);
    // With y = 2 and h = 60 this gives 29 raised and 33 pressed, so anything centred on it sinks
    // with the face.
    return top + 2.5 + fh / 2;
}

// Only adds outlines to the current path; the caller fills and strokes them. At s = 1 the shapes
// reach about 16 units from the centre. An unlisted name adds nothing, which leaves a button
// without a symbol.
void iconPath(cairo_t* cr, const std::string& icon, double cx, double cy, double s) {
    if (icon == "pause") {
        roundedRect(cr, cx - 11 * s, cy - 13 * s, 8 * s, 26 * s, 2.5 * s);
        roundedRect(cr, cx + 3 * s, cy - 13 * s, 8 * s, 26 * s, 2.5 * s);
    } else if (icon == "back") {
        cairo_move_to(cr, cx - 15 * s, cy);
        cairo_line_to(cr, cx - 1 * s, cy - 14 * s);
        cairo_line_to(cr, cx - 1 * s, cy - 6 * s);
        cairo_line_to(cr, cx + 14 * s, cy - 6 * s);
        cairo_line_to(cr, cx + 14 * s, cy + 6 * s);
        cairo_line_to(cr, cx - 1 * s, cy + 6 * s);
        cairo_line_to(cr, cx - 1 * s, cy + 14 * s);
        cairo_close_path(cr);
    } else if (icon == "music") {
        ellipse(cr, cx - 8 * s, cy + 10 * s, 6 * s, 4.5 * s);
        ellipse(cr, cx + 10 * s, cy + 6 * s, 6 * s, 4.5 * s);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 4 * s, cy + 10 * s);
        cairo_line_to(cr, cx - 4 * s, cy - 12 * s);
        cairo_line_to(cr, cx + 16 * s, cy - 16 * s);
        cairo_line_to(cr, cx + 16 * s, cy + 6 * s);
        cairo_line_to(cr, cx + 12 * s, cy + 6 * s);
        cairo_line_to(cr, cx + 12 * s, cy - 9 * s);
        cairo_line_to(cr, cx, cy - 6.5 * s);
        cairo_line_to(cr, cx, cy + 10 * s);
        cairo_close_path(cr);
    } else if (icon == "sound") {
        cairo_move_to(cr, cx - 16 * s, cy - 6 * s);
        cairo_line_to(cr, cx - 8 * s, cy - 6 * s);
        cairo_line_to(cr, cx + 2 * s, cy - 15 * s);
        cairo_line_to(cr, cx + 2 * s, cy + 15 * s);
        cairo_line_to(cr, cx - 8 * s, cy + 6 * s);
        cairo_line_to(cr, cx - 16 * s, cy + 6 * s);
        cairo_close_path(cr);
    }
}

}  // namespace

void drawPopupOutline(cairo_t* cr, int w, int h) {
    // Icy frame band 10 px wide: it covers the pattern's clip edge 7.5 px in, and the 15 px corners
    // hold the whole rounding, so any size stretches cleanly.
    const double r = 13;
    // The outer rounding ends 1 + 13 = 14 px in and the inner one 11 + 4 = 15 px in, so both stay
    // within the 15 px corners. A larger radius or inset would push curves into the stretched
    // part.
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    roundedRect(cr, 11, 11, w - 22, h - 22, r - 9);
    // Both rectangles are in one path, and the even-odd rule fills only the area between them,
    // leaving the middle transparent. The rule is context state, so it is put back to winding
    // afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0xFFFFFF)}, {0.5, rgb(0xE3F1FF)}, {1, rgb(0xB6D3F5)}});
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    setSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 11, 11, w - 22, h - 22, r - 9);
    setSource(cr, rgb(0x3C5C9E));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawPanel(cairo_t* cr, int w, int h) {
    // White so a tint colours it; the 25 px caps hold the rounded corners.
    const double r = 22;
    // The 3 px stroke is centred on this edge, so an inset of 1.5 puts its outer side exactly on
    // the picture's border. The curve ends 1.5 + 22 = 23.5 px in, inside the 25 px caps.
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0xFFFFFF)}, {1, rgb(0xF1F6FC)}});
    cairo_fill_preserve(cr);
    setSource(cr, rgb(0xC9D6E8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 5, 5, w - 10, h - 10, r - 4);
    setSource(cr, rgb(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawSkyFrame(cairo_t* cr, int w, int h, bool pale) {
    const double r = 17;
    // Three opaque fills, each inset further, leave 2 px of ink and 4 px of white around the
    // gradient. The radii shrink with the insets to keep the bands even round the corners, which
    // end at most 19 px in.
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    setSource(cr, kInk);
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, r - 2);
    setSource(cr, rgb(0xFFFFFF));
    cairo_fill(cr);
    roundedRect(cr, 7, 7, w - 14, h - 14, r - 5);
    if (pale)
        setLinear(cr, 0, 7, 0, h - 7, {{0, rgb(0xE8F5FF)}, {1, rgb(0xB9D8F5)}});
    else
        setLinear(cr, 0, 7, 0, h - 7, {{0, rgb(0x6FC8FF)}, {1, rgb(0x2A7FDB)}});
    cairo_fill(cr);
}

void drawPopupPattern(cairo_t* cr, int w, int h) {
    // Deep dusk blue with faint diagonal stripes and snowflakes; white text stays readable on it.
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0x34589F)}, {0.5, rgb(0x2A4A8E)}, {1, rgb(0x223A78)}});
    cairo_paint(cr);
    cairo_save(cr);
    setSource(cr, rgb(0xFFFFFF, 0.05));
    // Each stripe is 24 px wide in a 48 px period and shifts right by h on its way down. Starting
    // at -h covers the lower left corner: the stripe that begins there reaches the bottom at x =
    // 0.
    for (int x = -h; x < w + h; x += 48) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 24, 0);
        cairo_line_to(cr, x + 24 + h, h);
        cairo_line_to(cr, x + h, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    Rng rng(33);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        // The seed is fixed and these values are drawn from left to right, so adding or reordering
        // a draw would change the flakes that follow.
        double x = rng.range(0, w), y = rng.range(0, h), s = rng.range(4, 9);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, 1));
        // Three lines through the centre, 60 degrees apart, make six arms.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -s, 0);
            cairo_line_to(cr, s, 0);
            cairo_rotate(cr, M_PI / 3);
        }
        // Path points are already transformed when they are added, so the flake keeps its turn
        // after the restore, and the stroke settings below are made outside the saved state.
        cairo_restore(cr);
        setSource(cr, rgb(0xFFFFFF, rng.range(0.06, 0.14)));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void drawButton(cairo_t* cr, int w, int h, const std::string& label, ButtonColor color, bool pressed) {
    const Palette p = paletteOf(color);
    withShadow(cr, w, h, 0, 3, 3, rgb(0x0B1530, 0.4), [&](cairo_t* c) {
        // The face leaves 4 px free at each side, 2 above and 6 below, which gives the shadow room
        // inside the picture.
        double cy = buttonFace(c, 4, 2, w - 8, h - 8, (h - 8) * 0.42, p, pressed);
        TextStyle style;
        // The label starts from 42 percent of the face's height and is fitted to w - 40, so long
        // words get smaller instead of running into the rounded ends.
        style.size = fitTextSize(c, label, (h - 8) * 0.42, w - 40);
        style.top = rgb(0xFFFFFF);
        style.bottom = color == ButtonColor::Grey ? rgb(0xE4E7EC) : rgb(0xFFF6D0);
        style.outline = darken(p.dark, 0.35);
        style.outlineWidth = std::max(2.5, style.size * 0.1);
        drawText(c, w, h, label, w / 2.0, cy, style, "H");
    });
}

void drawRoundIconButton(cairo_t* cr, int w, int h, const std::string& icon, ButtonColor color,
                         bool pressed) {
    const Palette p = paletteOf(color);
    // The length test comes first because size() - 4 would wrap round for a shorter name and make
    // compare throw. "music_off" gives the base "music" with off set, while a bare "_off" is
    // treated as an ordinary name.
    const bool off = icon.size() > 4 && icon.compare(icon.size() - 4, 4, "_off") == 0;
    const std::string base = off ? icon.substr(0, icon.size() - 4) : icon;
    withShadow(cr, w, h, 0, 3, 3, rgb(0x0B1530, 0.4), [&](cairo_t* c) {
        double size = std::min(w, h) - 8;
        double cy = buttonFace(c, (w - size) / 2, 2, size, size, size / 2, p, pressed);
        // Icons are laid out for a face 56 px across: a 64 by 64 picture has size 56 and s = 1.
        double s = size / 56.0;
        iconPath(c, base, w / 2.0, cy, s);
        setSource(c, rgb(0xFFFFFF));
        fillOutline(c, darken(p.dark, 0.35), 2.5 * s);
        if (base == "sound" && !off) {
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            for (int k = 0; k < 2; ++k) {
                cairo_arc(c, w / 2.0 + 2 * s, cy, (9 + k * 7) * s, -0.8, 0.8);
                // cairo_arc joins itself to the current point with a straight line; a new sub-path
                // keeps the two waves, at radius 9 and 16, apart.
                cairo_new_sub_path(c);
            }
            setSource(c, rgb(0xFFFFFF));
            cairo_set_line_width(c, 3.2 * s);
            cairo_stroke(c);
        }
        if (off) {
            // The slash is stroked twice along one path: 8 wide in ink, then 4.5 in red, which
            // leaves a 1.75 dark edge on each side, scaled by s.
            cairo_move_to(c, w / 2.0 - 18 * s, cy - 18 * s);
            cairo_line_to(c, w / 2.0 + 18 * s, cy + 18 * s);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            setSource(c, rgb(0x1D2A55));
            cairo_set_line_width(c, 8 * s);
            cairo_stroke_preserve(c);
            setSource(c, rgb(0xFF4D5E));
            cairo_set_line_width(c, 4.5 * s);
            cairo_stroke(c);
        }
    });
}

void drawCaption(cairo_t* cr, int w, int h, const std::string& text, double size, bool gold) {
    TextStyle style;
    // The letter spacing comes from the requested size, not the fitted one, and the same value
    // goes into the measurement and the style. Changing one alone would make the fitted width
    // wrong.
    style.size = fitTextSize(cr, text, size, w - 12, size * 0.03);
    style.tracking = size * 0.03;
    style.top = gold ? rgb(0xFFF7C2) : rgb(0xFFFFFF);
    style.bottom = gold ? rgb(0xFFB42E) : rgb(0xBFE6FF);
    style.outline = gold ? rgb(0x7A3A10) : rgb(0x1D3B6E);
    style.outlineWidth = std::max(2.5, style.size * 0.11);
    style.shadow = rgb(0x0B1530, 0.5);
    style.shadowDy = std::max(2.0, style.size * 0.06);
    style.shadowBlur = 2;
    drawText(cr, w, h, text, w / 2.0, h / 2.0 - 1, style, "H");
}

void drawRowCaption(cairo_t* cr, int w, int h, const std::string& text) {
    TextStyle style;
    style.size = fitTextSize(cr, text, h * 0.72, w - 8);
    style.top = rgb(0xFFFFFF);
    style.bottom = rgb(0xCDEBFF);
    style.outline = rgb(0x1D3B6E);
    style.outlineWidth = 3;
    style.shadow = rgb(0x0B1530, 0.45);
    style.shadowDy = 2;
    // Left-aligns text that is placed by its centre: a 100 px wide caption is centred at 4 + 50 =
    // 54, so it starts at x = 4.
    double tw = textWidth(cr, text, style.size);
    drawText(cr, w, h, text, 4 + tw / 2, h / 2.0, style, "H");
}

void drawRule(cairo_t* cr, int w, int h) {
    // The line sits below the picture's centre: rows centre their captions and numbers on the rule's
    // position, so the line runs under the text rather than through it.
    const double y = h / 2.0 + 16;
    setLinear(cr, 0, 0, w, 0,
              {{0, rgb(0xFFFFFF, 0)},
               {0.15, rgb(0xFFFFFF, 0.85)},
               {0.85, rgb(0xFFFFFF, 0.85)},
               {1, rgb(0xFFFFFF, 0)}});
    cairo_rectangle(cr, 0, y - 1.5, w, 3);
    cairo_fill(cr);
    setLinear(cr, 0, 0, w, 0,
              {{0, rgb(0x1D3B6E, 0)},
               {0.15, rgb(0x1D3B6E, 0.5)},
               {0.85, rgb(0x1D3B6E, 0.5)},
               {1, rgb(0x1D3B6E, 0)}});
    cairo_rectangle(cr, 0, y + 1.5, w, 1.5);
    cairo_fill(cr);
}

void drawPip(cairo_t* cr, int w, int h) {
    // One picture is both pips: tinted black it is the empty slot, untinted (drawn over the slot)
    // the bought step. Only its rim is opaque, so an empty slot reads as a star's outline, not as
    // a black star; the see-through middle of a bought step lets the slot beneath deepen its gold.
    const double m = std::min(w, h), cx = w / 2.0, cy = h / 2.0 + 1;
    // The rim is stroked centred on the star's edge, so half of it lies outside. For a 40 px
    // picture the points reach 16, and the 4.4 px rim adds 2.2 beyond the edge.
    const double outer = m * 0.40, inner = m * 0.18, rim = m * 0.11;
    star(cr, cx, cy, outer, inner, 5, 0);
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0xFFF5A0, 0.5)}, {0.5, rgb(0xFFC928, 0.5)}, {1, rgb(0xF08A1C, 0.5)}});
    // The path is preserved through the fill and the wide stroke, so the half-transparent body,
    // the opaque rim and the thin brown line all follow the same star.
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, rim);
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0xFFF5A0)}, {0.5, rgb(0xFFC928)}, {1, rgb(0xF08A1C)}});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setSource(cr, rgb(0x7A3A10));
    cairo_stroke(cr);
}

// Every glyph shares one size and one widening, both measured on "0". The string is cut byte by
// byte, so it must hold single-byte characters only.
void drawDigitStrip(cairo_t* cr, int w, int h, const std::string& glyphs, int cellW, int cellH, int style) {
    // One glyph per cell, in character-code order, each centred on a shared baseline.
    (void)w;
    (void)h;
    TextStyle ts;
    switch (style) {
        case 0:  // meter: white on blue
            ts.top = rgb(0xFFFFFF);
            ts.bottom = rgb(0xBFE6FF);
            ts.outline = rgb(0x1D3B6E);
            break;
        case 1:  // coins: gold
        default:
            ts.top = rgb(0xFFF7B0);
            ts.bottom = rgb(0xFFB42E);
            ts.outline = rgb(0x6E3210);
            break;
    }
    ts.outlineWidth = std::max(2.0, cellH * 0.09);
    double size = cellH * 0.95;
    size = std::min(size, fitTextSize(cr, "0", size, cellW - 2 * ts.outlineWidth - 1));
    // Caps the size by the height left inside the outline. In a 40 px cell the cap is 38 * 31.8 /
    // 28.8, about 42, so 38 stands; in a 15 px cell it is about 13.2 and replaces 14.25.
    size = std::min(size, cellH * 0.95 * (cellH - 2 * ts.outlineWidth - 1) / (cellH * 0.72));
    ts.size = size;
    // Chunky digits: widen the glyphs so they fill their cells the way game number fonts do.
    const double ink = textWidth(cr, "0", size);
    // Never narrows, and widens by 30 percent at most. A 30 px cell with a 3.6 outline and an 18
    // px zero gives 20.8 / 18, about 1.16. A zero measurement skips the division.
    const double widen =
        ink > 0 ? std::min(1.3, std::max(1.0, (cellW - 2 * ts.outlineWidth - 2) / ink)) : 1.0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        double cx = cellW * (i + 0.5), cy = cellH / 2.0;
        cairo_save(cr);
        // The clip is set before the scaling, so it matches the unscaled cell and keeps outlines
        // out of the neighbours. Clips only ever shrink, so without the restore the next cell
        // would have nothing left to draw in.
        cairo_rectangle(cr, cellW * i, 0, cellW, cellH);
        cairo_clip(cr);
        // Moving to the centre, scaling and moving back widens the glyph about the middle of its
        // cell, so it stays centred.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, widen, 1);
        cairo_translate(cr, -cx, -cy);
        drawText(cr, w, h, std::string(1, glyphs[i]), cx, cy, ts, "0");
        cairo_restore(cr);
    }
}

void drawUnitM(cairo_t* cr, int w, int h) {
    // Uses the same colours as digit strip style 0, so a change to either has to be made in both
    // for them to match.
    TextStyle ts;
    ts.top = rgb(0xFFFFFF);
    ts.bottom = rgb(0xBFE6FF);
    ts.outline = rgb(0x1D3B6E);
    ts.outlineWidth = 3;
    ts.size = fitTextSize(cr, "m", h * 0.9, w - 8);
    // Sit on the digits' baseline: the lower-case letter is centred on the lower part of the cell.
    drawText(cr, w, h, "m", w / 2.0, h * 0.6, ts);
}

void drawTapBurst(cairo_t* cr, int w, int h) {
    // A radius of 47 percent leaves 3 percent of the shorter side free around the points: 3 px in
    // a 100 px picture, for the glow.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.47;
    withGlow(cr, w, h, 3, rgb(0xFFFFFF), 1.0, [&](cairo_t* c) {
        star(c, cx, cy, r, r * 0.62, 12, 0.1);
        setRadial(c, cx, cy, 0, r, {{0, rgb(0xFFFFFF)}, {0.45, rgb(0xFFF07A)}, {1, rgb(0xFF9A2E)}});
        fillOutline(c, rgb(0xB8460F), 2.5);
        star(c, cx, cy, r * 0.55, r * 0.35, 12, 0.35);
        setSource(c, rgb(0xFFFFFF, 0.85));
        cairo_fill(c);
    });
}

void drawHand(cairo_t* cr, int w, int h) {
    // A pointing hand whose finger points up and to the left, toward the burst it sits below.
    withShadow(cr, w, h, 2, 3, 3, rgb(0x0B1530, 0.4), [&](cairo_t* c) {
        cairo_save(c);
        // Only this anchor follows the picture's size; the shapes below use fixed pixel measures,
        // so a larger picture does not give a larger hand. The negative turn, about 34 degrees,
        // tilts the upright finger to the left.
        cairo_translate(c, w * 0.58, h * 0.6);
        cairo_rotate(c, -0.6);
        const Color skin = rgb(0xFFE0C4), line = rgb(0x8A4B2A);
        // Index finger.
        roundedRect(c, -8, -48, 16, 44, 8);
        setLinear(c, -8, 0, 8, 0, {{0, lighten(skin, 0.3)}, {1, skin}});
        fillOutline(c, line, 2.2);
        // Fist with folded fingers.
        roundedRect(c, -16, -12, 36, 34, 12);
        setLinear(c, -16, 0, 20, 0, {{0, lighten(skin, 0.3)}, {1, darken(skin, 0.05)}});
        fillOutline(c, line, 2.2);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(c, 8, -6 + i * 8);
            cairo_line_to(c, 19, -6 + i * 8);
        }
        setSource(c, line);
        cairo_set_line_width(c, 1.6);
        cairo_stroke(c);
        // Thumb.
        roundedRect(c, -22, -6, 14, 22, 7);
        setSource(c, skin);
        fillOutline(c, line, 2.2);
        // Cuff.
        roundedRect(c, -15, 20, 34, 12, 4);
        setLinear(c, 0, 20, 0, 32, {{0, rgb(0x8FD3FF)}, {1, rgb(0x3A8DF0)}});
        fillOutline(c, kInk, 2);
        cairo_restore(c);
    });
}

void drawSpinner(cairo_t* cr, int w, int h) {
    // Twelve dots, one per 30-degree step of the turning circle, fading behind the leading one.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.38;
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and runs clockwise, because y points down. The last dot, just left of
        // the top, is the leading one: dividing by 11 makes it fully opaque, and its radius is 8
        // percent of the side against 5 for the first.
        double a = -M_PI / 2 + i * M_PI / 6;
        double alpha = 0.15 + 0.85 * (i / 11.0);
        double dr = std::min(w, h) * (0.05 + 0.03 * i / 11.0);
        ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, dr, dr);
        setSource(cr, rgb(0xFFFFFF, alpha));
        cairo_fill_preserve(cr);
        setSource(cr, rgb(0x7FC4FF, alpha * 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void drawSpinnerCore(cairo_t* cr, int w, int h) {
    // A snowflake that stays still inside the turning dots.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole flake is stroked in wide dark blue before any white, so no dark edge crosses the
    // white arms where they meet. Widths of 5.5 and 2.8 leave a 1.35 px border. The path is
    // rebuilt because each stroke consumes it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -r);
            cairo_move_to(cr, 0, -r * 0.55);
            cairo_line_to(cr, -r * 0.25, -r * 0.78);
            cairo_move_to(cr, 0, -r * 0.55);
            cairo_line_to(cr, r * 0.25, -r * 0.78);
            cairo_rotate(cr, M_PI / 3);
        }
        cairo_restore(cr);
        setSource(cr, pass == 0 ? rgb(0x1D3B6E, 0.8) : rgb(0xFFFFFF));
        cairo_set_line_width(cr, pass == 0 ? 5.5 : 2.8);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen
