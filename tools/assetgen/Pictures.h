// Every picture drawer of the game's content; the asset table names which file each one makes.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

/// The four playable characters, in the game's character order.
enum class Hero { Velt = 0, Oni = 1, Capa = 2, Wing = 3 };
/// The character's folder and file name part ("velt", "oni", "capa", "wing").
const char* heroName(Hero hero);

// Actors: characters, monsters, the monster death burst.
void drawHero(cairo_t* cr, int w, int h, Hero hero, const std::string& motion, int frame);
/// A character placed with its feet at (cx, feetY) at a scale, on a surface of sw x sh pixels.
void drawHeroAt(cairo_t* cr, int sw, int sh, Hero hero, const std::string& motion, int frame, double cx,
                double feetY, double scale);
void drawHeroPortrait(cairo_t* cr, int w, int h, Hero hero, bool owned);
void drawWalker(cairo_t* cr, int w, int h, int frame);
void drawSlime(cairo_t* cr, int w, int h, int frame);
void drawEnergyBall(cairo_t* cr, int w, int h, int frame);
void drawBurst(cairo_t* cr, int w, int h, int frame);

// World: platforms, backdrops, the title picture.
void drawRock(cairo_t* cr, int w, int h);
void drawBreakingRock(cairo_t* cr, int w, int h, int stage);
void drawFloor(cairo_t* cr, int w, int h);
/// The parallax backdrop: ice walls at the sides that look the same at every height, clear in the middle.
void drawBackdrop(cairo_t* cr, int w, int h);
void drawSkyTile(cairo_t* cr, int w, int h);
void drawTitleScreen(cairo_t* cr, int w, int h);
/// The program's icon: the first hero jumping under icicles, on an ice-blue tile.
void drawAppIcon(cairo_t* cr, int w, int h);
void drawLogo(cairo_t* cr, int w, int h);
/// The game's name in icy letters inside the rectangle (x, y, lw, lh) of a surface of sw x sh pixels.
void drawLogoIn(cairo_t* cr, int sw, int sh, double x, double y, double lw, double lh);
/// The title picture's wavy side ice cliffs, repeating every `period` pixels down the picture.
void drawCliffs(cairo_t* cr, int w, int h, double period);

// Items and effects.
void drawCoin(cairo_t* cr, int w, int h, int frame);
void drawCoinSparkle(cairo_t* cr, int w, int h, int frame);
void drawSpring(cairo_t* cr, int w, int h);
void drawShieldItem(cairo_t* cr, int w, int h);
void drawMagnet(cairo_t* cr, int w, int h);
void drawFeverIcon(cairo_t* cr, int w, int h);
void drawFeverLetter(cairo_t* cr, int w, int h, int letter, bool lit);
void drawSpeedLines(cairo_t* cr, int w, int h, int frame);
void drawTrail(cairo_t* cr, int w, int h, Hero hero, int frame, int count);
void drawShieldAura(cairo_t* cr, int w, int h, Hero hero, int frame, int count);
void drawMagnetAura(cairo_t* cr, int w, int h, int frame, int count);
void drawCoinPile(cairo_t* cr, int w, int h, int coins);
void drawGoldChest(cairo_t* cr, int w, int h);

// Interface: frames, buttons, captions, numbers, tutorial pictures, the spinner.
enum class ButtonColor { Green, Orange, Blue, Red, Yellow, Grey, Sky };
void drawPopupOutline(cairo_t* cr, int w, int h);
void drawPanel(cairo_t* cr, int w, int h);
void drawSkyFrame(cairo_t* cr, int w, int h, bool pale);
void drawPopupPattern(cairo_t* cr, int w, int h);
void drawButton(cairo_t* cr, int w, int h, const std::string& label, ButtonColor color, bool pressed);
void drawRoundIconButton(cairo_t* cr, int w, int h, const std::string& icon, ButtonColor color, bool pressed);
void drawCaption(cairo_t* cr, int w, int h, const std::string& text, double size, bool gold);
/// A result-row caption, left-aligned so it starts where the row's anchor puts it.
void drawRowCaption(cairo_t* cr, int w, int h, const std::string& text);
void drawRule(cairo_t* cr, int w, int h);
void drawPip(cairo_t* cr, int w, int h);
void drawDigitStrip(cairo_t* cr, int w, int h, const std::string& glyphs, int cellW, int cellH, int style);
void drawUnitM(cairo_t* cr, int w, int h);
void drawTapBurst(cairo_t* cr, int w, int h);
void drawHand(cairo_t* cr, int w, int h);
void drawSpinner(cairo_t* cr, int w, int h);
void drawSpinnerCore(cairo_t* cr, int w, int h);

}  // namespace assetgen
