// Drawing helpers shared by every picture: colours, paths, gradients, blur, shadows and text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// Straight (not premultiplied) RGBA colour, channels 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Colour from 0xRRGGBB.
Color rgb(uint32_t hex, double alpha = 1.0);
/// Linear blend of two colours, t = 0 gives a.
Color mix(const Color& a, const Color& b, double t);
/// Blend towards white by t.
Color lighten(const Color& c, double t);
/// Blend towards black by t.
Color darken(const Color& c, double t);
/// The same colour with another alpha.
Color withAlpha(const Color& c, double alpha);
/// Grey of the same luminance, for disabled or not-owned looks.
Color greyed(const Color& c);

using Stops = std::vector<std::pair<double, Color>>;

/// Sets a solid source.
void setSource(cairo_t* cr, const Color& c);
/// Sets a linear gradient source from (x0, y0) to (x1, y1).
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops);
/// Sets a radial gradient source centred on (cx, cy) from radius r0 to r1.
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops);

/// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds an axis-aligned ellipse to the current path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a star of n points to the current path.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
/// Strokes a thick round-capped line with a darker outline around it.
void limb(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width, const Color& fill,
          const Color& outline, double outlineWidth);
/// Fills the current path with the current source and strokes it with an outline, clearing the path.
void fillOutline(cairo_t* cr, const Color& outline, double width);

/// Small deterministic generator (xorshift32) so every run draws the same pictures.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    /// Uniform value in [0, 1).
    double next();
    /// Uniform value in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

/// Box-blurs an ARGB32 image surface in place (three passes approximate a gaussian).
void blurSurface(cairo_surface_t* surface, int radius);

/// Draws `draw` onto cr with a blurred, offset copy of its coverage underneath, as a soft shadow.
void withShadow(cairo_t* cr, int width, int height, double dx, double dy, int blur, const Color& shadow,
                const std::function<void(cairo_t*)>& draw);
/// Draws `draw` onto cr with a blurred coloured halo around it.
void withGlow(cairo_t* cr, int width, int height, int blur, const Color& glow, double strength,
              const std::function<void(cairo_t*)>& draw);

/// Loads the TTF used for every text; must be called before any text is drawn.
bool loadFont(const std::string& path);
/// Releases the font.
void unloadFont();

/// How a text is painted: vertical gradient fill, outline, optional drop shadow.
struct TextStyle {
    double size = 32;
    Color top = rgb(0xFFFFFF);
    Color bottom = rgb(0xFFFFFF);
    Color outline = rgb(0x1D3B6E);
    double outlineWidth = 4;
    Color shadow = rgb(0x000000, 0.0);
    double shadowDx = 0, shadowDy = 2;
    int shadowBlur = 2;
    /// Extra space between letters, in pixels.
    double tracking = 0;
};

/// Width of a text's ink at a size.
double textWidth(cairo_t* cr, const std::string& text, double size, double tracking = 0);
/// Adds a text's outline to the path, its ink centred on (cx, cy); `refForHeight` fixes the vertical
/// centre from another string (so a row of digits shares one baseline).
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy, double tracking = 0,
              const char* refForHeight = nullptr);
/// Paints a text with its style, centred on (cx, cy).
void drawText(cairo_t* cr, int width, int height, const std::string& text, double cx, double cy,
              const TextStyle& style, const char* refForHeight = nullptr);
/// The largest size not above `size` at which the text's ink fits `maxWidth`.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth, double tracking = 0);

}  // namespace assetgen
