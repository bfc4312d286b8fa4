// Every screen of the game reached the way a player reaches it, drawn by the SDL software
// renderer and by the OpenGL ES 2 renderer and compared with the same committed references
// (ICICLE_UPDATE_REFERENCES=1 rewrites them from the SDL pictures); the same tour checks that every
// picture and sound the screens ask for exists.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/LayerController.h"
#include "data/GameData.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "tests/e2e/GameSession.h"
#include "tests/support/Harness.h"
#include "ui/LogoScene.h"
#include "ui/MenuLayer.h"

namespace e2e {
namespace {

using L = LayerController;
using namespace buttons;
using Stop = std::function<void(const std::string& screen)>;

// Logo, title, the run under way: the part of the tour every window size takes.
void toRun(
    GameSession& s, const Stop& at, const std::function<void()>& onTitle = [] {}) {
    // Waits at most 5 frames for the logo; the result is ignored.
    s.runUntil([&s] { return dynamic_cast<LogoScene*>(s.scene()) != nullptr; }, 5);
    s.runFrames(50);  // fully opaque until the fade begins
    at("logo");
    s.waitForGameScene();
    s.closeInterstitial();
    // The menu must have stopped moving before its picture is taken.
    s.settle();
    at("title");
    // Runs with the title open and must leave no popup on it, because the press on play comes
    // next.
    onTitle();
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();
    s.touchWorld();
    // The seeded randomness is what lets the same steering lead to the same picture on each run.
    ASSERT_TRUE(s.climb(25, 1200)) << "climbed to " << s.world()->travelMeter << " m";
    at("run");
}

// Every screen, in an order a player can take.
void tour(GameSession& s, const Stop& at) {
    toRun(s, at, [&] {
        // Each popup is closed before the next one opens, so the following press reaches the title
        // again.
        s.backKey();
        ASSERT_NE(s.popup(L::LAYER_APP_END_MESSAGE), nullptr);
        at("exit_question");
        ASSERT_TRUE(s.press(L::LAYER_APP_END_MESSAGE, kNo));

        // A new player does not own CAPA, so touching its slot asks a question instead of choosing
        // it.
        ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/outlinewhite.png", CHARACTER_CAPA));
        ASSERT_NE(s.popup(L::LAYER_CHARACTER_MESSAGE), nullptr);
        at("character_question");
        ASSERT_TRUE(s.press(L::LAYER_CHARACTER_MESSAGE, "test/ui/btn_buycoin_no_1.png"));

        ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/title_upgrade.png"));
        at("upgrade_shop");
        ASSERT_TRUE(s.press(L::LAYER_UPGRADE, kBack));
        ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/title_character.png"));
        at("character_shop");
        ASSERT_TRUE(s.press(L::LAYER_CHARACTER, kBack));
        ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/text_shop.png"));
        at("coin_shop");
        ASSERT_TRUE(s.press(L::LAYER_PURCHASE, kBack));
    });

    ASSERT_TRUE(s.press(L::LAYER_GAME_UI, "test/ui/btn_ingame_pause_1.png"));
    s.settle();
    ASSERT_NE(s.menu(), nullptr);
    at("pause");
    // The pause menu's resume button has the same picture as the title's play button.
    ASSERT_TRUE(s.press(L::LAYER_MENU, kPlay));
    s.settle();

    s.feedFeverLetters();
    s.runFrames(30);
    ASSERT_GT(s.player()->feverTime, 0.f) << "the four letters start the fever";
    at("fever");
    // The fever has to run out within 900 frames before the tour goes on. The player is looked up
    // anew at each step.
    ASSERT_TRUE(s.runUntil([&s] { return s.player()->feverTime == 0.f; }, 900));
    // A goal relative to the present height, for example from 40 m to 45 m. Whether it is reached
    // does not matter to the next stop.
    s.climb(s.world()->travelMeter + 5, 300);

    ASSERT_TRUE(s.fallToDeath(1500));
    at("continue");
    // The tour buys no coins, so yes cannot pay and leads to the question. The continue popup
    // stays open beneath it.
    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, kYes));
    ASSERT_NE(s.popup(L::LAYER_PURCHASE_MESSAGE), nullptr) << "a new player has no coins to continue";
    at("not_enough_coins");
    // Popups are answered from the top down: this no uncovers the continue question, and the next
    // no ends the run and brings the result.
    ASSERT_TRUE(s.press(L::LAYER_PURCHASE_MESSAGE, "test/ui/btn_buycoin_no_1.png"));
    ASSERT_TRUE(s.press(L::LAYER_CONTINUE_MESSAGE, kNo));
    s.settle();
    ASSERT_NE(s.menu(), nullptr);
    at("result");
}

// Returns the text before the first tab of each line, or the whole line when it has no tab; blank
// lines and lines starting with # are skipped. A file that cannot be opened gives an empty set,
// which the caller has to check.
std::set<std::string> manifestPaths() {
    std::set<std::string> paths;
    std::ifstream in(harness::assetPath("manifest.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        paths.insert(line.substr(0, line.find('\t')));
    }
    return paths;
}

TEST(Screens, EveryScreenMatchesItsReference) {
    GameSession s;
    // Both cameras have the session's default size. Taking a picture runs no game step, so the two
    // renderers draw the same moment.
    Camera sdl(engine::Size(640.f, 960.f)), gles(engine::Size(640.f, 960.f), screenshots::Backend::GLES);
    std::vector<std::string> seen;
    tour(s, [&](const std::string& screen) {
        // Noted before the comparison, so a picture that differs still counts as a stop reached.
        seen.push_back(screen);
        sdl.expectMatches(screen);
        gles.expectMatches(screen);
    });
    // 3 stops in toRun(), 5 on the title and 5 afterwards. A failed ASSERT leaves only the
    // function or lambda it stands in, so this count reveals a tour that was cut short.
    EXPECT_EQ(seen.size(), 13u) << "the tour ended early";
}

TEST(Screens, EveryPictureAndSoundTheScreensUseExists) {
    GameSession s;
    std::set<std::string> screens;
    tour(s, [&](const std::string& screen) { screens.insert(screen); });
    ASSERT_EQ(screens.size(), 13u) << "the tour ended early";

    const std::set<std::string>& missing = engine::TextureCache::getInstance()->getMissingFiles();
    // The message is evaluated only when the check fails, so begin() is not read from an empty
    // set.
    EXPECT_TRUE(missing.empty()) << "first missing picture: " << *missing.begin();

    const std::set<std::string> manifest = manifestPaths();
    ASSERT_FALSE(manifest.empty()) << "no asset manifest at " << harness::assetPath("manifest.txt");
    std::vector<std::string> sounds = s.effectsPlayed();
    for (const std::string& music : s.musicPlayed()) sounds.push_back(music);
    // Repeated sounds are kept in the list, so this counts plays and not different files.
    EXPECT_GT(sounds.size(), 12u);
    for (const std::string& sound : sounds) {
        EXPECT_TRUE(manifest.count(sound)) << sound << " is not in the asset manifest";
        EXPECT_TRUE(std::filesystem::is_regular_file(harness::assetPath(sound)))
            << sound << " is not in the tree";
    }
}

// Used for reference names and test names alike: 720 by 1280 gives "720x1280". Fractions are cut
// off.
std::string sizeName(const engine::Size& frame) {
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

// Other window shapes: the design canvas is fitted, the title and a run must still look right.
class WindowShapes : public ::testing::TestWithParam<engine::Size> {};

TEST_P(WindowShapes, TitleAndRunMatchTheirReferences) {
    const engine::Size frame = GetParam();
    const std::string suffix = "_" + sizeName(frame);
    GameSession s(frame);
    Camera sdl(frame), gles(frame, screenshots::Backend::GLES);
    toRun(s, [&](const std::string& screen) {
        // The logo has no comparison here; the others look for names such as "title_720x1280".
        if (screen == "logo") return;
        sdl.expectMatches(screen + suffix);
        gles.expectMatches(screen + suffix);
    });
}

// The first shape is fitted by width (scale 1.125) and gets bars of 100 pixels above and below;
// the second is fitted by height and gets bars at the sides.
INSTANTIATE_TEST_SUITE_P(E2E, WindowShapes,
                         ::testing::Values(engine::Size(720.f, 1280.f), engine::Size(768.f, 1024.f)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return "w" + sizeName(info.param);
                         });

// Pixels outside the fitted canvas (more than a pixel away from it) that are not black.
int litPixelsBeyondTheCanvas(SDL_Surface* frame) {
    // The smaller ratio keeps the whole canvas inside. For 1280x720 it is 0.75, so the canvas is
    // 480 wide and left is 400.
    const float scale = std::min(frame->w / 640.f, frame->h / 960.f);
    const float left = (frame->w - 640.f * scale) / 2.f, top = (frame->h - 960.f * scale) / 2.f;
    int lit = 0;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
        // At 1080x2340 top is 360, so rows 0 to 358 and 1981 to 2339 count as bars and one row on
        // each side is spared for rounding. When top is 0, no row qualifies.
        const bool besideRows = y < top - 1.f || y > frame->h - top;
        for (int x = 0; x < frame->w; ++x) {
            if (!besideRows && x >= left - 1.f && x <= frame->w - left) continue;
            const Uint8* p = row + 4 * x;  // RGBA32
            // Values up to 8 in each channel pass as black, and alpha is ignored.
            lit += (p[0] > 8 || p[1] > 8 || p[2] > 8) ? 1 : 0;
        }
    }
    return lit;
}

// Phones taller than the canvas, a landscape window and the usual shapes: the black bars reach the
// window's edges, so no wall or platform shows beyond the canvas.
class FrameSizes : public ::testing::TestWithParam<engine::Size> {};

TEST_P(FrameSizes, NothingBeyondTheCanvasShowsDuringARun) {
    const engine::Size frame = GetParam();
    GameSession s(frame);
    toRun(s, [](const std::string&) {});
    for (screenshots::Backend backend : {screenshots::Backend::SDL, screenshots::Backend::GLES}) {
        SCOPED_TRACE(screenshots::nameOf(backend));
        // The camera is a temporary and is gone after this statement, while the surface belongs to
        // the test. The check on its pixels is an EXPECT, so the surface is freed even when it
        // fails.
        SDL_Surface* shot = Camera(frame, backend).shoot();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(litPixelsBeyondTheCanvas(shot), 0);
        SDL_FreeSurface(shot);
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, FrameSizes,
                         ::testing::Values(engine::Size(1080.f, 2340.f), engine::Size(1440.f, 3200.f),
                                           engine::Size(1080.f, 2400.f), engine::Size(640.f, 960.f),
                                           engine::Size(720.f, 1280.f), engine::Size(768.f, 1024.f),
                                           engine::Size(1280.f, 720.f)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return "w" + sizeName(info.param);
                         });

}  // namespace
}  // namespace e2e
