// Items and effects: the spinning coin and its sparkle, spring, shield, magnet, the fever letters,
// speed lines, spring trails, shield and magnet auras, coin piles for the shop.
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pictures.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints the pick-ups, hero trails, auras and shop art with cairo, straight from code into a
// picture of w by h pixels. The drawers derive a centre and a scale from the picture size, then
// either hand a painting lambda to withShadow or withGlow or paint directly on the context they
// were given. Helpers such as coinAt and itemBubble take a centre and a size, so one coin serves
// the pick-up, the shop pile and the chest. Animated drawers count frames from 1 and turn them
// into an angle or a phase. Scattered details come from an Rng seeded inside the call, so a
// picture comes out the same on every run.
const Color kInk = rgb(0x27284A);
const Color kGold = rgb(0xFFC83D);
const Color kGoldDark = rgb(0xC7791A);

Color heroColor(Hero hero) {
    switch (hero) {
        case Hero::Velt:
            return rgb(0xFF6A3D);
        case Hero::Oni:
            return rgb(0x7B7BFF);
        case Hero::Capa:
            return rgb(0x3FD17A);
        case Hero::Wing:
            return rgb(0x5CD3FF);
    }
    // Reached only by a value outside the four enumerators, because every named case returns.
    // White then acts as a neutral tint for the trail or aura.
    return rgb(0xFFFFFF);
}

// A coin seen at `angle` around its vertical axis, centred on (cx, cy).
void coinAt(cairo_t* cr, double cx, double cy, double r, double angle) {
    // The cosine is 1 face on, 0 edge on and negative when the back is turned to the viewer. The
    // width uses its size alone; the sign is kept for mirroring the star further down.
    const double squeeze = std::cos(angle);
    // The floor keeps an edge-on coin visible as a thin sliver: with r = 20 the half-width never
    // drops below 2.4 pixels.
    const double rx = std::max(std::fabs(squeeze) * r, r * 0.12);
    const double edge = r * 0.16 * std::sin(std::fabs(angle));
    // Rim seen edge-on.
    if (edge > 0.5) {
        // The rim slides to the side given by the sign of the sine. The chest's coin with r = 12
        // and angle -0.6 has an edge of about 1.08, so its rim moves about 1.08 pixels to the
        // left.
        double shift = (std::sin(angle) >= 0 ? 1 : -1) * edge;
        ellipse(cr, cx + shift, cy, rx, r);
        setSource(cr, kGoldDark);
        fillOutline(cr, kInk, 1.6);
        // Two ellipses side by side leave notches at the top and bottom between them. This
        // full-height strip joins their centres and makes the rim one solid band; the face is
        // painted afterwards and covers the part in front.
        cairo_rectangle(cr, std::min(cx, cx + shift), cy - r, std::fabs(shift), 2 * r);
        setSource(cr, kGoldDark);
        cairo_fill(cr);
    }
    ellipse(cr, cx, cy, rx, r);
    setLinear(cr, cx - rx, cy - r, cx + rx, cy + r, {{0, rgb(0xFFF2A8)}, {0.45, kGold}, {1, rgb(0xE59A1E)}});
    fillOutline(cr, kInk, 1.6);
    ellipse(cr, cx, cy, rx * 0.74, r * 0.74);
    setSource(cr, rgb(0xE59A1E, 0.9));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Near edge on the star would be an unreadable smear, so it is left out. The test also keeps
    // the squeeze away from zero, which cairo_scale would reject as an invalid matrix and leave
    // the context in an error state.
    if (std::fabs(squeeze) > 0.3) {
        // Embossed star, flattened with the coin.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A negative squeeze mirrors the star for the back of the coin. The later stroke is drawn
        // under the same scale, so its line gets thinner sideways along with the shape.
        cairo_scale(cr, squeeze, 1);
        star(cr, 0, 0.5, r * 0.46, r * 0.2, 5, 0);
        setSource(cr, rgb(0xFFF6C8));
        cairo_fill_preserve(cr);
        setSource(cr, rgb(0xD98B1A));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Shine.
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, r);
    // Clipping to the face lets the slanted band below run past the coin's edge without spilling
    // over. The surrounding save and restore lift the clip again; without them, whatever is drawn
    // next would be confined to this coin.
    cairo_clip(cr);
    cairo_move_to(cr, cx - rx, cy - r * 0.2);
    cairo_line_to(cr, cx - rx * 0.2, cy - r);
    cairo_line_to(cr, cx + rx * 0.15, cy - r);
    cairo_line_to(cr, cx - rx, cy + r * 0.2);
    cairo_close_path(cr);
    setSource(cr, rgb(0xFFFFFF, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Glossy round bubble behind an item, so pick-ups stand out against rock and sky.
void itemBubble(cairo_t* cr, double cx, double cy, double r, const Color& tint) {
    ellipse(cr, cx, cy, r, r);
    setRadial(cr, cx, cy - r * 0.3, r * 0.1, r,
              {{0, withAlpha(lighten(tint, 0.8), 0.85)},
               {0.8, withAlpha(tint, 0.55)},
               {1, withAlpha(darken(tint, 0.2), 0.75)}});
    // Preserving the path lets the white rim be stroked on the same circle. A plain cairo_fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setSource(cr, rgb(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gloss sits up and to the left of the centre. It is painted before the item, so callers
    // must draw the bubble first and the item second, or the bubble would veil it.
    ellipse(cr, cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.18);
    setSource(cr, rgb(0xFFFFFF, 0.7));
    cairo_fill(cr);
}

// Measured in units of s, with s = 1 suiting a picture whose shorter side is 52 pixels. The shape
// runs from 16 units above the centre to 19 below it, which fits inside the bubble the caller
// draws with a radius of 0.46 of that side, about 24.
void springShape(cairo_t* cr, double cx, double cy, double s) {
    // Coil.
    for (int i = 0; i < 4; ++i) {
        // The four rings lie at 11, 5, -1 and -7 units from the centre, lowest first, so each
        // higher ring overlaps the one below it.
        double y = cy + 11 * s - i * 6 * s;
        ellipse(cr, cx, y, 11 * s, 3.2 * s);
        setSource(cr, kInk);
        cairo_set_line_width(cr, 4.4 * s);
        cairo_stroke(cr);
        // Stroking cleared the path, so the ring is laid again for the metal. A 2.4 line over a
        // 4.4 ink line leaves one unit of ink showing on either side.
        ellipse(cr, cx, y, 11 * s, 3.2 * s);
        setLinear(cr, cx - 11 * s, 0, cx + 11 * s, 0,
                  {{0, rgb(0xE8EEF5)}, {0.5, rgb(0xFFFFFF)}, {1, rgb(0x8D9AAE)}});
        cairo_set_line_width(cr, 2.4 * s);
        cairo_stroke(cr);
    }
    // Pads.
    roundedRect(cr, cx - 14 * s, cy + 13 * s, 28 * s, 6 * s, 2.5 * s);
    setLinear(cr, 0, cy + 13 * s, 0, cy + 19 * s, {{0, rgb(0x8D9AAE)}, {1, rgb(0x56627A)}});
    fillOutline(cr, kInk, 1.6 * s);
    // The pads come after the coil to hide its ends. The top ring reaches up to -10.2 units, under
    // this pad's lower edge at -9, and the bottom ring reaches 14.2, past the lower pad's upper
    // edge at 13.
    roundedRect(cr, cx - 14 * s, cy - 16 * s, 28 * s, 7 * s, 3 * s);
    setLinear(cr, 0, cy - 16 * s, 0, cy - 9 * s, {{0, rgb(0xFF8A8A)}, {1, rgb(0xE0354B)}});
    fillOutline(cr, kInk, 1.6 * s);
}

// The outline starts at the top middle, goes down the right side to the tip and comes back up the
// left with the same numbers mirrored. A change to one side's control points needs the matching
// change on the other, or the shield becomes lopsided.
void shieldShape(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - 17 * s);
    cairo_curve_to(cr, cx + 8 * s, cy - 12 * s, cx + 14 * s, cy - 13 * s, cx + 15 * s, cy - 13 * s);
    cairo_curve_to(cr, cx + 16 * s, cy + 2 * s, cx + 10 * s, cy + 12 * s, cx, cy + 18 * s);
    cairo_curve_to(cr, cx - 10 * s, cy + 12 * s, cx - 16 * s, cy + 2 * s, cx - 15 * s, cy - 13 * s);
    cairo_curve_to(cr, cx - 14 * s, cy - 13 * s, cx - 8 * s, cy - 12 * s, cx, cy - 17 * s);
    cairo_close_path(cr);
    setLinear(cr, cx - 15 * s, cy - 17 * s, cx + 15 * s, cy + 18 * s,
              {{0, rgb(0x8FD8FF)}, {0.5, rgb(0x2F8CFF)}, {1, rgb(0x1F4FB8)}});
    fillOutline(cr, kInk, 1.8 * s);
    star(cr, cx, cy, 8 * s, 3.5 * s, 5, 0);
    setSource(cr, rgb(0xFFE45C));
    fillOutline(cr, rgb(0xB8860B), 1 * s);
}

void magnetShape(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    // Moving to the centre before rotating makes the magnet tilt about itself. In the opposite
    // order its centre would swing around the picture's corner. The restore at the end undoes both
    // for the caller.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.5);
    const double ro = 15 * s, ri = 7 * s;
    cairo_move_to(cr, -ro, 0);
    cairo_arc_negative(cr, 0, 0, ro, M_PI, 0);
    cairo_line_to(cr, ro, 14 * s);
    cairo_line_to(cr, ri, 14 * s);
    cairo_line_to(cr, ri, 0);
    cairo_arc(cr, 0, 0, ri, 0, M_PI);
    cairo_line_to(cr, -ri, 14 * s);
    cairo_line_to(cr, -ro, 14 * s);
    cairo_close_path(cr);
    setLinear(cr, -ro, -ro, ro, ro, {{0, rgb(0xFF7B7B)}, {0.5, rgb(0xE5283F)}, {1, rgb(0xA3142A)}});
    fillOutline(cr, kInk, 1.8 * s);
    for (int side = -1; side <= 1; side += 2) {
        // Each tip starts at the left edge of its leg, -ro on the left and ri on the right, and is
        // ro - ri wide. With s = 1 that is 8 units, from -15 to -7 and from 7 to 15, ending level
        // with the legs at 14.
        double x0 = side < 0 ? -ro : ri;
        cairo_rectangle(cr, x0, 8 * s, ro - ri, 6 * s);
        setLinear(cr, 0, 8 * s, 0, 14 * s, {{0, rgb(0xFFFFFF)}, {1, rgb(0xA8B4C6)}});
        fillOutline(cr, kInk, 1.5 * s);
    }
    cairo_restore(cr);
}

}  // namespace

void drawCoin(cairo_t* cr, int w, int h, int frame) {
    // Frame 1 faces the viewer (it is held longest); frames 2..8 turn the coin once around.
    const double angle = (frame - 1) * 2 * M_PI / 8;
    // The factor 0.42 leaves 8 percent of the shorter side free around the coin for its outline
    // and the shadow. Frame 3 is a quarter turn, where coinAt falls back to its thinnest width;
    // frame 5 is a half turn and full width again.
    withShadow(cr, w, h, 0, 1.5, 1, rgb(0x0B1530, 0.35),
               [&](cairo_t* c) { coinAt(c, w / 2.0, h / 2.0, std::min(w, h) * 0.42, angle); });
}

void drawCoinSparkle(cairo_t* cr, int w, int h, int frame) {
    // A flash, a four-point star, then a ring of fading glints.
    const double cx = w / 2.0, cy = h / 2.0, m = std::min(w, h) / 2.0;
    withGlow(cr, w, h, 3, rgb(0xFFE066), 1.0, [&](cairo_t* c) {
        // The stages overlap: the disc belongs to frame 1, the big star to frames 1 and 2, and the
        // glints to all of them. From frame 3 on, nothing but glints is left.
        if (frame == 1) {
            ellipse(c, cx, cy, m * 0.55, m * 0.55);
            setRadial(c, cx, cy, 0, m * 0.55,
                      {{0, rgb(0xFFFFFF)}, {0.6, rgb(0xFFF1A6)}, {1, rgb(0xFFC83D, 0.6)}});
            cairo_fill(c);
        }
        if (frame <= 2) {
            double r = m * (frame == 1 ? 0.75 : 0.95);
            // The star grows from 0.75 to 0.95 of the half-size and turns by an eighth of a
            // circle, so frame 2 puts its rays where frame 1 had gaps.
            star(c, cx, cy, r, r * 0.18, 4, frame == 1 ? 0 : M_PI / 4);
            setSource(c, rgb(0xFFFFFF, 0.95));
            cairo_fill(c);
        }
        int n = 6;
        for (int i = 0; i < n; ++i) {
            // Six glints stand 60 degrees apart and the whole ring turns by 0.3 radians a frame.
            double a = i * 2 * M_PI / n + frame * 0.3;
            // The ring widens with the frame: 0.6, 0.85 and 1.1 times the half-size for frames 1,
            // 2 and 3.
            double d = m * (0.35 + 0.25 * frame);
            double s = m * (frame == 3 ? 0.12 : 0.18);
            star(c, cx + std::cos(a) * d, cy + std::sin(a) * d, s, s * 0.35, 4, 0);
            setSource(c, rgb(i % 2 ? 0xFFFFFF : 0xFFE45C, frame == 3 ? 0.6 : 0.95));
            cairo_fill(c);
        }
    });
}

void drawSpring(cairo_t* cr, int w, int h) {
    withShadow(cr, w, h, 0, 1.5, 1, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        // The three pick-ups share this bubble radius and the divisor 52, and differ in tint and
        // shape. Keep the numbers alike in all three so that the items match in size.
        itemBubble(c, w / 2.0, h / 2.0, std::min(w, h) * 0.46, rgb(0xFF9AA2));
        springShape(c, w / 2.0, h / 2.0, std::min(w, h) / 52.0);
    });
}

void drawShieldItem(cairo_t* cr, int w, int h) {
    withShadow(cr, w, h, 0, 1.5, 1, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        itemBubble(c, w / 2.0, h / 2.0, std::min(w, h) * 0.46, rgb(0x7FD1FF));
        shieldShape(c, w / 2.0, h / 2.0, std::min(w, h) / 52.0);
    });
}

void drawMagnet(cairo_t* cr, int w, int h) {
    withShadow(cr, w, h, 0, 1.5, 1, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        itemBubble(c, w / 2.0, h / 2.0, std::min(w, h) * 0.46, rgb(0xD9A6FF));
        // The magnet is shifted one whole pixel right and down, an amount that does not grow with
        // the picture.
        magnetShape(c, w / 2.0 + 1, h / 2.0 + 1, std::min(w, h) / 52.0);
    });
}

void drawFeverIcon(cairo_t* cr, int w, int h) {
    // The fever upgrade: a flame with the four letters' colours.
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 80.0;
    withShadow(cr, w, h, 0, 2, 2, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        itemBubble(c, cx, cy, 37 * s, rgb(0xFFB347));
        cairo_move_to(c, cx, cy - 26 * s);
        cairo_curve_to(c, cx + 6 * s, cy - 12 * s, cx + 22 * s, cy - 6 * s, cx + 18 * s, cy + 12 * s);
        cairo_curve_to(c, cx + 15 * s, cy + 26 * s, cx - 15 * s, cy + 26 * s, cx - 18 * s, cy + 12 * s);
        // Stopping at this point left of the middle before curving back to the tip gives the flame
        // a second, smaller tongue.
        cairo_curve_to(c, cx - 20 * s, cy - 2 * s, cx - 8 * s, cy - 6 * s, cx - 6 * s, cy - 14 * s);
        cairo_curve_to(c, cx - 2 * s, cy - 8 * s, cx - 2 * s, cy - 18 * s, cx, cy - 26 * s);
        cairo_close_path(c);
        setLinear(c, 0, cy - 26 * s, 0, cy + 24 * s,
                  {{0, rgb(0xFFE45C)}, {0.5, rgb(0xFF8A3D)}, {1, rgb(0xE5283F)}});
        fillOutline(c, kInk, 2 * s);
        TextStyle style;
        style.size = 17 * s;
        style.outlineWidth = 2.5 * s;
        style.outline = rgb(0x8A1C2B);
        // The word sits 10 units below the centre, where the flame is at its broadest, about 36
        // units across.
        drawText(c, w, h, "VELT", cx, cy + 10 * s, style);
    });
}

void drawFeverLetter(cairo_t* cr, int w, int h, int letter, bool lit) {
    static const char* letters[4] = {"V", "E", "L", "T"};
    static const uint32_t colors[4] = {0xFF4D6D, 0xFF9F1C, 0x2CCB6F, 0x4D7CFF};
    // `letter` indexes the tables without a check, so it must be 0 to 3. An unlit badge takes grey
    // instead of its own colour.
    const Color base = lit ? rgb(colors[letter]) : rgb(0x8E96A3);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
    // Lit and unlit badges share one painter and one geometry, so a letter that lights up does not
    // move or change size. The glow is the extra layer for the lit state.
    auto badge = [&](cairo_t* c) {
        roundedRect(c, cx - r, cy - r, 2 * r, 2 * r, r * 0.45);
        setLinear(c, 0, cy - r, 0, cy + r, {{0, lighten(base, 0.45)}, {0.5, base}, {1, darken(base, 0.25)}});
        fillOutline(c, lit ? kInk : rgb(0x555B66), 2);
        roundedRect(c, cx - r * 0.78, cy - r * 0.86, r * 1.56, r * 0.6, r * 0.3);
        setSource(c, rgb(0xFFFFFF, lit ? 0.35 : 0.18));
        cairo_fill(c);
        TextStyle style;
        style.size = r * 1.35;
        style.top = lit ? rgb(0xFFFFFF) : rgb(0xD5D9DF);
        style.bottom = lit ? rgb(0xFFF3C4) : rgb(0xB4BAC4);
        style.outline = lit ? darken(base, 0.55) : rgb(0x5A606B);
        style.outlineWidth = 2.5;
        drawText(c, w, h, letters[letter], cx, cy + 1, style);
    };
    if (lit)
        withGlow(cr, w, h, 3, rgb(0xFFF3A0), 1.0, badge);
    else
        badge(cr);
}

void drawSpeedLines(cairo_t* cr, int w, int h, int frame) {
    // Streaks rushing down past the flying character; each frame moves the same streaks a sixth on.
    Rng rng(640);
    // Six frames make a full loop: a seventh would shift by the whole height and look like the
    // first.
    const double shift = (frame - 1) * h / 6.0;
    for (int i = 0; i < 34; ++i) {
        double x = rng.range(0, w);
        // Keep the middle clearer so the character stays easy to see.
        double centre = std::fabs(x - w / 2.0) / (w / 2.0);
        // `centre` is 0 in the middle and 1 at the side edges. A base length of 100 therefore
        // becomes 50 in the middle and 150 at the edge, and the opacity rises from 0.45 to 1 times
        // its base.
        double len = rng.range(50, 160) * (0.5 + centre);
        double y = std::fmod(rng.range(0, h) + shift, static_cast<double>(h));
        double width = rng.range(1.0, 3.0);
        double alpha = rng.range(0.35, 0.75) * (0.45 + 0.55 * centre);
        for (int k = -1; k <= 0; ++k) {
            // Each streak is drawn a second time one picture height higher, so what leaves at the
            // bottom comes in at the top. With h = 600, a streak of length 100 at 550 also appears
            // from -50 to 50.
            double yy = y + k * h;
            setLinear(cr, 0, yy, 0, yy + len,
                      {{0, rgb(0xFFFFFF, 0)}, {0.7, rgb(0xFFFFFF, alpha)}, {1, rgb(0xFFFFFF, 0)}});
            roundedRect(cr, x - width / 2, yy, width, len, width / 2);
            cairo_fill(cr);
        }
    }
}

void drawTrail(cairo_t* cr, int w, int h, Hero hero, int frame, int count) {
    // Spring trail left behind every 0.2 s; each character leaves its own kind.
    const double cx = w / 2.0, cy = h / 2.0, t = (frame - 1) / static_cast<double>(count);
    const Color color = heroColor(hero);
    withGlow(cr, w, h, 3, color, 1.0, [&](cairo_t* c) {
        switch (hero) {
            // The braces give `cc` its own scope. Without them the later cases would jump past its
            // initialisation, which C++ does not allow.
            case Hero::Velt: {
                // Twinkling stars cycling through warm colours.
                Color cc = mix(rgb(0xFFE45C), color, std::fabs(std::sin(t * M_PI)));
                // Over the loop the star turns by a fifth of a circle. A five-pointed star looks
                // the same after that, so the last frame leads smoothly into the first.
                star(c, cx, cy, 16 - 3 * std::sin(t * 2 * M_PI), 7, 5, t * 2 * M_PI / 5);
                setSource(c, cc);
                fillOutline(c, rgb(0xFFFFFF), 2);
                star(c, cx + 12 * std::cos(t * 6.28), cy + 10 * std::sin(t * 6.28), 5, 2, 4, 0);
                setSource(c, rgb(0xFFFFFF));
                cairo_fill(c);
                break;
            }
            case Hero::Oni:
                // Ghostly blue flame puffs.
                for (int i = 0; i < 2; ++i) {
                    // The two puffs stand 6 pixels on opposite sides of the centre and swap sides
                    // between frame 1 and later frames, which makes the flame flicker.
                    double px = cx + (frame == 1 ? -6 : 6) * (i ? -1 : 1), py = cy + i * 8 - 4;
                    cairo_move_to(c, px, py - 16);
                    cairo_curve_to(c, px + 12, py - 4, px + 10, py + 10, px, py + 10);
                    cairo_curve_to(c, px - 10, py + 10, px - 12, py - 4, px, py - 16);
                    cairo_close_path(c);
                    setLinear(c, 0, py - 16, 0, py + 10,
                              {{0, rgb(0xE0E4FF, 0.95)}, {1, withAlpha(color, 0.85)}});
                    cairo_fill(c);
                }
                break;
            case Hero::Capa:
                // A red cape swoosh that curls a little more each picture.
                cairo_save(c);
                cairo_translate(c, cx, cy);
                // One full turn over the loop brings the cape back to where it began. The small
                // star is drawn under the same rotation and circles with it.
                cairo_rotate(c, t * 2 * M_PI);
                cairo_move_to(c, -16, -4);
                cairo_curve_to(c, -8, -18, 12, -16, 16, -2);
                cairo_curve_to(c, 8, -8, -4, -8, -16, -4);
                cairo_close_path(c);
                setSource(c, rgb(0xE0354B, 0.95));
                fillOutline(c, rgb(0xFFFFFF, 0.9), 1.5);
                star(c, 4, 8, 6, 2.5, 4, 0);
                setSource(c, rgb(0x9BFFB8));
                cairo_fill(c);
                cairo_restore(c);
                break;
            case Hero::Wing:
                // Drifting feathers.
                cairo_save(c);
                cairo_translate(c, cx, cy);
                cairo_rotate(c, -0.8 + t * 2 * M_PI);
                ellipse(c, 0, 0, 6, 16);
                setLinear(c, 0, -16, 0, 16, {{0, rgb(0xFFFFFF)}, {1, color}});
                fillOutline(c, rgb(0x3A7FB8, 0.8), 1.2);
                cairo_move_to(c, 0, -14);
                // The quill runs to 18 while the vane ends at 16, so a short stem sticks out.
                cairo_line_to(c, 0, 18);
                setSource(c, rgb(0x3A7FB8, 0.8));
                cairo_set_line_width(c, 1.2);
                cairo_stroke(c);
                cairo_restore(c);
                break;
        }
    });
}

void drawShieldAura(cairo_t* cr, int w, int h, Hero hero, int frame, int count) {
    // A bubble around the 50 x 90 character, tinted in its colour, with highlights that go round.
    const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.45, ry = h * 0.46;
    const Color color = heroColor(hero);
    const double turn = (frame - 1) * 2 * M_PI / count;
    ellipse(cr, cx, cy, rx, ry);
    // The gradient is a circle of radius ry, so its outermost tint is reached at the top and
    // bottom. In a 100 by 140 picture the sides lie at 45 / 64.4, about 0.7 of that radius, where
    // the tint is still faint and the white outline marks the edge.
    setRadial(cr, cx, cy, 0, ry,
              {{0, withAlpha(color, 0.0)},
               {0.7, withAlpha(color, 0.12)},
               {0.92, withAlpha(lighten(color, 0.3), 0.45)},
               {1, withAlpha(lighten(color, 0.6), 0.8)}});
    cairo_fill(cr);
    ellipse(cr, cx, cy, rx, ry);
    setSource(cr, rgb(0xFFFFFF, 0.85));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        double a = turn + i * M_PI;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 0.86, a, a + 0.9);
        // The arc is built under the stretched scale to follow the oval, then the scale is dropped
        // before stroking. cairo keeps the finished path through a restore, so the line stays 4
        // pixels thick all the way instead of being stretched too.
        cairo_restore(cr);
        setSource(cr, rgb(0xFFFFFF, 0.75));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        double a = turn * 1.5 + i * 2 * M_PI / 3;
        star(cr, cx + std::cos(a) * rx * 0.95, cy + std::sin(a) * ry * 0.95, 6, 1.8, 4, 0);
        setSource(cr, rgb(0xFFFFFF, 0.95));
        cairo_fill(cr);
    }
}

void drawMagnetAura(cairo_t* cr, int w, int h, int frame, int count) {
    // Rings contracting toward the character: the pull of the magnet.
    const double cx = w / 2.0, cy = h / 2.0, rmax = std::min(w, h) * 0.48;
    const double phase = (frame - 1) / static_cast<double>(count);
    for (int i = 0; i < 3; ++i) {
        // `f` falls as the phase rises, so each ring shrinks, and the three keep a third of a
        // cycle apart. At phase 0.25 they stand at 0.75, 0.083 and 0.417. Starting from 1 - phase
        // keeps the value positive, as fmod would pass a minus sign on.
        double f = std::fmod(1.0 - phase + i / 3.0, 1.0);
        double r = rmax * (0.35 + 0.65 * f);
        // The sine is zero at both ends of the cycle, so a ring has faded out when it jumps from
        // the smallest radius back to the largest.
        double alpha = 0.75 * std::sin(f * M_PI);
        ellipse(cr, cx, cy, r, r);
        setSource(cr, rgb(0xFF5CC8, alpha));
        cairo_set_line_width(cr, 3 + 3 * f);
        cairo_stroke(cr);
    }
    ellipse(cr, cx, cy, rmax * 0.35, rmax * 0.35);
    setRadial(cr, cx, cy, 0, rmax * 0.35, {{0, rgb(0xFF9BE0, 0)}, {1, rgb(0xFF9BE0, 0.25)}});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double a = phase * 2 * M_PI + i * M_PI / 2;
        // The sparks circle once while they move inward: halfway through they have made half a
        // turn and are at 0.65 of rmax.
        double d = rmax * (0.9 - 0.5 * phase);
        star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 5, 1.5, 4, 0);
        setSource(cr, rgb(0xFFFFFF, 0.9));
        cairo_fill(cr);
    }
}

void drawCoinPile(cairo_t* cr, int w, int h, int coins) {
    // Shop pictures: bigger packs show bigger heaps, each heap as wide as the picture allows.
    Rng rng(70 + coins);
    const int rows = coins <= 3 ? 1 : (coins <= 6 ? 2 : (coins <= 9 ? 3 : 4));
    // Rounded up, so a remainder widens the bottom row. Six coins in two rows give 3.
    const int widest = (coins + rows - 1) / rows;
    // Neighbouring coins are 1.9 r apart, so the widest row decides how large r can be once 16
    // pixels are set aside. With w = 120 and three coins across, 104 / 6.1 is about 17, just under
    // the cap of 18; the cap stops small packs from getting giant coins.
    const double r = std::min(w * 0.15, (w - 16) / (1.9 * widest + 0.4));
    withShadow(cr, w, h, 1, 2, 2, rgb(0x0B1530, 0.4), [&](cairo_t* c) {
        int placed = 0;
        for (int row = 0; row < rows && placed < coins; ++row) {
            // Each row is one coin shorter than the one below, but has at least one and no more
            // than remain. Six coins start with a row of 3 and then one of 2.
            int inRow = std::min(coins - placed, std::max(1, (coins + rows - 1) / rows - row));
            for (int k = 0; k < inRow; ++k, ++placed) {
                double x = w / 2.0 + (k - (inRow - 1) / 2.0) * 2 * r * 0.95 + rng.range(-2, 2);
                double y = h - r - 10 - row * r * 1.25;
                cairo_save(c);
                cairo_translate(c, x, y);
                // Flattening a face-on coin makes it look as if it lies down. Rows go from the
                // bottom up, so upper coins cover lower ones.
                cairo_scale(c, 1, 0.45);
                coinAt(c, 0, 0, r * 1.2, 0);
                cairo_restore(c);
            }
        }
        // One coin standing up in front.
        coinAt(c, w / 2.0 + (coins > 3 ? r * 1.2 : 0), h - 10 - r * 1.3 - (coins > 6 ? r * 0.7 : 0), r * 1.25,
               0.3);
    });
}

void drawGoldChest(cairo_t* cr, int w, int h) {
    // A treasure chest overflowing with coins, for the "not enough coins" question.
    const double cx = w / 2.0;
    withShadow(cr, w, h, 2, 3, 3, rgb(0x0B1530, 0.45), [&](cairo_t* c) {
        // The chest's width and fittings are fixed in pixels while its top and height follow h, so
        // the picture must be wider than 120 pixels to hold it.
        double bx = cx - 60, by = h * 0.45, bw = 120, bh = h * 0.48;
        // Coins heaped above the box.
        Rng rng(88);
        for (int i = 0; i < 14; ++i) {
            // Coins farther from the middle sit lower, which rounds the heap: 40 pixels out means
            // 10 pixels down. The box is painted afterwards and hides the undersides that reach
            // below its rim.
            double x = cx + rng.range(-50, 50), y = by + rng.range(-18, 6) + std::fabs(x - cx) * 0.25;
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_scale(c, 1, 0.55);
            coinAt(c, 0, 0, 12, 0);
            cairo_restore(c);
        }
        coinAt(c, cx - 18, by - 16, 13, 0.4);
        coinAt(c, cx + 22, by - 10, 12, -0.6);
        roundedRect(c, bx, by, bw, bh, 8);
        setLinear(c, 0, by, 0, by + bh, {{0, rgb(0xC0793A)}, {1, rgb(0x7A4320)}});
        fillOutline(c, kInk, 2.5);
        for (int i = 0; i < 2; ++i) {
            // The two bands start at 18 and 94 from the left edge. The second ends at 102, which
            // leaves the same 18 on the right.
            cairo_rectangle(c, bx + 18 + i * (bw - 44), by, 8, bh);
            setLinear(c, 0, by, 0, by + bh, {{0, rgb(0xFFE07A)}, {1, rgb(0xD39A1E)}});
            fillOutline(c, kInk, 1.5);
        }
        roundedRect(c, cx - 10, by + 8, 20, 22, 4);
        setLinear(c, 0, by + 8, 0, by + 30, {{0, rgb(0xFFF0A0)}, {1, rgb(0xE0A526)}});
        fillOutline(c, kInk, 1.5);
        ellipse(c, cx, by + 17, 3, 4);
        setSource(c, kInk);
        cairo_fill(c);
        for (int i = 0; i < 4; ++i) {
            star(c, cx - 55 + i * 37, by - 28 + (i % 2) * 10, 6, 2, 4, 0);
            setSource(c, rgb(0xFFFFFF));
            cairo_fill(c);
        }
    });
}

}  // namespace assetgen
