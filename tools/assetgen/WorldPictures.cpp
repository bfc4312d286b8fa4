// The world's pictures: snowy rock platforms, the crumbling rock, the floor, the backdrops and the title.
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pictures.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

const Color kInk = rgb(0x27284A);
const Color kRockLight = rgb(0x9C8F9E);
const Color kRock = rgb(0x736577);
const Color kRockDark = rgb(0x4B3F55);

// Snow cap along the top of a slab from x0 to x1, with drips hanging over the rock face.
void snowCap(cairo_t* cr, double x0, double x1, double top, double depth, Rng& rng) {
    cairo_move_to(cr, x0 + 4, top + depth * 0.4);
    cairo_curve_to(cr, x0 + 2, top, x0 + 8, top - 1, x0 + 14, top);
    cairo_line_to(cr, x1 - 14, top);
    cairo_curve_to(cr, x1 - 8, top - 1, x1 - 2, top, x1 - 4, top + depth * 0.4);
    double x = x1 - 4;
    while (x > x0 + 8) {
        double step = rng.range(9, 18);
        double nx = std::max(x0 + 4, x - step);
        double drip = depth + rng.range(-2, 5);
        cairo_curve_to(cr, x - step * 0.2, top + drip + 3, nx + step * 0.2, top + drip + 3, nx,
                       top + depth * rng.range(0.55, 0.8));
        x = nx;
    }
    cairo_close_path(cr);
    setLinear(cr, 0, top - 1, 0, top + depth + 4,
              {{0, rgb(0xFFFFFF)}, {0.6, rgb(0xEAF4FF)}, {1, rgb(0xB9D3F2)}});
    fillOutline(cr, rgb(0x5A6F9C), 1.6);
}

// Stone slab body with facets; its shape is returned in the current path before filling.
void rockBody(cairo_t* cr, double x, double y, double w, double h, Rng& rng, const Color& light,
              const Color& mid, const Color& dark) {
    roundedRect(cr, x, y, w, h, std::min(14.0, h / 2));
    setLinear(cr, 0, y, 0, y + h, {{0, light}, {0.45, mid}, {1, dark}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Facets: light planes on the upper half, dark ones low down.
    int n = static_cast<int>(w / 22) + 2;
    for (int i = 0; i < n; ++i) {
        double fx = x + rng.range(-6, w), fy = y + rng.range(h * 0.2, h * 0.9);
        double fw = rng.range(14, 28), fh = rng.range(7, 14);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + fw * 0.6, fy - fh * 0.5);
        cairo_line_to(cr, fx + fw, fy + fh * 0.2);
        cairo_line_to(cr, fx + fw * 0.4, fy + fh * 0.6);
        cairo_close_path(cr);
        setSource(cr, fy < y + h * 0.55 ? withAlpha(lighten(light, 0.3), 0.35) : withAlpha(dark, 0.45));
        cairo_fill(cr);
    }
    // Small ice crystals in the rock.
    for (int i = 0; i < n / 2 + 1; ++i) {
        double fx = x + rng.range(8, w - 8), fy = y + rng.range(h * 0.45, h * 0.85);
        star(cr, fx, fy, 2.6, 1.0, 4, 0);
        setSource(cr, rgb(0xD8F1FF, 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    setSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

void drawRock(cairo_t* cr, int w, int h) {
    Rng rng(1000 + w);
    withShadow(cr, w, h, 0, 2, 2, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        rockBody(c, 1.5, 8, w - 3, h - 11.5, rng, kRockLight, kRock, kRockDark);
        snowCap(c, 1, w - 1, 2.5, 12, rng);
    });
}

void drawBreakingRock(cairo_t* cr, int w, int h, int stage) {
    // Stage 1 already shows cracks so a player can tell it apart; later stages split and drop apart.
    const Color light = rgb(0xC7A27F), mid = rgb(0x9A6F55), dark = rgb(0x5E3F35);
    const double t = (stage - 1) / 4.0;
    // Four pieces split along three crack lines.
    const double cuts[5] = {0, w * 0.27, w * 0.52, w * 0.76, static_cast<double>(w)};
    const double dropY[4] = {6, 2, 4, 8}, rot[4] = {-0.12, 0.05, -0.06, 0.14}, spread[4] = {-5, -2, 2, 5};
    withShadow(cr, w, h, 0, 2, 2, rgb(0x0B1530, 0.35 * (1 - t)), [&](cairo_t* c) {
        for (int p = 0; p < 4; ++p) {
            double split = stage >= 3 ? (stage - 2) / 3.0 : 0;
            cairo_save(c);
            double pcx = (cuts[p] + cuts[p + 1]) / 2;
            cairo_translate(c, pcx + spread[p] * split, h / 2.0 + dropY[p] * split * split * 1.6);
            cairo_rotate(c, rot[p] * split);
            cairo_translate(c, -pcx, -h / 2.0);
            // Clip to this piece's jagged slice.
            Rng jag(77 + p);
            auto edge = [&](double cx, double sign) {
                (void)sign;
                return cx + jag.range(-4, 4);
            };
            cairo_move_to(c, p == 0 ? -2 : cuts[p], 0);
            cairo_line_to(c, p == 3 ? w + 2 : cuts[p + 1], 0);
            if (p < 3) {
                Rng j2(90 + p);
                for (int k = 1; k <= 4; ++k) cairo_line_to(c, cuts[p + 1] + j2.range(-5, 5), h * k / 4.0);
            } else {
                cairo_line_to(c, w + 2, h);
            }
            if (p > 0) {
                Rng j1(90 + p - 1);
                double xs[5];
                for (int k = 1; k <= 4; ++k) xs[k] = cuts[p] + j1.range(-5, 5);
                for (int k = 4; k >= 1; --k) cairo_line_to(c, xs[k], h * k / 4.0);
            } else {
                cairo_line_to(c, -2, h);
            }
            (void)edge;
            cairo_close_path(c);
            cairo_clip(c);
            Rng rng(3000);
            rockBody(c, 1.5, 8, w - 3, h - 11.5, rng, light, mid, dark);
            if (stage <= 2) {
                Rng snow(3100);
                snowCap(c, 1, w - 1, 2.5, 10, snow);
            }
            cairo_restore(c);
        }
        // Crack lines, widening with the stage.
        if (stage <= 2) {
            cairo_save(c);
            setSource(c, rgb(0x2A1A1A));
            cairo_set_line_width(c, 1.4 + stage * 0.6);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            for (int p = 0; p < 3; ++p) {
                if (stage == 1 && p == 1) continue;
                Rng j(90 + p);
                cairo_move_to(c, cuts[p + 1], 12);
                for (int k = 1; k <= 4; ++k)
                    cairo_line_to(c, cuts[p + 1] + j.range(-5, 5), std::min(h - 4.0, h * k / 4.0));
                cairo_stroke(c);
            }
            cairo_restore(c);
        }
        // Falling chips.
        if (stage >= 3) {
            Rng chips(400);
            for (int i = 0; i < 6 + stage * 2; ++i) {
                double x = chips.range(8, w - 8), y = h * 0.6 + chips.range(0, 10) + (stage - 3) * 6;
                double s = chips.range(2, 4.5);
                star(c, x, std::min(y, h - 3.0), s, s * 0.6, 3, chips.range(0, 3));
                setSource(c, withAlpha(mid, 1 - 0.3 * t));
                fillOutline(c, kInk, 0.8);
            }
        }
    });
    if (stage == 5) {
        // The last stage fades as the pieces tumble away.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void drawFloor(cairo_t* cr, int w, int h) {
    // The starting floor: five copies side by side, so every feature repeats with the picture's width.
    const double period = w;
    setLinear(cr, 0, 10, 0, h, {{0, rgb(0x8E8196)}, {0.5, rgb(0x6B5E72)}, {1, rgb(0x3F3449)}});
    cairo_rectangle(cr, 0, 12, w, h - 12);
    cairo_fill(cr);
    // Stones in the frozen earth, wrapped around the edges.
    Rng rng(55);
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(0, period), y = rng.range(22, h - 6), rx = rng.range(7, 13),
               ry = rng.range(4, 7);
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, x + k * period, y, rx, ry);
            setLinear(cr, 0, y - ry, 0, y + ry, {{0, rgb(0xA89BB0)}, {1, rgb(0x5A4D63)}});
            cairo_fill_preserve(cr);
            setSource(cr, rgb(0x3A3044, 0.8));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    // Snow blanket with a gentle wave that repeats every picture width.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    for (int x = w; x >= 0; x -= 2) {
        double y =
            15 + 2.5 * std::sin(2 * M_PI * x / period * 2) + 1.5 * std::sin(2 * M_PI * x / period * 5 + 1);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setLinear(cr, 0, 0, 0, 20, {{0, rgb(0xFFFFFF)}, {0.7, rgb(0xE8F2FF)}, {1, rgb(0xBFD6F2)}});
    cairo_fill(cr);
    cairo_save(cr);
    for (int x = w; x >= 0; x -= 2) {
        double y =
            15 + 2.5 * std::sin(2 * M_PI * x / period * 2) + 1.5 * std::sin(2 * M_PI * x / period * 5 + 1);
        if (x == w)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    setSource(cr, rgb(0x5A6F9C));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Sparkles on the snow.
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(6, w - 6), y = rng.range(4, 10);
        star(cr, x, y, 2.5, 0.8, 4, 0);
        setSource(cr, rgb(0xFFFFFF));
        cairo_fill(cr);
    }
    // Top edge highlight.
    cairo_rectangle(cr, 0, 0, w, 2);
    setSource(cr, rgb(0xFFFFFF, 0.9));
    cairo_fill(cr);
}

void drawCliffs(cairo_t* cr, int w, int h, double period) {
    // Two layers of ice cliff on each side; every curve repeats after `period`, so copies of the picture
    // laid a period apart line up exactly.
    auto profile = [&](double y, double base, double phase, double amp) {
        double t = 2 * M_PI * y / period;
        return base + amp * (0.55 * std::sin(t + phase) + 0.3 * std::sin(2 * t + phase * 1.7) +
                             0.15 * std::sin(5 * t + phase * 0.3));
    };
    struct Layer {
        double base, amp, phase;
        Color light, dark;
    };
    const Layer layers[2] = {{74, 26, 0.6, rgb(0xDCE8FB), rgb(0xA3B9E3)},
                             {40, 20, 2.4, rgb(0xC4DCF8), rgb(0x7594CE)}};
    const int icicles = 12;
    for (int side = 0; side < 2; ++side) {
        for (const Layer& layer : layers) {
            auto xAt = [&](double y) {
                double d = profile(y, layer.base, layer.phase + side * 1.9, layer.amp);
                return side == 0 ? d : w - d;
            };
            auto edgePath = [&] {
                cairo_move_to(cr, xAt(-4), -4);
                for (double y = 0; y <= h + 4; y += 4) cairo_line_to(cr, xAt(y), y);
            };
            // Icicles first: the cliff hides their roots, so only the tips hang out over the sky.
            for (int k = -1; k <= static_cast<int>(h / period) * icicles; ++k) {
                double y = k * period / icicles + period / (2.0 * icicles);
                double len = 16 + 3 * ((k % icicles + icicles) % 4);
                double x = xAt(y);
                for (int j = 0; j < 2; ++j) {
                    double ix = x + (side == 0 ? 1 : -1) * (2 + j * 5), iy = y - 2 + j * 3;
                    double l = len * (1 - j * 0.35);
                    cairo_move_to(cr, ix - 3.5, iy);
                    cairo_line_to(cr, ix + 3.5, iy);
                    cairo_line_to(cr, ix, iy + l);
                    cairo_close_path(cr);
                    setLinear(cr, 0, iy, 0, iy + l, {{0, rgb(0xFFFFFF)}, {1, rgb(0x9BD4FF)}});
                    cairo_fill_preserve(cr);
                    setSource(cr, rgb(0x4E6AA8, 0.7));
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }
            }
            edgePath();
            cairo_line_to(cr, side == 0 ? -2 : w + 2, h + 4);
            cairo_line_to(cr, side == 0 ? -2 : w + 2, -4);
            cairo_close_path(cr);
            double edge = side == 0 ? layer.base + layer.amp : w - layer.base - layer.amp;
            setLinear(cr, side == 0 ? 0 : w, 0, edge, 0,
                      {{0, layer.dark}, {0.8, layer.light}, {1, lighten(layer.light, 0.4)}});
            cairo_fill(cr);
            // Bright rim along the edge, a dark line outside it.
            edgePath();
            setSource(cr, rgb(0x4E6AA8, 0.9));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, side == 0 ? -3 : 3, 0);
            edgePath();
            cairo_restore(cr);
            setSource(cr, rgb(0xFFFFFF, 0.7));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

namespace {

// One rounded ice column from x0 to x1 over the whole height, lit from the sky side: its shading depends
// on x alone, so the column looks the same at any vertical offset.
void iceColumn(cairo_t* cr, int x0, int x1, int h, bool skyRight, const Color& base) {
    const double inner = skyRight ? x1 : x0, outer = skyRight ? x0 : x1;
    cairo_rectangle(cr, x0, 0, x1 - x0, h);
    // Shadow towards the wall, a bright band where the light falls, and light seen through the ice at the
    // shadowed edge, as in a clear icicle.
    setLinear(cr, outer, 0, inner, 0,
              {{0, darken(base, 0.3)},
               {0.12, lighten(rgb(0x7FD1FF), 0.2)},
               {0.24, darken(base, 0.12)},
               {0.5, base},
               {0.72, lighten(base, 0.55)},
               {0.88, lighten(base, 0.25)},
               {1, base}});
    cairo_fill(cr);
    // The crease where it meets the column behind it, towards the screen edge.
    cairo_rectangle(cr, skyRight ? x0 : x1 - 2, 0, 2, h);
    setSource(cr, withAlpha(rgb(0x2E4C94), 0.6));
    cairo_fill(cr);
}

// An ice wall of columns from the screen edge inwards; `widths` go from the edge to the sky, each
// column a little lighter, nearer the light.
void iceWall(cairo_t* cr, int w, int h, bool left, const std::vector<int>& widths) {
    const Color back = rgb(0x4F78CF), front = rgb(0xA9DDFF);
    int edge = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const double t = widths.size() > 1 ? static_cast<double>(i) / (widths.size() - 1) : 1.0;
        const int x0 = left ? edge : w - edge - widths[i], x1 = x0 + widths[i];
        iceColumn(cr, x0, x1, h, left, mix(back, front, t));
        edge += widths[i];
    }
    // The face towards the sky: a glint, a frosty rim just inside a dark ink line; all whole pixels wide,
    // so the wall's edge is either opaque or clear and overlapping copies add nothing.
    const int face = left ? edge : w - edge;
    const int glint = left ? face - widths.back() * 2 / 5 : face + widths.back() * 2 / 5 - 2;
    cairo_rectangle(cr, glint, 0, 2, h);
    setSource(cr, rgb(0xFFFFFF, 0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, left ? face - 8 : face + 3, 0, 5, h);
    setLinear(cr, left ? face - 8 : face + 8, 0, left ? face - 3 : face + 3, 0,
              {{0, rgb(0xFFFFFF, 0.2)}, {1, rgb(0xFFFFFF, 0.9)}});
    cairo_fill(cr);
    cairo_rectangle(cr, left ? face - 3 : face, 0, 3, h);
    setSource(cr, rgb(0x3A5BA8));
    cairo_fill(cr);
}

}  // namespace

void drawBackdrop(cairo_t* cr, int w, int h) {
    // The three copies overlap and wrap at offsets that share no useful period, so nothing here changes
    // down the picture: ice walls of vertical columns at the sides, clear in the middle for the tinted sky.
    // Every pixel is opaque or clear, so where copies overlap the result is the same as one copy.
    iceWall(cr, w, h, true, {24, 22, 18, 28});
    iceWall(cr, w, h, false, {20, 26, 16, 30});
}

void drawSkyTile(cairo_t* cr, int w, int h) {
    // Light so the world's tint colour decides the hue: white up high, a warm glow near the bottom.
    setLinear(cr, 0, 0, 0, h,
              {{0, rgb(0xFFFFFF)}, {0.55, rgb(0xF4F0FF)}, {0.85, rgb(0xFFE2D6)}, {1, rgb(0xFFD2B8)}});
    cairo_paint(cr);
    setRadial(cr, w / 2.0, h * 1.05, 0, h * 0.6, {{0, rgb(0xFFE8B0, 0.7)}, {1, rgb(0xFFE8B0, 0)}});
    cairo_paint(cr);
}

void drawLogoIn(cairo_t* cr, int sw, int sh, double x, double y, double lw, double lh) {
    const std::string lines[2] = {"ICICLE", "HOPPER"};
    withShadow(cr, sw, sh, 0, lh * 0.04, static_cast<int>(lh * 0.03) + 1, rgb(0x0B1530, 0.55),
               [&](cairo_t* c) {
                   for (int i = 0; i < 2; ++i) {
                       double cy = y + lh * (i == 0 ? 0.28 : 0.72);
                       double size = fitTextSize(c, lines[i], lh * 0.42, lw * 0.92, lh * 0.01);
                       // Icicles hanging from the first line.
                       if (i == 0) {
                           double tw = textWidth(c, lines[i], size, lh * 0.01);
                           Rng rng(31);
                           for (int k = 0; k < 9; ++k) {
                               double ix = x + lw / 2 - tw / 2 + tw * (k + 0.5) / 9 + rng.range(-4, 4);
                               double iy = cy + size * 0.32, len = size * rng.range(0.25, 0.5);
                               cairo_move_to(c, ix - size * 0.05, iy);
                               cairo_line_to(c, ix + size * 0.05, iy);
                               cairo_line_to(c, ix, iy + len);
                               cairo_close_path(c);
                               setLinear(c, 0, iy, 0, iy + len, {{0, rgb(0xFFFFFF)}, {1, rgb(0x7FD1FF)}});
                               fillOutline(c, rgb(0x1D3B6E), 2);
                           }
                       }
                       TextStyle style;
                       style.size = size;
                       style.tracking = lh * 0.01;
                       style.top = i == 0 ? rgb(0xFFFFFF) : rgb(0xFFF6C2);
                       style.bottom = i == 0 ? rgb(0x7FD1FF) : rgb(0xFFA53B);
                       style.outline = rgb(0x1D3B6E);
                       style.outlineWidth = std::max(3.0, size * 0.09);
                       drawText(c, sw, sh, lines[i], x + lw / 2, cy, style, "H");
                       // Snow on the letter tops.
                       cairo_save(c);
                       cairo_new_path(c);
                       textPath(c, lines[i], size, x + lw / 2, cy, style.tracking, "H");
                       cairo_clip(c);
                       cairo_rectangle(c, x, cy - size * 0.5, lw, size * 0.22);
                       setSource(c, rgb(0xFFFFFF, 0.9));
                       cairo_fill(c);
                       cairo_restore(c);
                   }
               });
}

void drawLogo(cairo_t* cr, int w, int h) {
    // The title screen shows it under the HUD's fever letters: the lettering keeps clear of the
    // picture's top and sides.
    drawLogoIn(cr, w, h, w * 0.06, h * 0.12, w * 0.88, h * 0.88);
}

void drawAppIcon(cairo_t* cr, int w, int h) {
    const double s = w / 256.0;
    roundedRect(cr, 8 * s, 8 * s, w - 16 * s, h - 16 * s, 44 * s);
    setLinear(cr, 0, 0, 0, h, {{0, rgb(0x9FE4FF)}, {0.55, rgb(0x3A8DF0)}, {1, rgb(0x1D3F9A)}});
    cairo_fill(cr);
    // Icicles hanging from the tile's top edge.
    const double tips[][3] = {{56, 22, 70}, {96, 18, 104}, {150, 24, 82}, {196, 18, 60}};
    for (const auto& t : tips) {
        cairo_move_to(cr, (t[0] - t[1]) * s, 8 * s);
        cairo_line_to(cr, (t[0] + t[1]) * s, 8 * s);
        cairo_line_to(cr, t[0] * s, (8 + t[2]) * s);
        cairo_close_path(cr);
        setLinear(cr, 0, 8 * s, 0, (8 + t[2]) * s, {{0, rgb(0xFFFFFF)}, {1, rgb(0xCFF3FF, 0.85)}});
        cairo_fill(cr);
    }
    drawHeroAt(cr, w, h, Hero::Velt, "jump", 0, w / 2.0, 200 * s, 1.45 * s);
    roundedRect(cr, 8 * s, 8 * s, w - 16 * s, h - 16 * s, 44 * s);
    setSource(cr, rgb(0x1D2A55));
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
}

void drawTitleScreen(cairo_t* cr, int w, int h) {
    // Dusk over the ice: deep blue above, a warm horizon, mountains, cliffs, platforms and the four heroes.
    setLinear(cr, 0, 0, 0, h,
              {{0, rgb(0x16235E)},
               {0.35, rgb(0x3D3F9A)},
               {0.6, rgb(0x8E5DB0)},
               {0.78, rgb(0xF08FA0)},
               {0.9, rgb(0xFFC07A)},
               {1, rgb(0xFFE0A8)}});
    cairo_paint(cr);
    Rng rng(960);
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, w), y = rng.range(0, h * 0.55), s = rng.range(0.8, 2.4);
        star(cr, x, y, s * 2, s * 0.5, 4, 0);
        setSource(cr, rgb(0xFFFFFF, rng.range(0.4, 0.95)));
        cairo_fill(cr);
    }
    // Aurora ribbons.
    for (int band = 0; band < 3; ++band) {
        cairo_move_to(cr, -20, 200 + band * 40);
        for (int x = -20; x <= w + 20; x += 10)
            cairo_line_to(cr, x, 200 + band * 40 + 40 * std::sin(x * 0.012 + band) + 20 * std::sin(x * 0.03));
        for (int x = w + 20; x >= -20; x -= 10)
            cairo_line_to(cr, x,
                          280 + band * 40 + 40 * std::sin(x * 0.012 + band) + 20 * std::sin(x * 0.03 + 1));
        cairo_close_path(cr);
        setLinear(cr, 0, 180, 0, 400,
                  {{0, rgb(0x7CFFCB, 0)}, {0.5, rgb(0x7CFFCB, 0.22)}, {1, rgb(0x5BC8FF, 0)}});
        cairo_fill(cr);
    }
    // Mountains, far and near.
    for (int layer = 0; layer < 2; ++layer) {
        double base = layer == 0 ? 700 : 780;
        cairo_move_to(cr, 0, h);
        Rng m(500 + layer);
        double x = -40;
        cairo_line_to(cr, x, base);
        while (x < w + 40) {
            double peakX = x + m.range(60, 120), peakY = base - m.range(90, 200) * (layer == 0 ? 1.2 : 0.8);
            cairo_line_to(cr, peakX, peakY);
            x = peakX + m.range(60, 120);
            cairo_line_to(cr, x, base - m.range(0, 40));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        if (layer == 0)
            setLinear(cr, 0, 450, 0, h, {{0, rgb(0xB7B6E8)}, {1, rgb(0x7E7BC4)}});
        else
            setLinear(cr, 0, 560, 0, h, {{0, rgb(0xEAF2FF)}, {0.4, rgb(0xB5C8F0)}, {1, rgb(0x7E93D6)}});
        cairo_fill(cr);
    }
    drawCliffs(cr, w, h, h / 2.0);
    // Platforms with the heroes.
    struct Spot {
        double x, y, width;
    };
    const Spot spots[4] = {{70, 880, 192}, {380, 760, 192}, {110, 640, 128}, {400, 560, 128}};
    for (const Spot& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_push_group(cr);
        cairo_surface_t* rock =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(s.width), 48);
        cairo_t* rc = cairo_create(rock);
        drawRock(rc, static_cast<int>(s.width), 48);
        cairo_destroy(rc);
        cairo_set_source_surface(cr, rock, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(rock);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    drawHeroAt(cr, w, h, Hero::Velt, "jump", 1, 170, 860, 1.5);
    drawHeroAt(cr, w, h, Hero::Oni, "run", 1, 476, 762, 1.3);
    drawHeroAt(cr, w, h, Hero::Capa, "jump", 4, 175, 600, 1.3);
    drawHeroAt(cr, w, h, Hero::Wing, "jump", 1, 465, 500, 1.3);
    drawLogoIn(cr, w, h, 60, 90, w - 120, 300);
}

}  // namespace assetgen
