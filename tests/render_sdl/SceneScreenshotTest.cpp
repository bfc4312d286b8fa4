// Screenshot tests: each small scene drawn by either offscreen renderer must match its reference PNG.
#include <SDL.h>

#include <filesystem>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Scale9Sprite.h"
#include "tests/render_sdl/ScreenshotFixture.h"

namespace screenshots {
namespace {

using engine::Color3B;
using engine::Color4F;
using engine::Vec2;

// Paints small test pictures in memory, saves them as PNG files and builds scenes from nodes that
// load them by path. savePicture frees the surface it is given, so a painted picture is used from
// then on only through its file, which lasts until the fixture's TearDown. Each test ends by
// handing its scene to expectMatchesReference, which runs one frame and compares it with the named
// reference. Both backends share those references, and only the SDL run may rewrite them.
SDL_Surface* canvas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    fill(s, 0, 0, w, h, 0, 0, 0, 0);
    return s;
}

// Four coloured quadrants inside a transparent border: shows flips, rotation and blending.
SDL_Surface* quadrants() {
    // The sizes leave a 3 px clear border: 3 + 17 + 17 + 3 = 40 across and 3 + 12 + 12 + 3 = 30
    // down. Surface rows run downwards, so red and green are the top pair.
    SDL_Surface* s = canvas(40, 30);
    fill(s, 3, 3, 17, 12, 230, 40, 40);
    fill(s, 20, 3, 17, 12, 40, 200, 60);
    fill(s, 3, 15, 17, 12, 50, 80, 230);
    fill(s, 20, 15, 17, 12, 240, 220, 40);
    return s;
}

// A panel: red corners, blue edges, grey centre, each 10 px.
SDL_Surface* panel() {
    // Order matters, as later fills overwrite earlier ones: blue covers everything, then the
    // centre and corners replace their cells, leaving blue on the four edges.
    SDL_Surface* s = canvas(30, 30);
    fill(s, 0, 0, 30, 30, 40, 60, 200);
    fill(s, 10, 10, 10, 10, 200, 200, 200);
    for (int x : {0, 20})
        for (int y : {0, 20}) fill(s, x, y, 10, 10, 220, 40, 40);
    return s;
}

// Ten 12x16 glyphs for '0'..'9': glyph i is a white bar i+1 units high standing on a grey base.
SDL_Surface* digitStrip() {
    SDL_Surface* s = canvas(120, 16);
    for (int i = 0; i < 10; ++i) {
        // Integer division gives heights 1, 3, 4, 6 up to 15, so no two digits look alike. The bar
        // for '9' would start at row -1; SDL_FillRect clips it to 14 rows, still one more than the
        // 13 of '8'.
        int h = (i + 1) * 3 / 2;
        fill(s, i * 12 + 1, 14, 10, 2, 150, 150, 150);
        fill(s, i * 12 + 4, 14 - h, 4, h, 255, 255, 255);
    }
    return s;
}

engine::Sprite* spriteAt(const std::string& file, float x, float y) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(x, y);
    return s;
}

TEST_P(ScreenshotTest, SpritesWithRotationFlipOpacityAndColour) {
    std::string quad = savePicture(quadrants(), "quadrants");
    engine::Scene* scene = engine::Scene::create();

    scene->addChild(spriteAt(quad, 40, 200));
    engine::Sprite* rotated = spriteAt(quad, 120, 200);
    rotated->setRotation(30);
    scene->addChild(rotated);
    engine::Sprite* flippedX = spriteAt(quad, 200, 200);
    flippedX->setFlippedX(true);
    scene->addChild(flippedX);

    engine::Sprite* flippedY = spriteAt(quad, 40, 140);
    flippedY->setFlippedY(true);
    scene->addChild(flippedY);
    // Half opacity over a white plain-colour sprite shows the blend.
    engine::Sprite* white = engine::Sprite::create();
    // The white rect is 30 px wide and the coloured part of the picture 34, so the faded sprite is
    // seen both over white and, in narrow strips, over the background.
    white->setTextureRect(engine::Rect(0, 0, 30, 40));
    white->setPosition(120, 140);
    scene->addChild(white);
    engine::Sprite* faded = spriteAt(quad, 120, 140);
    faded->setOpacity(128);
    scene->addChild(faded);
    engine::Sprite* tinted = spriteAt(quad, 200, 140);
    // Tinting multiplies the channels: the red quadrant (230, 40, 40) becomes about (115, 20, 40).
    tinted->setColor(Color3B(128, 128, 255));
    scene->addChild(tinted);

    // A mirroring scale, a 90 degree turn with a corner anchor, and z-order against arrival order.
    engine::Sprite* mirrored = spriteAt(quad, 50, 60);
    mirrored->setScaleX(-1.5f);
    mirrored->setScaleY(1.5f);
    scene->addChild(mirrored);
    engine::Sprite* turned = spriteAt(quad, 110, 20);
    turned->setAnchorPoint(Vec2(0, 0));
    turned->setRotation(-90);
    scene->addChild(turned);
    // The orange square is added before the teal one but has the higher z, so their 20 by 25 px
    // overlap must come out orange.
    engine::Sprite* front = engine::Sprite::create();
    front->setTextureRect(engine::Rect(0, 0, 40, 40));
    front->setColor(Color3B(255, 140, 0));
    front->setPosition(180, 60);
    scene->addChild(front, 2);
    engine::Sprite* back = engine::Sprite::create();
    back->setTextureRect(engine::Rect(0, 0, 40, 40));
    back->setColor(Color3B(0, 160, 160));
    back->setPosition(200, 45);
    scene->addChild(back, 1);
    // This sprite has the highest z and lies over both squares, so it would cover them if
    // visibility were ignored.
    engine::Sprite* hidden = spriteAt(quad, 200, 60);
    hidden->setVisible(false);
    scene->addChild(hidden, 3);

    expectMatchesReference(scene, "sprites");
}

TEST_P(ScreenshotTest, NineSliceKeepsCornersAndStretchesEdges) {
    std::string file = savePicture(panel(), "panel");
    engine::Scene* scene = engine::Scene::create();
    // The centre rect matches the panel's 10 px cells. At 200 by 70 the corners stay 10 px and the
    // centre grows to 180 by 50.
    engine::ui::Scale9Sprite* wide = engine::ui::Scale9Sprite::create(file, engine::Rect(10, 10, 10, 10));
    wide->setContentSize(engine::Size(200, 70));
    wide->setPosition(120, 180);
    scene->addChild(wide);
    engine::ui::Scale9Sprite* tall = engine::ui::Scale9Sprite::create(file, engine::Rect(10, 10, 10, 10));
    tall->setContentSize(engine::Size(50, 110));
    tall->setPosition(60, 70);
    scene->addChild(tall);
    engine::ui::Scale9Sprite* scaled = engine::ui::Scale9Sprite::create(file, engine::Rect(10, 10, 10, 10));
    scaled->setContentSize(engine::Size(60, 40));
    // Unlike the content size, the node's scale enlarges the corners too: the whole becomes 90 by
    // 60 px with 15 px corners.
    scaled->setScale(1.5f);
    scaled->setPosition(170, 70);
    scene->addChild(scaled);
    expectMatchesReference(scene, "nine_slice");
}

TEST_P(ScreenshotTest, ClippingNodeUnderScaledParent) {
    std::string quad = savePicture(quadrants(), "quadrants");
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(20, 20);
    parent->setScale(2.f);
    scene->addChild(parent);

    // Stencil (10,10)-(60,50) in the clipping node's space: (40,40)-(140,120) on screen.
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect(Vec2(10, 10), Vec2(60, 50), Color4F(1, 1, 1, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    parent->addChild(clip);
    engine::Sprite* big = spriteAt(quad, 35, 30);
    // Together with the parent's scale the picture is magnified four times. Its coloured part is
    // then 136 by 96 px, larger than the 100 by 80 px stencil, so the visible edges come from the
    // clip and not from the picture.
    big->setScale(2.f);
    clip->addChild(big);

    // A nested clip keeps only the overlap of both rectangles.
    engine::DrawNode* innerStencil = engine::DrawNode::create();
    // On screen this is (110,100)-(200,180), which leaves (110,100)-(140,120) once intersected
    // with the outer stencil.
    innerStencil->drawSolidRect(Vec2(45, 40), Vec2(90, 80), Color4F(1, 1, 1, 1));
    engine::ClippingNode* inner = engine::ClippingNode::create(innerStencil);
    clip->addChild(inner);
    engine::Sprite* plain = engine::Sprite::create();
    plain->setTextureRect(engine::Rect(0, 0, 100, 100));
    plain->setColor(Color3B(255, 255, 255));
    // Partial opacity lets the big sprite show through, so the nested area can be told from the
    // rest of the outer clip.
    plain->setOpacity(160);
    plain->setPosition(50, 50);
    inner->addChild(plain);

    // Outside the clipping node nothing is clipped.
    engine::Sprite* free = spriteAt(quad, 85, 85);
    // Its centre lands at (190,190) on screen, beyond the outer stencil, so a clip still in force
    // after the clipping node would hide it.
    parent->addChild(free);
    expectMatchesReference(scene, "clipping");
}

TEST_P(ScreenshotTest, TtfAndCharacterMapLabels) {
    std::string digits = savePicture(digitStrip(), "digits");
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Glyph shapes depend on the font file, so without it the whole test is skipped, the character
    // map labels included.
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "DejaVu Sans is not installed";
    engine::Scene* scene = engine::Scene::create();
    engine::Label* title = engine::Label::createWithTTF("Hop 123", font, 32);
    title->setPosition(120, 205);
    title->setTextColor(engine::Color4B(255, 230, 60, 255));
    scene->addChild(title);
    // The box is larger than its two lines of text, which makes the right and centre alignment
    // visible.
    engine::Label* box =
        engine::Label::createWithTTF("two\nlines", font, 20, engine::Size(200, 60),
                                     engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
    box->setPosition(120, 140);
    scene->addChild(box);
    // '0' is the character of the first cell, so '7' is read from the cell starting at 7 * 12 = 84
    // px.
    engine::LabelAtlas* all = engine::LabelAtlas::create("0123456789", digits, 12, 16, '0');
    all->setPosition(120, 80);
    all->setScale(1.5f);
    scene->addChild(all);
    engine::LabelAtlas* score = engine::LabelAtlas::create("9070", digits, 12, 16, '0');
    score->setPosition(120, 30);
    score->setColor(Color3B(120, 255, 120));
    scene->addChild(score);
    expectMatchesReference(scene, "labels");
}

TEST_P(ScreenshotTest, DrawNodePolygonsBordersAndAlpha) {
    engine::Scene* scene = engine::Scene::create();
    engine::DrawNode* shapes = engine::DrawNode::create();
    Vec2 pentagon[5] = {{120, 210}, {200, 150}, {170, 60}, {70, 60}, {40, 150}};
    // The later shapes blend over this one: half red over its blue fill gives (0.6, 0.15, 0.45),
    // and half green gives (0.1, 0.65, 0.45).
    shapes->drawPolygon(pentagon, 5, Color4F(0.2f, 0.3f, 0.9f, 1), 4.f, Color4F(1, 1, 1, 1));
    Vec2 triangle[3] = {{20, 20}, {150, 40}, {60, 180}};
    shapes->drawPolygon(triangle, 3, Color4F(1, 0, 0, 0.5f), 0.f, Color4F(0, 0, 0, 0));
    shapes->drawSolidRect(Vec2(130, 100), Vec2(230, 230), Color4F(0, 1, 0, 0.5f));
    scene->addChild(shapes);
    engine::DrawNode* turned = engine::DrawNode::create();
    // The rectangle is drawn around the node's origin, so it turns about its own centre at
    // (200,40).
    turned->drawSolidRect(Vec2(-20, -10), Vec2(20, 10), Color4F(1, 0.6f, 0, 1));
    turned->setPosition(200, 40);
    turned->setRotation(30);
    scene->addChild(turned);
    // The name also selects the tolerance: glesDifferingShare compares "draw_node" and "clipping"
    // with a share of 0.01 on the ES 2 backend.
    expectMatchesReference(scene, "draw_node");
}

INSTANTIATE_TEST_SUITE_P(Backends, ScreenshotTest, ::testing::Values(Backend::SDL, Backend::GLES),
                         [](const ::testing::TestParamInfo<Backend>& info) { return nameOf(info.param); });

}  // namespace
}  // namespace screenshots
