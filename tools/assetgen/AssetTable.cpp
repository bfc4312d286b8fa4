// The table of every content file the game loads: one line per asset, loops for numbered frames.
#include "tools/assetgen/AssetTable.h"

#include "tools/assetgen/Pictures.h"

#include <cstdio>

namespace assetgen {

// Declares every asset as data, then hands the same finished list to all callers. Each Builder
// call turns a path and a few values into one Asset carrying a function that makes the content, so
// nothing is drawn or synthesised while the table is being built. build() makes those calls from
// top to bottom, and the order of the calls is the order of the table. assetTable() runs build()
// on first use and keeps the result, so the functions stored in it must own whatever they capture.
const char* const kFontPath = "fonts/Literat Black DB.ttf";

namespace {

using Draw = std::function<void(cairo_t*, int, int)>;

// The pattern needs exactly one int conversion, and its width decides the file name: 3 gives "3"
// with %d but "03" with %02d. A result longer than 255 characters is cut short without an error.
std::string fmt(const char* pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Picked by argument count. The pattern must take the string first and the number second, as in
// "cath_%s_%d" with "v" and 2, which gives "cath_v_2".
std::string fmt(const char* pattern, const char* s, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, s, n);
    return buf;
}

// Collects assets in call order. Paths are not compared, so naming one twice gives two entries.
struct Builder {
    std::vector<Asset> assets;

    // Leaves sizeMatters false; otherwise it is the same as exact().
    void pic(const std::string& path, int w, int h, Draw draw) { add(path, w, h, false, std::move(draw)); }
    // A picture whose exact size the screens or labels rely on.
    void exact(const std::string& path, int w, int h, Draw draw) { add(path, w, h, true, std::move(draw)); }
    // Takes the bare stem and adds folder and extension itself: "jump_01" becomes
    // "sound/jump_01.wav".
    void effect(const std::string& stem) {
        Asset a;
        a.path = "sound/" + stem + ".wav";
        a.kind = AssetKind::Effect;
        // The stem is captured by value because this function runs long after the caller's string
        // is gone.
        a.synth = [stem] { return synthEffect(stem); };
        assets.push_back(std::move(a));
    }
    // Takes the whole path, extension included, unlike effect(). The path is not passed to
    // synthMusic, so a second track added through here would come from the same function.
    void music(const std::string& path) {
        Asset a;
        a.path = path;
        a.kind = AssetKind::Music;
        a.synth = synthMusic;
        assets.push_back(std::move(a));
    }
    // Sets neither draw nor synth, so code that walks the table has to look at the kind before
    // calling either.
    void font(const std::string& path) {
        Asset a;
        a.path = path;
        a.kind = AssetKind::Font;
        assets.push_back(std::move(a));
    }

private:
    // The kind is not set here: pictures rely on the default that Asset gives it.
    void add(const std::string& path, int w, int h, bool matters, Draw draw) {
        Asset a;
        a.path = path;
        a.width = w;
        a.height = h;
        a.sizeMatters = matters;
        a.draw = std::move(draw);
        assets.push_back(std::move(a));
    }
};

// The order matters: the per-hero count arrays in build() are indexed by position in this list.
const Hero kHeroes[4] = {Hero::Velt, Hero::Oni, Hero::Capa, Hero::Wing};

std::vector<Asset> build() {
    Builder b;

    // Platforms: 48 high, the widths the world gives each type.
    b.exact("test/img_pan_rock_4.png", 256, 48, drawRock);
    b.exact("test/img_pan_rock_3.png", 192, 48, drawRock);
    b.exact("test/img_pan_rock_2.png", 128, 48, drawRock);
    b.exact("test/img_pan_rock_1.png", 64, 48, drawRock);
    // The stage number i both names the file and selects the drawing. It is captured by value,
    // since the loop variable no longer exists when the picture is drawn; the loops below do the
    // same.
    for (int i = 1; i <= 5; ++i)
        b.exact(fmt("test/img_pan_rock_brok_%d.png", i), 128, 48,
                [i](cairo_t* c, int w, int h) { drawBreakingRock(c, w, h, i); });
    b.exact("test/img_pan_rock_badag.png", 128, 48, drawFloor);

    // Sky colour picture (drawn at scale 4 and tinted), the three parallax backdrops, title, pattern. The
    // backdrops are alike, so their overlaps join; 1264 high, so the three cover the world's 2928-pixel
    // wrap with overlap to spare, yet each is off screen when it jumps.
    b.pic("test/game_bg.png", 160, 240, drawSkyTile);
    // Three heights make 3792, which is 864 more than the wrap. Spaced evenly, 976 apart, each
    // backdrop overlaps the next by 288.
    for (int i = 1; i <= 3; ++i) b.exact(fmt("test/img_bg_velt_%d_1.png", i), 640, 1264, drawBackdrop);
    // The same 640 x 960 that the 160 x 240 sky picture covers at scale 4.
    b.exact("test/img_title_960.png", 640, 960, drawTitleScreen);
    b.exact("test/pat.png", 640, 960, drawPopupPattern);
    // The desktop program's icon (window and desktop menus), not one of the game's pictures.
    b.exact("icon/iciclehopper.png", 256, 256, drawAppIcon);

    // Characters: 84 x 110 pictures centred on the 50 x 90 actor box (room for hair, horns and spins).
    struct Frames {
        // Goes into the file name and also to drawHero, so it must be a motion that drawHero
        // knows.
        const char* motion;
        int count;
    };
    // Counts are the last frame number, starting from 1. They add up to 13 frames per hero, 52
    // pictures in all; raising one adds a file for every hero.
    const Frames motions[] = {{"idle", 1}, {"jump", 6}, {"run", 4}, {"die", 2}};
    for (Hero hero : kHeroes) {
        for (const Frames& m : motions)
            for (int f = 1; f <= m.count; ++f) {
                // The hero's name appears twice, as folder and in the file name. With NAME
                // standing for it, jump frame 3 is test/char/NAME/cha_NAME_jump_3.png.
                std::string path = std::string("test/char/") + heroName(hero) + "/cha_" + heroName(hero) +
                                   "_" + m.motion + "_" + std::to_string(f) + ".png";
                // An own copy for the lambda: m refers into the local motions array, which is gone
                // once build() returns.
                std::string motion = m.motion;
                b.pic(path, 84, 110,
                      [hero, motion, f](cairo_t* c, int w, int h) { drawHero(c, w, h, hero, motion, f); });
            }
    }

    // Monsters (walker 50 x 55, slime 60 x 25, ball 50 x 50 boxes) and their death burst.
    for (int f = 1; f <= 4; ++f) {
        // All four sets here have four frames, so they share one loop. This one numbers its files
        // 1 to 4, while the other three use two digits, 01 to 04.
        b.pic(fmt("test/char/monster/mod_bist_run_%d.png", f), 64, 64,
              [f](cairo_t* c, int w, int h) { drawWalker(c, w, h, f); });
        b.pic(fmt("test/char/monster/mob_slime_idle_%02d.png", f), 72, 40,
              [f](cairo_t* c, int w, int h) { drawSlime(c, w, h, f); });
        b.pic(fmt("test/char/monster/mob_energy_idle_def_%02d.png", f), 64, 64,
              [f](cairo_t* c, int w, int h) { drawEnergyBall(c, w, h, f); });
        b.pic(fmt("test/effect/eft_ball_dmg_%02d.png", f), 96, 96,
              [f](cairo_t* c, int w, int h) { drawBurst(c, w, h, f); });
    }

    // Coins, their sparkle, items, fever letters lit and unlit.
    for (int f = 1; f <= 8; ++f)
        b.pic(fmt("test/item/img_item_coin_%d.png", f), 40, 40,
              [f](cairo_t* c, int w, int h) { drawCoin(c, w, h, f); });
    for (int f = 1; f <= 3; ++f)
        b.pic(fmt("test/item/img_ingame_coin_%d.png", f), 48, 48,
              [f](cairo_t* c, int w, int h) { drawCoinSparkle(c, w, h, f); });
    b.pic("test/item/img_item_spring.png", 52, 52, drawSpring);
    b.pic("test/item/img_item_shild.png", 52, 52, drawShieldItem);
    b.pic("test/item/img_item_magnet.png", 52, 52, drawMagnet);
    // The letter only goes into the file name. drawFeverLetter gets the index instead, so
    // reordering this array would put pictures under the wrong names.
    const char* letters[4] = {"v", "e", "l", "t"};
    for (int i = 0; i < 4; ++i)
        for (int lit = 1; lit <= 2; ++lit)
            b.pic(fmt("test/item/img_ingame_cath_%s_%d.png", letters[i], lit), 44, 44,
                  [i, lit](cairo_t* c, int w, int h) { drawFeverLetter(c, w, h, i, lit == 1); });

    // Effects: fever speed lines (drawn at scale 2), spring trails, shield and magnet auras.
    for (int f = 1; f <= 6; ++f)
        b.exact(fmt("test/effect/img_ingame_speed_%d.png", f), 320, 468,
                [f](cairo_t* c, int w, int h) { drawSpeedLines(c, w, h, f); });
    // Frames per hero, in kHeroes order. Oni is at index 1, so it gets 2 trail frames here and 3
    // shield frames from the next array.
    const int trailCount[4] = {10, 2, 5, 8};
    const int shieldCount[4] = {5, 3, 6, 4};
    for (int k = 0; k < 4; ++k) {
        Hero hero = kHeroes[k];
        // Both totals are handed to the drawing functions along with f, so each frame is drawn
        // knowing how long its run is.
        int n = trailCount[k], m = shieldCount[k];
        for (int f = 1; f <= n; ++f)
            b.pic(fmt("test/effect/img_ingame_%s_spring_%d.png", heroName(hero), f), 64, 64,
                  [hero, f, n](cairo_t* c, int w, int h) { drawTrail(c, w, h, hero, f, n); });
        for (int f = 1; f <= m; ++f)
            b.pic(fmt("test/effect/img_ingame_%s_shild_%d.png", heroName(hero), f), 120, 140,
                  [hero, f, m](cairo_t* c, int w, int h) { drawShieldAura(c, w, h, hero, f, m); });
    }
    // The frame count stands twice, as the loop limit and as the last argument of drawMagnetAura;
    // change both together.
    for (int f = 1; f <= 11; ++f)
        b.pic(fmt("test/effect/img_ingame_magnet_%d.png", f), 160, 160,
              [f](cairo_t* c, int w, int h) { drawMagnetAura(c, w, h, f, 11); });

    // Tutorial.
    b.pic("test/ui/boom.png", 100, 100, drawTapBurst);
    b.pic("test/ui/hand_01.png", 90, 100, drawHand);
    b.pic("test/ui/title_touch.png", 240, 72,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "TOUCH!", 56, true); });

    // HUD.
    b.pic("test/ui/img_ingame_coin.png", 48, 48, [](cairo_t* c, int w, int h) { drawCoin(c, w, h, 1); });
    b.pic("test/ui/btn_ingame_pause_1.png", 80, 80,
          [](cairo_t* c, int w, int h) { drawRoundIconButton(c, w, h, "pause", ButtonColor::Blue, false); });
    // Same icon, colour and size as the picture before; only the last flag differs.
    b.pic("test/ui/btn_ingame_pause_2.png", 80, 80,
          [](cairo_t* c, int w, int h) { drawRoundIconButton(c, w, h, "pause", ButtonColor::Blue, true); });
    b.pic("test/num/img_ingame_m.png", 30, 33, drawUnitM);

    // Character-map strips: glyph cells exactly as the labels are given them.
    b.exact("test/num/img_num_meta.png", 330, 33,
            [](cairo_t* c, int w, int h) { drawDigitStrip(c, w, h, "0123456789", 33, 33, 0); });
    // Width is glyph count times cell width, here 10 x 38 = 380, and height is the cell height. A
    // change to the characters or the cell needs a new picture size too.
    b.exact("test/num/img_result_coinnum.png", 380, 37,
            [](cairo_t* c, int w, int h) { drawDigitStrip(c, w, h, "0123456789", 38, 37, 1); });
    b.exact("test/num/img_result_num.png", 240, 23,
            [](cairo_t* c, int w, int h) { drawDigitStrip(c, w, h, "0123456789", 24, 23, 1); });
    // Thirteen cells of 38 make 494. The characters run without a gap in ASCII order from '-' (45)
    // to '9' (57), so a glyph's cell is its code minus 45: '0' is cell 3, starting at x 114.
    b.exact("test/num/img_num_coin.png", 494, 37,
            [](cairo_t* c, int w, int h) { drawDigitStrip(c, w, h, "-./0123456789", 38, 37, 1); });

    // Nine-slice frames: the picture sizes follow from the cap insets the screens use.
    b.exact("test/outline.png", 40, 40, drawPopupOutline);
    b.exact("test/ui/outlinewhite.png", 116, 116, drawPanel);
    b.exact("test/ui/outlinesky.png", 108, 108,
            [](cairo_t* c, int w, int h) { drawSkyFrame(c, w, h, false); });
    b.exact("test/ui/outlinesky2.png", 108, 108,
            [](cairo_t* c, int w, int h) { drawSkyFrame(c, w, h, true); });

    // Title menu.
    b.pic("test/ui/title_iciclehopper.png", 560, 240, drawLogo);
    b.pic("test/ui/title_upgrade.png", 320, 72,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "UPGRADE", 54, false); });
    // At scale 1.2 over the character shop it must end short of the back button at x -208.
    b.pic("test/ui/title_character.png", 330, 72,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "CHARACTER", 54, false); });
    b.pic("test/ui/text_shop.png", 300, 72,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "SHOP", 54, true); });
    b.pic("test/ui/text_line.png", 440, 40, drawRule);
    // File number 1 gets the portrait drawn with true, number 2 the one drawn with false.
    for (int k = 0; k < 4; ++k) {
        Hero hero = kHeroes[k];
        b.pic(fmt("test/ui/img_chaselect_%s_%d.png", heroName(hero), 1), 100, 100,
              [hero](cairo_t* c, int w, int h) { drawHeroPortrait(c, w, h, hero, true); });
        b.pic(fmt("test/ui/img_chaselect_%s_%d.png", heroName(hero), 2), 100, 100,
              [hero](cairo_t* c, int w, int h) { drawHeroPortrait(c, w, h, hero, false); });
    }
    b.pic("test/ui/btn_option_bgm_1.png", 90, 90,
          [](cairo_t* c, int w, int h) { drawRoundIconButton(c, w, h, "music", ButtonColor::Sky, false); });
    // Unlike the pause pair, the second picture changes both icon and colour, and leaves the last
    // flag false.
    b.pic("test/ui/btn_option_bgm_2.png", 90, 90, [](cairo_t* c, int w, int h) {
        drawRoundIconButton(c, w, h, "music_off", ButtonColor::Grey, false);
    });
    b.pic("test/ui/btn_option_sound_1.png", 90, 90,
          [](cairo_t* c, int w, int h) { drawRoundIconButton(c, w, h, "sound", ButtonColor::Sky, false); });
    b.pic("test/ui/btn_option_sound_2.png", 90, 90, [](cairo_t* c, int w, int h) {
        drawRoundIconButton(c, w, h, "sound_off", ButtonColor::Grey, false);
    });

    // Pause and result screens.
    b.pic("test/ui/btn_pause_play_1.png", 240, 96,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "PLAY", ButtonColor::Green, false); });
    b.pic("test/ui/btn_pause_restart_1.png", 240, 96,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "RESTART", ButtonColor::Orange, false); });
    b.pic("test/ui/btn_pause_menu_1.png", 240, 96,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "MENU", ButtonColor::Blue, false); });
    b.pic("test/ui/img_pause_text.png", 300, 90,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "PAUSE", 70, false); });
    b.pic("test/ui/img_result_text.png", 320, 90,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "RESULT", 70, true); });
    // This and the five row captions after it share one size, 240 x 36, so a change to one belongs
    // in all six.
    b.pic("test/ui/highscore_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "HIGH SCORE"); });
    b.pic("test/ui/score_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "SCORE"); });
    b.pic("test/ui/highheight_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "BEST HEIGHT"); });
    b.pic("test/ui/height_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "HEIGHT"); });
    b.pic("test/ui/coin_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "COINS"); });
    b.pic("test/ui/killmonster_text.png", 240, 36,
          [](cairo_t* c, int w, int h) { drawRowCaption(c, w, h, "MONSTERS"); });

    // Continue and exit questions.
    b.pic("test/ui/title_continue.png", 380, 80,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "CONTINUE?", 60, true); });
    b.pic("test/ui/yes_btn.png", 200, 88,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "YES", ButtonColor::Green, false); });
    b.pic("test/ui/no_btn.png", 200, 88,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "NO", ButtonColor::Red, false); });

    // Shops.
    b.pic("test/ui/img_item_spring.png", 80, 80, drawSpring);
    // The shop icons for spring, shield and magnet reuse the drawing functions of the 52 x 52
    // items, so these must scale to the width and height they are given, and editing one alters
    // both pictures.
    b.pic("test/ui/img_item_shild.png", 80, 80, drawShieldItem);
    b.pic("test/ui/img_item_magnet.png", 80, 80, drawMagnet);
    b.pic("test/ui/img_item_fever.png", 80, 80, drawFeverIcon);
    b.pic("test/ui/btn_back.png", 84, 84,
          [](cairo_t* c, int w, int h) { drawRoundIconButton(c, w, h, "back", ButtonColor::Orange, false); });
    b.pic("test/ui/start.png", 36, 36, drawPip);
    b.pic("test/ui/btn_shop_buy_1.png", 130, 76,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "BUY", ButtonColor::Yellow, false); });
    // Keeps the size and label of the yellow button, so one can replace the other without moving
    // anything.
    b.pic("test/ui/btn_shop_buy_2.png", 130, 76,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "BUY", ButtonColor::Grey, false); });
    b.pic("test/ui/btn_buycoin_yes_1.png", 120, 64,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "YES", ButtonColor::Green, false); });
    b.pic("test/ui/btn_buycoin_no_1.png", 120, 64,
          [](cairo_t* c, int w, int h) { drawButton(c, w, h, "NO", ButtonColor::Red, false); });
    // Each pair is file number, then coins in the pile. The numbers skip 5: the last pair makes
    // coin_06.png with 13 coins.
    const int packs[5][2] = {{1, 2}, {2, 4}, {3, 6}, {4, 9}, {6, 13}};
    for (const auto& p : packs) {
        // Copied out so the lambda holds a plain int and not a reference into packs, which ends
        // with build().
        int coins = p[1];
        // Shown at scale 0.6 in a 90-pixel frame: 140 pixels fill it.
        b.pic(fmt("test/ui/coin_%02d.png", p[0]), 140, 140,
              [coins](cairo_t* c, int w, int h) { drawCoinPile(c, w, h, coins); });
    }
    b.pic("test/ui/title_shop.png", 380, 80,
          [](cairo_t* c, int w, int h) { drawCaption(c, w, h, "COIN SHOP", 60, true); });
    b.pic("test/ui/gold.png", 180, 130, drawGoldChest);

    // Waiting popup.
    b.pic("spinner.png", 80, 80, drawSpinner);
    b.pic("spinner_in.png", 40, 40, drawSpinnerCore);

    // Sounds and the font.
    for (const char* stem : {"btn_01", "backbtn_01", "jump_01", "jump_02", "coin_01", "item_spring",
                             "item_shield", "item_magnet", "death_01", "gameover", "enemy_death", "stone_01"})
        b.effect(stem);
    b.music("sound/bg_theme1.mp3");
    b.font(kFontPath);
    // Returning a member copies the vector; assetTable() keeps the result, so that happens once.
    return b.assets;
}

}  // namespace

// The static is built on the first call, once even if several threads arrive together. The
// reference stays good until the program shuts down, and callers can only read through it.
const std::vector<Asset>& assetTable() {
    static const std::vector<Asset> table = build();
    return table;
}

}  // namespace assetgen
