// Drawing through the null renderer: sprites from real PNG files, nine-slices, clipping under a
// scaled parent, labels, visibility and z-order.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Scale9Sprite.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Gives each test a running scene, two plain pictures in a temporary folder and a way to look up
// what was drawn. A test adds nodes to the scene, runs a frame and then reads the items the null
// renderer recorded for it. The harness is the first member, so it is up before SetUp reaches for
// the engine's singletons and still there when TearDown empties the texture cache. The search root
// must point at the folder before a sprite is created by file name.
struct Drawing : ::testing::Test {
    harness::Harness h;
    std::string dir = harness::makeTempDir();
    Scene* scene = nullptr;

    void SetUp() override {
        writePng("pic.png", 30, 20);
        writePng("nine.png", 40, 40);
        FileUtils::getInstance()->setSearchRoot(dir);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        h.runFrames(1);
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        harness::removeTree(dir);
    }
    void writePng(const std::string& name, int w, int hgt) {
        // The RGBA32 format keeps the bytes in red, green, blue, alpha order on any machine.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        IMG_SavePNG(s, (dir + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
    // Gives the first item drawn with the texture, or null if there was none. The pointer leads
    // into the renderer's last frame, so use it before running another one.
    const NullRenderer::Item* find(const std::string& texture) {
        for (const auto& item : h.renderer().lastFrame())
            if (item.texture == texture) return &item;
        return nullptr;
    }
};

}  // namespace

TEST_F(Drawing, SpriteTakesItsPictureSizeAndDrawsCentredOnItsPosition) {
    Sprite* s = Sprite::create("pic.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    s->setPosition(100, 200);
    scene->addChild(s);
    h.runFrames(1);
    const auto* item = find("pic.png");
    ASSERT_NE(item, nullptr);
    // The default anchor is the middle: 100 - 30 / 2 = 85 and 200 - 20 / 2 = 190.
    EXPECT_FLOAT_EQ(item->bounds.getMinX(), 85);
    EXPECT_FLOAT_EQ(item->bounds.getMinY(), 190);
    s->setVisible(false);
    h.runFrames(1);
    EXPECT_EQ(find("pic.png"), nullptr);
}

TEST_F(Drawing, MissingPictureIsRecordedAndDrawsNothing) {
    Sprite* s = Sprite::create("nope.png");
    scene->addChild(s);
    h.runFrames(1);
    // A missing file still yields a usable sprite, only with no size, and its name is kept in the
    // cache's list.
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    EXPECT_TRUE(TextureCache::getInstance()->getMissingFiles().count("nope.png"));
    EXPECT_TRUE(h.renderer().lastFrame().empty());
}

TEST_F(Drawing, EmptySpriteWithATextureRectDrawsAPlainColour) {
    Sprite* s = Sprite::create();
    // With no picture to take a size from, the rectangle supplies it, and the item is recorded
    // with an empty texture name.
    s->setTextureRect(Rect(0, 0, 200, 960));
    s->setColor(Color3B::BLACK);
    s->setAnchorPoint(Vec2(1, 1));
    s->setPosition(0, 960);
    scene->addChild(s);
    h.runFrames(1);
    ASSERT_EQ(h.renderer().lastFrame().size(), 1u);
    const auto& item = h.renderer().lastFrame()[0];
    EXPECT_EQ(item.texture, "");
    EXPECT_EQ(item.color, Color4B(0, 0, 0, 255));
    // Anchor (1, 1) puts the right edge at x = 0, so the 200 wide box starts at -200.
    EXPECT_FLOAT_EQ(item.bounds.getMinX(), -200);
}

TEST_F(Drawing, NineSliceKeepsCornersAndFillsItsContentSize) {
    // The centre rectangle leaves borders of 15 on every side of the 40 x 40 picture. At 300 x 100
    // the middle column is 300 - 30 = 270 wide and the middle row 100 - 30 = 70 high. The pieces
    // are recorded row by row from the top left, so index 4 is the centre.
    auto* nine = ui::Scale9Sprite::create("nine.png", Rect(15, 15, 10, 10));
    nine->setContentSize(Size(300, 100));
    nine->setPosition(320, 480);
    scene->addChild(nine);
    h.runFrames(1);
    auto items = h.renderer().itemsWithTexture("nine.png");
    ASSERT_EQ(items.size(), 9u);
    EXPECT_FLOAT_EQ(items[0].bounds.size.width, 15);   // top-left corner keeps its size
    EXPECT_FLOAT_EQ(items[1].bounds.size.width, 270);  // top edge stretches
    EXPECT_FLOAT_EQ(items[4].bounds.size.height, 70);  // centre stretches both ways
}

TEST_F(Drawing, ClippingFollowsTheStencilThroughTheParentsScale) {
    Layer* layer = Layer::create();
    layer->setScale(0.5f);  // about the window centre (320, 480)
    scene->addChild(layer);
    DrawNode* stencil = DrawNode::create();
    Vec2 quad[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    stencil->drawPolygon(quad, 4, Color4F::WHITE, 1, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    // This is the point the layer scales about, so the clip's origin stays put and only its size
    // is halved.
    clip->setPosition(320, 480);
    layer->addChild(clip);
    Sprite* pic = Sprite::create("pic.png");
    clip->addChild(pic);
    h.runFrames(1);
    const auto* item = find("pic.png");
    ASSERT_NE(item, nullptr);
    // The stencil's 100 x 50 box (plus the half border) at the centre, halved by the layer.
    EXPECT_NEAR(item->clip.getMinX(), 320 - 0.25f, 1e-3);
    // The border of 1 reaches half a unit past each side, so the box is 101 x 51 before scaling
    // and 50.5 x 25.5 after. Its left edge moves out by 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(item->clip.size.width, 50.5f, 1e-3);
    EXPECT_NEAR(item->clip.size.height, 25.5f, 1e-3);
}

TEST_F(Drawing, ChildrenDrawInZOrderBelowZeroFirst) {
    Node* parent = Sprite::create("nine.png");
    scene->addChild(parent);
    // A child below zero is drawn before its parent's own picture, not just before its siblings.
    parent->addChild(Sprite::create("pic.png"), -1);
    h.runFrames(1);
    ASSERT_EQ(h.renderer().lastFrame().size(), 2u);
    EXPECT_EQ(h.renderer().lastFrame()[0].texture, "pic.png");
}

TEST_F(Drawing, CharacterMapLabelSizesByGlyphAndSkipsCharactersOutsideTheStrip) {
    writePng("digits.png", 330, 33);
    // The strip holds 330 / 33 = 10 glyphs, which from '0' on are the ten digits.
    LabelAtlas* label = LabelAtlas::create("1234567890", "digits.png", 33, 33, '0');
    label->setString("12345");
    // Five glyphs of 33 make 165.
    EXPECT_EQ(label->getContentSize(), Size(165, 33));
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setPosition(470, 900);
    scene->addChild(label);
    h.runFrames(1);
    auto glyphs = h.renderer().itemsWithTexture("digits.png");
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_FLOAT_EQ(glyphs.back().bounds.getMaxX(), 470);
    // The character '-' comes before '0', so it has no cell in the strip and only the two digits
    // are drawn.
    label->setString("1-2");
    h.runFrames(1);
    EXPECT_EQ(h.renderer().itemsWithTexture("digits.png").size(), 2u);
}

TEST_F(Drawing, TtfLabelRendersRealTextOnce) {
    // Reads a system font instead of the temporary folder, so the test needs DejaVu installed
    // there. SetUp sets the root again for the next test.
    FileUtils::getInstance()->setSearchRoot("/usr/share/fonts/truetype/dejavu");
    Label* label = Label::createWithTTF("Buy Character?", "DejaVuSans-Bold.ttf", 26, Size::ZERO,
                                        TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_GT(label->getContentSize().width, 100);
    EXPECT_GT(label->getContentSize().height, 20);
    Label* same = Label::createWithTTF("Buy Character?", "DejaVuSans-Bold.ttf", 26, Size::ZERO,
                                       TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(same->getContentSize(), label->getContentSize());
    // The line break must give a second line, so the label has to be clearly taller than a
    // one-line label of the same font size.
    Label* two = Label::createWithTTF("a\nb c", "DejaVuSans-Bold.ttf", 26);
    EXPECT_GT(two->getContentSize().height, label->getContentSize().height * 1.5f);
}
