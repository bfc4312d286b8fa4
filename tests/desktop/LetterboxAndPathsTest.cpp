// Letterbox fitting and mapping, the default window size, and the asset root choice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "desktop/DesktopPaths.h"
#include "desktop/Letterbox.h"
#include "tests/support/Harness.h"

namespace {

using desktop::Letterbox;
using engine::Size;
using engine::Vec2;

TEST(Letterbox, FitsTheGamesCanvasCentredWithBarsOnTwoSidesAtMost) {
    const struct {
        Size frame, window;
        engine::Rect canvas;  // the part of the frame the game draws on
        float x, y, scale;
    } cases[] = {
        {{640, 960}, {640, 960}, {0, 0, 640, 960}, 0, 0, 1.f},
        {{640, 960}, {1280, 960}, {0, 0, 640, 960}, 320, 0, 1.f},  // bars left and right
        {{640, 960}, {640, 1200}, {0, 0, 640, 960}, 0, 120, 1.f},  // bars above and below
        {{640, 960}, {480, 480}, {0, 0, 640, 960}, 80, 0, 0.5f},   // smaller window
        // A frame of another shape has bars of its own around the canvas: the window leaves them out.
        {{480, 800}, {480, 800}, {0, 40, 480, 720}, 0, 40, 1.f},
        {{480, 800}, {1000, 600}, {0, 40, 480, 720}, 300, 0, 600.f / 720.f},
        {{480, 800}, {1600, 1200}, {0, 40, 480, 720}, 400, 0, 1200.f / 720.f},
        {{720, 1280}, {1080, 1920}, {0, 100, 720, 1080}, 0, 150, 1.5f},
        {{768, 1024}, {1920, 1080}, {43, 0, 683, 1024}, 599, 0, 1080.f / 1024.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + " in " +
                     std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        Letterbox box = Letterbox::fit(c.frame, c.window);
        EXPECT_EQ(box.source.origin, c.canvas.origin);
        EXPECT_EQ(box.source.size, c.canvas.size);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        // The picture touches the window on two opposite sides.
        const Size shown = box.shown();
        EXPECT_TRUE(std::abs(shown.width - c.window.width) < 1.f ||
                    std::abs(shown.height - c.window.height) < 1.f);
        EXPECT_LE(box.x * 2 + shown.width, c.window.width + 0.5f);
        EXPECT_LE(box.y * 2 + shown.height, c.window.height + 0.5f);
    }
}

TEST(Letterbox, MapsWindowPointsBackIntoTheFrame) {
    Letterbox box = Letterbox::fit(Size(640, 960), Size(960, 480));  // scale 0.5, x 320
    const struct {
        Vec2 window;
        bool inside;
        Vec2 frame;
    } cases[] = {
        {{320, 0}, true, {0, 0}},        {{480, 240}, true, {320, 480}}, {{639, 479}, true, {638, 958}},
        {{100, 240}, false, {0, 480}},    // on the left bar: clamped to the frame's edge
        {{900, 240}, false, {640, 480}},  // on the right bar
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.contains(c.window), c.inside) << c.window.x << "," << c.window.y;
        Vec2 f = box.toFrame(c.window);
        EXPECT_FLOAT_EQ(f.x, c.frame.x);
        EXPECT_FLOAT_EQ(f.y, c.frame.y);
    }
    // On a high-density screen the drawable has more pixels than the window has coordinates: the
    // box is fitted to the pixels and mouse points are scaled into them.
    Letterbox dense = Letterbox::fit(Size(640, 960), Size(1920, 960), Size(960, 480));
    EXPECT_FLOAT_EQ(dense.x, 640.f);
    EXPECT_FLOAT_EQ(dense.scale, 1.f);
    EXPECT_TRUE(dense.contains(Vec2(480, 240)));
    EXPECT_FALSE(dense.contains(Vec2(300, 240)));
    EXPECT_EQ(dense.toFrame(Vec2(480, 240)), Vec2(320, 480));
    // A frame with bars of its own: window points map into its canvas, and back out for drawing.
    Letterbox cropped = Letterbox::fit(Size(480, 800), Size(1000, 600));  // canvas at y 40, scale 5/6
    const struct {
        Vec2 window, frame;
    } points[] = {{{500, 300}, {240, 400}},
                  {{300, 0}, {0, 40}},
                  {{950, 300}, {480, 400}}};  // the last on the right bar
    for (const auto& p : points) {
        EXPECT_NEAR(cropped.toFrame(p.window).x, p.frame.x, 0.01f);
        EXPECT_NEAR(cropped.toFrame(p.window).y, p.frame.y, 0.01f);
    }
    engine::Rect onScreen = cropped.toOutput(engine::Rect(240, 400, 60, 120));
    EXPECT_FLOAT_EQ(onScreen.origin.x, 500.f);
    EXPECT_FLOAT_EQ(onScreen.origin.y, 300.f);
    EXPECT_FLOAT_EQ(onScreen.size.width, 50.f);
    EXPECT_FLOAT_EQ(onScreen.size.height, 100.f);
    // A window of no size (minimised) maps nothing.
    EXPECT_FALSE(Letterbox::fit(Size(640, 960), Size(0, 0)).contains(Vec2(0, 0)));
}

TEST(Letterbox, DefaultWindowFitsTheScreen) {
    EXPECT_EQ(desktop::defaultWindowSize(Size(640, 960), Size(1920, 1200)), Size(640, 960));
    Size small = desktop::defaultWindowSize(Size(640, 960), Size(1366, 728));
    EXPECT_LE(small.height, 728);
    EXPECT_NEAR(small.width / small.height, 640.f / 960.f, 0.01f);
    EXPECT_EQ(desktop::defaultWindowSize(Size(720, 1280), Size(0, 0)), Size(720, 1280));  // screen unknown
}

TEST(DesktopPaths, AssetsAreFoundFromWhereTheProgramIs) {
    std::string root = harness::makeTempDir();
    const struct {
        const char* made;  // the asset folder that exists
        const char* exe;
        const char* expected;
    } cases[] = {
        {"usr/share/iciclehopper/assets", "usr/bin/", "usr/share/iciclehopper/assets"},  // installed
        {"build/assets", "build/desktop", "build/assets"},                               // the build tree
        {"", "opt/bin", "opt/share/iciclehopper/assets"},  // neither: where an installed one would be
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(root + "/" + c.exe);
        if (*c.made) std::filesystem::create_directories(root + "/" + c.made);
        EXPECT_EQ(desktop::assetRootFor(root + "/" + c.exe), root + "/" + c.expected) << c.exe;
    }
    harness::removeTree(root);
}

TEST(DesktopPaths, ScreenshotsWithinOneSecondGetNamesOfTheirOwn) {
    std::string dir = harness::makeTempDir();
    std::time_t when = 1767225600;  // any fixed second
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        std::string name = desktop::freshScreenshotName(dir, when);
        std::ofstream(dir + "/" + name) << "png";
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
    for (const std::string& name : names) EXPECT_EQ(name.rfind("iciclehopper-", 0), 0u) << name;
    harness::removeTree(dir);
}

}  // namespace
