// Opacity runs of pictures: every pixel that is not fully transparent lies in exactly one run, an
// opaque run holds only opaque pixels, and pictures with large plain parts come out as few runs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/OpacityRuns.h"

using engine::Image;
using engine::OpacityRun;
using engine::OpacityRuns;

namespace {

// A picture drawn in characters, one string a row: '.' transparent, '#' opaque, '+' translucent.
Image picture(const std::vector<std::string>& rows) {
    Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = 200;
            p[3] = rows[y][x] == '#' ? 255 : rows[y][x] == '+' ? 128 : 0;
        }
    return image;
}

// A w x h picture of one alpha, with the listed rectangles (x, y, w, h) of another.
Image filled(int w, int h, uint8_t alpha, const std::vector<OpacityRun>& parts = {}, uint8_t partAlpha = 0) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.pixel(x, y)[3] = alpha;
    for (const OpacityRun& r : parts)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) image.pixel(x, y)[3] = partAlpha;
    return image;
}

// Which run covers each pixel (-1: none); fails on a pixel covered twice or a run off the picture.
std::vector<int> coverage(const Image& image, const OpacityRuns& runs) {
    std::vector<int> owner(static_cast<std::size_t>(image.width) * image.height, -1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const OpacityRun& r = runs[i];
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= image.width &&
                    r.y + r.h <= image.height)
            << "run " << i << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, image.height); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, image.width); ++x) {
                int& o = owner[static_cast<std::size_t>(y) * image.width + x];
                EXPECT_EQ(o, -1) << "pixel " << x << "," << y << " in two runs";
                o = static_cast<int>(i);
            }
    }
    return owner;
}

// The runs of image keep the rules for a picture drawn texel for pixel.
void expectSound(const Image& image, const OpacityRuns& runs) {
    const std::vector<int> owner = coverage(image, runs);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int o = owner[static_cast<std::size_t>(y) * image.width + x];
            const uint8_t alpha = image.pixel(x, y)[3];
            if (o < 0) {
                EXPECT_EQ(alpha, 0) << "pixel " << x << "," << y << " is not drawn";
            } else if (runs[o].opaque) {
                EXPECT_EQ(alpha, 255) << "pixel " << x << "," << y << " is copied without blending";
            }
        }
}

// The same for a picture drawn scaled: what a pixel's neighbours hold counts as its own.
void expectSoundFiltered(const Image& image, const OpacityRuns& runs) {
    const std::vector<int> owner = coverage(image, runs);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int o = owner[static_cast<std::size_t>(y) * image.width + x];
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
                    const uint8_t alpha = image.pixel(nx, ny)[3];
                    if (o < 0) {
                        EXPECT_EQ(alpha, 0) << "pixel " << x << "," << y << " is not drawn";
                    } else if (runs[o].opaque) {
                        EXPECT_EQ(alpha, 255) << "pixel " << x << "," << y << " is copied without blending";
                    }
                }
        }
}

long pixelsIn(const OpacityRuns& runs, bool opaque) {
    long n = 0;
    for (const OpacityRun& r : runs)
        if (r.opaque == opaque) n += static_cast<long>(r.w) * r.h;
    return n;
}

}  // namespace

TEST(OpacityRuns, PicturesComeOutAsTheFewRunsTheirPartsMake) {
    struct Case {
        const char* name;
        Image image;
        OpacityRuns expected;
    };
    const Case cases[] = {
        {"all transparent", filled(64, 48, 0), {}},
        {"all opaque", filled(64, 48, 255), {{0, 0, 64, 48, true}}},
        {"all translucent", filled(64, 48, 90), {{0, 0, 64, 48, false}}},
        {"opaque top band over a transparent one",
         filled(64, 48, 0, {{0, 0, 64, 20}}, 255),
         {{0, 0, 64, 20, true}}},
        {"wall: opaque sides, transparent middle",
         filled(640, 300, 0, {{0, 0, 92, 300}, {548, 0, 92, 300}}, 255),
         {{0, 0, 92, 300, true}, {548, 0, 92, 300, true}}},
        {"one pixel wide column", filled(1, 40, 0, {{0, 0, 1, 25}}, 255), {{0, 0, 1, 25, true}}},
        {"one pixel high row", filled(40, 1, 255, {{30, 0, 10, 1}}, 0), {{0, 0, 30, 1, true}}},
        {"a single pixel", filled(1, 1, 77), {{0, 0, 1, 1, false}}},
        {"tiny picture stays whole", picture({"+#+", "#.#", "+#+"}), {{0, 0, 3, 3, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpacityRuns runs = engine::findOpacityRuns(c.image);
        expectSound(c.image, runs);
        EXPECT_EQ(runs, c.expected);
    }
}

TEST(OpacityRuns, ASingleTranslucentPixelBlendsOnlyAroundIt) {
    const Image image = filled(128, 128, 255, {{70, 40, 1, 1}}, 128);
    const OpacityRuns runs = engine::findOpacityRuns(image);
    expectSound(image, runs);
    EXPECT_LE(pixelsIn(runs, false), 128) << "blended pixels";
    EXPECT_LE(runs.size(), 5u);
}

TEST(OpacityRuns, AnyPictureIsCoveredSoundly) {
    // Blobs of each opacity over each ground, at sizes from one pixel up.
    std::mt19937 random(27);
    for (int n = 0; n < 60; ++n) {
        const int w = 1 + static_cast<int>(random() % 90), h = 1 + static_cast<int>(random() % 70);
        const uint8_t grounds[3] = {0, 255, 128};
        Image image = filled(w, h, grounds[n % 3]);
        for (int blob = 0; blob < 6; ++blob) {
            const int bx = static_cast<int>(random() % w), by = static_cast<int>(random() % h);
            const int bw = 1 + static_cast<int>(random() % (w - bx)),
                      bh = 1 + static_cast<int>(random() % (h - by));
            for (int y = by; y < by + bh; ++y)
                for (int x = bx; x < bx + bw; ++x) image.pixel(x, y)[3] = grounds[random() % 3];
        }
        // Specks just off transparent and opaque, and of any alpha.
        for (int speck = 0; speck < 5; ++speck)
            image.pixel(static_cast<int>(random() % w), static_cast<int>(random() % h))[3] =
                speck == 0   ? 1
                : speck == 1 ? 254
                             : static_cast<uint8_t>(random() % 256);
        SCOPED_TRACE("picture " + std::to_string(n) + ", " + std::to_string(w) + "x" + std::to_string(h));
        expectSound(image, engine::findOpacityRuns(image));
        expectSoundFiltered(image, engine::findFilteredOpacityRuns(image));
    }
}

TEST(OpacityRuns, ScaledPicturesKeepAMarginOfBlendingAtEachEdge) {
    // The wall again: scaled, the columns either side of each edge mix opaque and transparent texels.
    const Image wall = filled(64, 30, 0, {{0, 0, 10, 30}, {54, 0, 10, 30}}, 255);
    const OpacityRuns runs = engine::findFilteredOpacityRuns(wall);
    expectSoundFiltered(wall, runs);
    EXPECT_EQ(pixelsIn(runs, true), 2 * 9 * 30);
    EXPECT_EQ(pixelsIn(runs, false), 4 * 30);
}
