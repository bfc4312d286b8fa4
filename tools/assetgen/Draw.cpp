// Drawing helpers shared by every picture: colours, paths, gradients, blur, shadows and text.
#include "tools/assetgen/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

namespace {

// Turns plain colours, shapes and strings into cairo paths, sources and composited layers on the
// caller's context. Shadows and halos share one path: the drawing is rendered to an off-screen
// layer, copied, the copy blurred and painted, and the sharp layer laid on top. Text runs through
// font selection and ink measurement before it becomes a path, which drawText then strokes and
// fills. The FreeType library, face and cairo font face are shared globals, so loadFont has to run
// before text is measured or drawn, and unloadFont after the last use.
FT_Library g_library = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_fontFace = nullptr;

// Changes the context's font and options without saving them, so callers that must leave the
// context untouched wrap it in cairo_save and cairo_restore. While no font is loaded the face is
// null, and cairo then uses its default one.
void selectFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, g_fontFace);
    cairo_set_font_size(cr, size);
    // Unhinted outlines keep the text identical whatever the FreeType settings of the machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Ink box of a text laid out with extra tracking between glyphs.
void inkBox(cairo_t* cr, const std::string& text, double tracking, double& x0, double& y0, double& x1,
            double& y1) {
    cairo_text_extents_t ext;
    if (tracking == 0) {
        cairo_text_extents(cr, text.c_str(), &ext);
        x0 = ext.x_bearing;
        y0 = ext.y_bearing;
        x1 = ext.x_bearing + ext.width;
        y1 = ext.y_bearing + ext.height;
        return;
    }
    // With tracking, glyphs are measured one byte at a time, so such text has to be ASCII. Two
    // glyphs with bearing 1, width 10, advance 12 and tracking 3 start at pens 0 and 15 and give a
    // box from 1 to 26; the tracking after the last glyph does not count.
    double pen = 0;
    x0 = y0 = 1e9;
    x1 = y1 = -1e9;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string ch(1, text[i]);
        cairo_text_extents(cr, ch.c_str(), &ext);
        // A space has no ink: it moves the pen but must not stretch the box.
        if (ext.width > 0) {
            x0 = std::min(x0, pen + ext.x_bearing);
            x1 = std::max(x1, pen + ext.x_bearing + ext.width);
            y0 = std::min(y0, ext.y_bearing);
            y1 = std::max(y1, ext.y_bearing + ext.height);
        }
        pen += ext.x_advance + tracking;
    }
    // Nothing had ink, so the inverted start values collapse to an empty box at the origin instead
    // of leaking huge numbers.
    if (x0 > x1) x0 = x1 = y0 = y1 = 0;
}

}  // namespace

// Splits the hex value into bytes and scales each to 0..1: 0x1D3B6E gives 29/255, 59/255 and
// 110/255. Bits above the lowest 24 are ignored.
Color rgb(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color lighten(const Color& c, double t) {
    // The white target borrows the colour's own alpha, so only the colour channels move; darken
    // does the same with black.
    return mix(c, {1, 1, 1, c.a}, t);
}
Color darken(const Color& c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Color withAlpha(const Color& c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color greyed(const Color& c) {
    // The weights add up to 1, so white stays white and black stays black, while pure red becomes
    // a grey of 0.3.
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {l, l, l, c.a};
}

void setSource(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

static void addStops(cairo_pattern_t* p, const Stops& stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.first, s.second.r, s.second.g, s.second.b, s.second.a);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so dropping this one does not end the
    // gradient.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 40 by
    // 10 box with radius 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would join the existing current point to the first arc with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix non-invertible and put the context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Path points are already transformed when added, so restoring here keeps the ellipse while a
    // later stroke gets an even line width.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Subtracting a quarter turn puts the first outer tip straight up at rotation 0. Five
        // points give ten vertices, 36 degrees apart, alternating between outer and inner radius.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void limb(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width, const Color& fill,
          const Color& outline, double outlineWidth) {
    if (pts.empty()) return;
    auto path = [&] {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
        // A lone move_to strokes nothing, so a single point gets a tiny segment whose round caps
        // form a dot.
        if (pts.size() == 1) cairo_line_to(cr, pts[0].first, pts[0].second + 0.01);
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setSource(cr, outline);
    // The wider stroke goes down first and the fill covers its middle: width 10 with outline 2
    // strokes 14, leaving 2 visible on each side.
    cairo_set_line_width(cr, width + 2 * outlineWidth);
    cairo_stroke(cr);
    path();
    setSource(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillOutline(cairo_t* cr, const Color& outline, double width) {
    // Fills first so the outline lies on top; the stroke is centred on the edge, with half its
    // width inside the shape. Saving the state does not save the path, which the stroke consumes.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    setSource(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Zero would map to itself for ever, which is why the constructor replaces a zero seed. The upper
// 24 bits are divided by 2^24, so the largest result stays just below 1.
double Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / 16777216.0;
}

void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    // Pending drawing must reach the pixel buffer before it is read directly; mark_dirty at the
    // end tells cairo that the buffer was changed behind its back.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> line(std::max(w, h));
    std::vector<uint32_t> out(std::max(w, h));
    const int window = 2 * radius + 1;

    // Blurs the first n pixels of `line` into `out`, one byte channel at a time, with a running
    // sum. Pixels beyond the ends count as zero, yet the divisor stays the full window, so edges
    // fade. With radius 1, the values 0, 90, 0 become 30, 30, 30.
    auto blurLine = [&](int n) {
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = ch * 8;
            long sum = 0;
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < n) sum += (line[i] >> shift) & 0xFF;
            for (int i = 0; i < n; ++i) {
                uint32_t v = static_cast<uint32_t>((sum + window / 2) / window);
                // The first channel overwrites what the previous line left in the reused buffer;
                // the others are merged in.
                out[i] = (ch == 0 ? 0 : out[i]) | (v << shift);
                // Slides the window for the next pixel: one value enters on the right, one leaves
                // on the left.
                int add = i + radius + 1, sub = i - radius;
                if (add < n) sum += (line[add] >> shift) & 0xFF;
                if (sub >= 0) sum -= (line[sub] >> shift) & 0xFF;
            }
        }
    };
    // Each pass blurs rows and then columns, which together make a square box blur.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            std::memcpy(line.data(), row, w * 4);
            blurLine(w);
            std::memcpy(row, out.data(), w * 4);
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[y] = reinterpret_cast<uint32_t*>(data + y * stride)[x];
            blurLine(h);
            for (int y = 0; y < h; ++y) reinterpret_cast<uint32_t*>(data + y * stride)[x] = out[y];
        }
    }
    cairo_surface_mark_dirty(surface);
}

static cairo_surface_t* renderLayer(cairo_t* cr, int width, int height,
                                    const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* lcr = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Copies the caller's transform so the drawing lands at the same device pixels. Other state
    // such as font, source and line width starts at cairo's defaults, and anything outside width
    // by height is cut off. The caller must destroy the returned layer.
    cairo_set_matrix(lcr, &m);
    draw(lcr);
    cairo_destroy(lcr);
    cairo_surface_flush(layer);
    return layer;
}

static cairo_surface_t* copySurface(cairo_surface_t* src) {
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, src, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(copy);
    return copy;
}

void withShadow(cairo_t* cr, int width, int height, double dx, double dy, int blur, const Color& shadow,
                const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* layer = renderLayer(cr, width, height, draw);
    // The blur works in place, so it needs a copy; the sharp layer is still painted afterwards.
    cairo_surface_t* soft = copySurface(layer);
    blurSurface(soft, blur);
    cairo_save(cr);
    // The layers are already in device pixels, so the transform must not apply twice. The shadow
    // offset is therefore in device pixels too.
    cairo_identity_matrix(cr);
    setSource(cr, shadow);
    // Only the alpha of the blurred copy is used, so the artwork's own colours do not tint the
    // shadow.
    cairo_mask_surface(cr, soft, dx, dy);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(soft);
    cairo_surface_destroy(layer);
}

void withGlow(cairo_t* cr, int width, int height, int blur, const Color& glow, double strength,
              const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* layer = renderLayer(cr, width, height, draw);
    cairo_surface_t* soft = copySurface(layer);
    blurSurface(soft, blur);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setSource(cr, glow);
    // Repeats the halo to make it denser, with the last round taking the remainder: strength 2.5
    // paints at alpha 1, 1 and 0.5. Zero or less paints no halo.
    for (double s = strength; s > 0; s -= 1.0) {
        cairo_push_group(cr);
        cairo_mask_surface(cr, soft, 0, 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::min(1.0, s));
        // Popping the group made it the source, so the glow colour must be set again for the next
        // round's mask.
        setSource(cr, glow);
    }
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(soft);
    cairo_surface_destroy(layer);
}

bool loadFont(const std::string& path) {
    // Releases an earlier font first, so loading again does not leak it.
    unloadFont();
    if (FT_Init_FreeType(&g_library) != 0) return false;
    if (FT_New_Face(g_library, path.c_str(), 0, &g_face) != 0) {
        FT_Done_FreeType(g_library);
        // Cleared so that a later unloadFont does not free the library a second time.
        g_library = nullptr;
        return false;
    }
    g_fontFace = cairo_ft_font_face_create_for_ft_face(g_face, 0);
    return cairo_font_face_status(g_fontFace) == CAIRO_STATUS_SUCCESS;
}

void unloadFont() {
    // Released in reverse order of creation: the cairo face uses the FreeType face, which belongs
    // to the library. Null checks and resets allow repeated calls.
    if (g_fontFace) cairo_font_face_destroy(g_fontFace);
    g_fontFace = nullptr;
    if (g_face) FT_Done_Face(g_face);
    g_face = nullptr;
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

double textWidth(cairo_t* cr, const std::string& text, double size, double tracking) {
    cairo_save(cr);
    selectFont(cr, size);
    double x0, y0, x1, y1;
    inkBox(cr, text, tracking, x0, y0, x1, y1);
    cairo_restore(cr);
    return x1 - x0;
}

void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy, double tracking,
              const char* refForHeight) {
    selectFont(cr, size);
    double x0, y0, x1, y1;
    inkBox(cr, text, tracking, x0, y0, x1, y1);
    if (refForHeight) {
        double rx0, rx1;
        // Replaces only the vertical extent, so the text is still centred on its own width while
        // strings sharing a reference share a baseline.
        inkBox(cr, refForHeight, 0, rx0, y0, rx1, y1);
    }
    // Shifts the origin so that the middle of the ink box, not of the advance widths, falls on
    // (cx, cy).
    double ox = cx - (x0 + x1) / 2, oy = cy - (y0 + y1) / 2;
    if (tracking == 0) {
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, text.c_str());
        return;
    }
    double pen = ox;
    for (char c : text) {
        std::string ch(1, c);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, ch.c_str(), &ext);
        cairo_move_to(cr, pen, oy);
        cairo_text_path(cr, ch.c_str());
        pen += ext.x_advance + tracking;
    }
}

void drawText(cairo_t* cr, int width, int height, const std::string& text, double cx, double cy,
              const TextStyle& style, const char* refForHeight) {
    // Takes its context as a parameter because withShadow runs it on an off-screen layer instead
    // of `cr`.
    auto paint = [&](cairo_t* c) {
        cairo_new_path(c);
        textPath(c, text, style.size, cx, cy, style.tracking, refForHeight);
        if (style.outlineWidth > 0) {
            setSource(c, style.outline);
            // The fill later covers the inner half of the stroke, so doubling leaves the full
            // outline width visible outside the letters.
            cairo_set_line_width(c, style.outlineWidth * 2);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
        }
        // The gradient spans 0.8 of the size around cy: size 50 at cy 100 runs from 80 to 120, and
        // the end colours continue beyond.
        setLinear(c, 0, cy - style.size * 0.4, 0, cy + style.size * 0.4, {{0, style.top}, {1, style.bottom}});
        cairo_fill(c);
    };
    // A fully transparent shadow skips the off-screen layers and the blur.
    if (style.shadow.a > 0)
        withShadow(cr, width, height, style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow, paint);
    else
        paint(cr);
}

double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth, double tracking) {
    double w = textWidth(cr, text, size, tracking);
    if (w <= maxWidth || w <= 0) return size;
    // Without tracking, ink width grows in proportion to size, so one division is enough: 400 wide
    // at size 32 with a limit of 200 gives 16. Text without ink keeps its size.
    return size * maxWidth / w;
}

}  // namespace assetgen
