// The generated content itself: sizes the layout relies on, nine-slice caps, seamless backdrops,
// sounds that libsndfile reads back, a loop without a click, byte-identical regeneration.
#include "tests/assets/AssetFiles.h"
#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Sounds.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace assettest;

namespace {

const std::string kAssets = ICICLE_ASSET_DIR;

// Loaded PNG with straight access to its premultiplied ARGB pixels.
struct Image {
    cairo_surface_t* s = nullptr;
    explicit Image(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                 y * cairo_image_surface_get_stride(s))[x];
    }
};

int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int k = 0; k < 32; k += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)));
    return d;
}

TEST(AssetContent, SizesTheScreensAndLabelsRelyOn) {
    struct Case {
        const char* path;
        int w, h;
    };
    // Character maps: glyph size times glyph count; platforms: world widths, 48 high; nine-slice pictures:
    // both caps plus the stretched middle; speed lines: the effect's content size.
    const Case cases[] = {
        {"test/num/img_num_meta.png", 33 * 10, 33},
        {"test/num/img_result_coinnum.png", 38 * 10, 37},
        {"test/num/img_result_num.png", 24 * 10, 23},
        {"test/num/img_num_coin.png", 38 * 13, 37},
        {"test/img_pan_rock_4.png", 256, 48},
        {"test/img_pan_rock_3.png", 192, 48},
        {"test/img_pan_rock_2.png", 128, 48},
        {"test/img_pan_rock_1.png", 64, 48},
        {"test/img_pan_rock_brok_1.png", 128, 48},
        {"test/img_pan_rock_brok_5.png", 128, 48},
        {"test/img_pan_rock_badag.png", 128, 48},
        {"test/outline.png", 15 + 10 + 15, 15 + 10 + 15},
        {"test/ui/outlinewhite.png", 25 + 66 + 25, 25 + 66 + 25},
        {"test/ui/outlinesky.png", 20 + 68 + 20, 20 + 68 + 20},
        {"test/ui/outlinesky2.png", 20 + 68 + 20, 20 + 68 + 20},
        {"test/effect/img_ingame_speed_1.png", 320, 468},
        {"test/effect/img_ingame_speed_6.png", 320, 468},
        {"test/img_bg_velt_1_1.png", 640, 1264},
        {"test/img_title_960.png", 640, 960},
        {"test/pat.png", 640, 960},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(kAssets + "/" + c.path, w, h)) << c.path;
        EXPECT_EQ(w, c.w) << c.path;
        EXPECT_EQ(h, c.h) << c.path;
    }
}

TEST(AssetContent, NineSliceCornersStayInsideTheirCaps) {
    struct Case {
        const char* path;
        int left, top, midW, midH;
    };
    const Case cases[] = {{"test/outline.png", 15, 15, 10, 10},
                          {"test/ui/outlinewhite.png", 25, 25, 66, 66},
                          {"test/ui/outlinesky.png", 20, 20, 68, 68},
                          {"test/ui/outlinesky2.png", 20, 20, 68, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Image img(kAssets + "/" + c.path);
        ASSERT_TRUE(img.ok());
        const int right = c.left + c.midW, bottom = c.top + c.midH;
        int worst = 0;
        // Edge slices are stretched along one axis: the top and bottom ones must not change across x
        // inside the middle columns, the left and right ones must not change along y inside the middle rows.
        for (int y = 0; y < img.height(); ++y) {
            if (y >= c.top && y < bottom) continue;
            for (int x = c.left + 1; x < right; ++x)
                worst = std::max(worst, channelDiff(img.at(x, y), img.at(c.left, y)));
        }
        for (int x = 0; x < img.width(); ++x) {
            if (x >= c.left && x < right) continue;
            for (int y = c.top + 1; y < bottom; ++y)
                worst =
                    std::max(worst, channelDiff(img.at(x, y) & 0xFF000000u, img.at(x, c.top) & 0xFF000000u));
        }
        EXPECT_LE(worst, 2);
    }
    // The popup outline is a frame: its middle lets the pattern through.
    Image outline(kAssets + "/test/outline.png");
    EXPECT_EQ(outline.at(20, 20) >> 24, 0u);
}

// The world's three backdrops as it places and wraps them: centres 480, 480 + 568 and 480 + 1136 + 568 on
// a 960-high screen, moving down together; one at or below 480 - 1136 jumps up by 2928.
struct BackdropScroll {
    static constexpr int kScreenH = 960, kWrapAt = 480 - 1136, kJump = 2928;
    int y[3] = {480, 480 + 568, 480 + 1136 + 568};
    void moveDown(int d) {
        for (int& c : y) {
            c -= d;
            if (c <= kWrapAt) c += kJump;
        }
    }
};

// Screen rows (0 at the top) of a picture of height h centred at world y (upward).
int topRow(int y, int h) {
    return BackdropScroll::kScreenH - (y + h / 2);
}

// Smallest shift down a picture after which its rows repeat (1 for one that does not change down the
// picture); 0 if it does not repeat within half its height.
int verticalPeriod(const Image& img) {
    for (int p = 1; p <= img.height() / 2; ++p) {
        bool same = true;
        for (int y = 0; y + p < img.height() && same; ++y)
            for (int x = 0; x < img.width() && same; ++x)
                same = channelDiff(img.at(x, y), img.at(x, y + p)) <= 2;
        if (same) return p;
    }
    return 0;
}

TEST(AssetContent, BackdropsCoverTheScreenAndJoinWithoutASeamThroughTheirWrap) {
    std::vector<std::unique_ptr<Image>> pics;
    for (int i = 1; i <= 3; ++i) {
        pics.push_back(
            std::make_unique<Image>(kAssets + "/test/img_bg_velt_" + std::to_string(i) + "_1.png"));
        ASSERT_TRUE(pics.back()->ok());
        ASSERT_EQ(pics.back()->width(), 640);
    }
    const int period = verticalPeriod(*pics[0]);
    ASSERT_GT(period, 0) << "the backdrop does not repeat down the picture";

    // The view the player sees: the pictures in drawing order over an opaque colour none of them uses,
    // so a gap or a doubled translucent overlap shows. Beside it, each picture alone over that colour.
    const uint32_t ground = 0xFFFF00FFu;
    auto overGround = [&](const Image& img) {
        std::vector<uint32_t> out(static_cast<size_t>(img.width()) * img.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const uint32_t p = img.at(x, y);
                const int a = static_cast<int>(p >> 24);
                uint32_t o = 0xFF000000u;
                for (int k = 0; k < 24; k += 8) {
                    const int under = static_cast<int>((ground >> k) & 0xFF);
                    o |= static_cast<uint32_t>(static_cast<int>((p >> k) & 0xFF) +
                                               (under * (255 - a) + 127) / 255)
                         << k;
                }
                out[static_cast<size_t>(y) * img.width() + x] = o;
            }
        return out;
    };
    std::vector<std::vector<uint32_t>> alone;
    for (const auto& p : pics) alone.push_back(overGround(*p));
    cairo_surface_t* view = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, BackdropScroll::kScreenH);
    cairo_t* cr = cairo_create(view);
    auto viewRow = [&](int row) {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(view) +
                                                 row * cairo_image_surface_get_stride(view));
    };
    // Column of the first pixel in which two rows differ by more than rounding, or -1.
    auto rowFault = [](const uint32_t* a, const uint32_t* b) {
        if (std::memcmp(a, b, 640 * sizeof(uint32_t)) == 0) return -1;
        for (int x = 0; x < 640; ++x)
            if (channelDiff(a[x], b[x]) > 2) return x;
        return -1;
    };

    // A full cycle of the wrap in steps of a few pixels of backdrop movement.
    BackdropScroll scroll;
    const int step = 8;
    std::string fault;
    for (int moved = 0; moved < BackdropScroll::kJump; moved += step, scroll.moveDown(step)) {
        if (!fault.empty()) continue;
        const std::string at = "after " + std::to_string(moved) + " px: ";
        std::vector<bool> covered(BackdropScroll::kScreenH, false);
        cairo_set_source_rgba(cr, 1, 0, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < 3; ++i) {
            const int top = topRow(scroll.y[i], pics[i]->height());
            for (int r = std::max(0, top); r < std::min(BackdropScroll::kScreenH, top + pics[i]->height());
                 ++r)
                covered[r] = true;
            cairo_set_source_surface(cr, pics[i]->s, 0, top);
            cairo_paint(cr);
        }
        cairo_surface_flush(view);
        for (int r = 0; r < BackdropScroll::kScreenH && fault.empty(); ++r)
            if (!covered[r]) fault = at + "screen row " + std::to_string(r) + " has no backdrop";
        // Where pictures overlap, each agrees with what is shown: the same ice, nothing doubled.
        for (int i = 0; i < 3 && fault.empty(); ++i) {
            const int top = topRow(scroll.y[i], pics[i]->height());
            for (int r = std::max(0, top);
                 r < std::min(BackdropScroll::kScreenH, top + pics[i]->height()) && fault.empty(); ++r) {
                const int x = rowFault(viewRow(r), &alone[i][static_cast<size_t>(r - top) * 640]);
                if (x >= 0)
                    fault = at + "backdrop " + std::to_string(i + 1) +
                            " differs from the view at screen row " + std::to_string(r) + ", x " +
                            std::to_string(x);
            }
        }
        // Across every join the view keeps the pictures' own repeat.
        for (int r = 0; r + period < BackdropScroll::kScreenH && fault.empty(); ++r) {
            const int x = rowFault(viewRow(r), viewRow(r + period));
            if (x >= 0)
                fault = at + "seam between screen rows " + std::to_string(r) + " and " +
                        std::to_string(r + period) + " at x " + std::to_string(x);
        }
    }
    EXPECT_EQ(fault, "");
    EXPECT_EQ(scroll.y[0], 480) << "the walk did not end where the cycle starts";
    cairo_destroy(cr);
    cairo_surface_destroy(view);
}

TEST(AssetContent, EffectsAndMusicOpenWithLibsndfile) {
    for (const auto& a : assetgen::assetTable()) {
        if (a.kind != assetgen::AssetKind::Effect && a.kind != assetgen::AssetKind::Music) continue;
        SCOPED_TRACE(a.path);
        SF_INFO info{};
        SNDFILE* f = sf_open((kAssets + "/" + a.path).c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(info.samplerate, 44100);
        EXPECT_GT(info.frames, 0);
        if (a.kind == assetgen::AssetKind::Effect) {
            EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
            EXPECT_EQ(info.channels, 1);
            EXPECT_LT(info.frames, 2 * 44100);  // effects are short
        } else {
            EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
            EXPECT_EQ(info.channels, 2);
            EXPECT_GE(info.frames, 20 * 44100);
            EXPECT_LE(info.frames, 30 * 44100);
        }
        // Not silence.
        std::vector<float> buf(4096 * info.channels);
        float peak = 0;
        sf_count_t n;
        while ((n = sf_readf_float(f, buf.data(), 4096)) > 0)
            for (sf_count_t i = 0; i < n * info.channels; ++i) peak = std::max(peak, std::fabs(buf[i]));
        EXPECT_GT(peak, 0.3f);
        sf_close(f);
    }
}

TEST(AssetContent, MusicLoopsWithoutAClickAtItsSeam) {
    const assetgen::SoundData music = assetgen::synthMusic();
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.frames(), 24u * 44100u);  // twelve bars at 120 beats a minute
    const auto& s = music.samples;
    const size_t last = s.size() - 2;
    for (int c = 0; c < 2; ++c) {
        EXPECT_LT(std::fabs(s[c]), 0.01f);
        EXPECT_LT(std::fabs(s[last + c]), 0.01f);
        // Across the seam the step is no larger than the usual step between neighbouring samples.
        EXPECT_LT(std::fabs(s[c] - s[last + c]), 0.02f);
    }
}

TEST(AssetContent, RegenerationGivesTheSameBytes) {
    const fs::path dir = fs::temp_directory_path() / ("icicle_assets_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(assetgen::generateAll({dir.string(), ICICLE_FONT_SOURCE}, error)) << error;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    for (const auto& a : assetgen::assetTable())
        EXPECT_TRUE(slurp(dir / a.path) == slurp(fs::path(kAssets) / a.path)) << a.path;
    EXPECT_EQ(slurp(dir / "manifest.txt"), slurp(fs::path(kAssets) / "manifest.txt"));
    fs::remove_all(dir);
}

}  // namespace
