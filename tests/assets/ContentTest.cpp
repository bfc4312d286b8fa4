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
#include <filesystem>
#include <fstream>
#include <sstream>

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
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
    }
};

int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)));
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
        {"test/num/img_num_meta.png", 33 * 10, 33},      {"test/num/img_result_coinnum.png", 38 * 10, 37},
        {"test/num/img_result_num.png", 24 * 10, 23},    {"test/num/img_num_coin.png", 38 * 13, 37},
        {"test/img_pan_rock_4.png", 256, 48},            {"test/img_pan_rock_3.png", 192, 48},
        {"test/img_pan_rock_2.png", 128, 48},            {"test/img_pan_rock_1.png", 64, 48},
        {"test/img_pan_rock_brok_1.png", 128, 48},       {"test/img_pan_rock_brok_5.png", 128, 48},
        {"test/img_pan_rock_badag.png", 128, 48},        {"test/outline.png", 15 + 10 + 15, 15 + 10 + 15},
        {"test/ui/outlinewhite.png", 25 + 66 + 25, 25 + 66 + 25}, {"test/ui/outlinesky.png", 20 + 68 + 20, 20 + 68 + 20},
        {"test/ui/outlinesky2.png", 20 + 68 + 20, 20 + 68 + 20},  {"test/effect/img_ingame_speed_1.png", 320, 468},
        {"test/effect/img_ingame_speed_6.png", 320, 468}, {"test/img_bg_velt_1_1.png", 640, 1136},
        {"test/img_title_960.png", 640, 960},            {"test/pat.png", 640, 960},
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
            for (int x = c.left + 1; x < right; ++x) worst = std::max(worst, channelDiff(img.at(x, y), img.at(c.left, y)));
        }
        for (int x = 0; x < img.width(); ++x) {
            if (x >= c.left && x < right) continue;
            for (int y = c.top + 1; y < bottom; ++y)
                worst = std::max(worst, channelDiff(img.at(x, y) & 0xFF000000u, img.at(x, c.top) & 0xFF000000u));
        }
        EXPECT_LE(worst, 2);
    }
    // The popup outline is a frame: its middle lets the pattern through.
    Image outline(kAssets + "/test/outline.png");
    EXPECT_EQ(outline.at(20, 20) >> 24, 0u);
}

TEST(AssetContent, BackdropsRepeatEveryHalfHeightSoTheyTileUnderTheScroll) {
    // The three backdrops overlap by half their height and each must continue into the next copy.
    for (int i = 1; i <= 3; ++i) {
        const std::string path = kAssets + "/test/img_bg_velt_" + std::to_string(i) + "_1.png";
        SCOPED_TRACE(path);
        Image img(path);
        ASSERT_TRUE(img.ok());
        const int half = img.height() / 2;
        int worst = 0;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < img.width(); ++x) worst = std::max(worst, channelDiff(img.at(x, y), img.at(x, y + half)));
        EXPECT_LE(worst, 2);
    }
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
            EXPECT_LT(info.frames, 2 * 44100); // effects are short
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
    EXPECT_EQ(music.frames(), 24u * 44100u); // twelve bars at 120 beats a minute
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

} // namespace
