// SpriteAnimationNode: motion selection, timing, passes, frame scan and picture assignment.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KZEngine/SpriteAnimationNode.h"
#include "Pictures.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace {

// Picture i is (i + 1) pixels wide, so the sprite's width names the frame on show.
class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            pictures.push_back(writePicture(h.dataDir(), "f" + std::to_string(i) + ".png", i + 1, 4));
    }

    // A motion of consecutive windows ending at the given times.
    stAnimationMotionEntry* motion(const std::vector<float>& ends) {
        // Each window starts at the end of the one before, so both hold the shared time: {0.1,
        // 0.2} gives [0, 0.1] and [0.1, 0.2]. Kind 1 frames name a picture file. The entry is a
        // bare pointer until it is added to a motion set, which then has charge of it.
        auto* entry = new stAnimationMotionEntry();
        float start = 0.f;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            entry->addAnimationMotionFrame(new stAnimationMotionFrame(1, pictures[i], start, ends[i]));
            start = ends[i];
        }
        return entry;
    }

    // Selecting the motion here only records the request. The entry is looked up by the first
    // updateNode, so currentEntry and the picture are still unset when this returns, and writes to
    // the play fields made before that step take full effect.
    SpriteAnimationNode* nodeWith(const std::string& name, stAnimationMotionEntry* entry, int remaining,
                                  int limit, bool playing) {
        SpriteAnimationNode* n = SpriteAnimationNode::create();
        n->animationInfo = new stSpriteAnimationInfo();
        n->animationInfo->addAnimationMotionEntry(name, entry);
        n->setMotionEntry(name, false);
        n->remainingPlays = remaining;
        n->playLimit = limit;
        n->isPlaying = playing;
        return n;
    }

    static int shown(const SpriteAnimationNode* n) {
        return static_cast<int>(n->sprite->getContentSize().width) - 1;  // -1: nothing yet
    }

    harness::Harness h;
    std::vector<std::string> pictures;
};

// One allowed play: at 0.15 s the second window holds the time, and at 0.3 s the time is past the
// length 0.2. The count then drops from 1 to 0 and the node stops before the wrap would subtract
// 0.2, which is why 0.3 remains.
TEST_F(Animation, PlayOnceStopsOnItsLastFrame) {
    SpriteAnimationNode* n = nodeWith("die", motion({0.1f, 0.2f}), 1, 1, true);
    EXPECT_EQ(shown(n), -1);  // nothing before the first step
    n->updateNode(0.f);
    EXPECT_EQ(shown(n), 0);
    n->updateNode(0.15f);
    EXPECT_EQ(shown(n), 1);
    EXPECT_TRUE(n->isPlaying);
    n->updateNode(0.15f);
    EXPECT_EQ(shown(n), 1);
    EXPECT_FALSE(n->isPlaying);
    EXPECT_FLOAT_EQ(n->elapsedTime, 0.3f);  // stays past the end
    // No time is added once stopped, but 0.3 is still past the end, so the step leaves by the same
    // early exit and keeps the last picture.
    n->updateNode(1.f);
    EXPECT_EQ(shown(n), 1);
}

// Going past the end takes the count from 3 to 2 and then to 1, wrapping both times; the third
// time it reaches 0 and playing stops without a wrap. Two wraps after the first pass make three
// passes.
TEST_F(Animation, PlaysTheGivenNumberOfPasses) {
    SpriteAnimationNode* n = nodeWith("jump", motion({0.1f, 0.2f}), 3, 3, true);
    int passes = 1;
    float last = 0.f;
    // The limit of 40 steps, 2 s of motion for about 0.6 s of playing, ends the loop even if the
    // node never stops, so the test fails instead of hanging.
    for (int step = 0; step < 40 && n->isPlaying; ++step) {
        n->updateNode(0.05f);
        // In this test a wrap is the one thing that lowers elapsedTime. The stopping step leaves
        // it past the end, so it is not counted as a pass.
        if (n->elapsedTime < last) ++passes;
        last = n->elapsedTime;
    }
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(n->isPlaying);
    EXPECT_LE(n->remainingPlays, 0);
}

struct LoopCase {
    const char* name;
    // Given to updateNode one after another; the expected values hold after the last of them.
    std::vector<float> steps;
    int expectedFrame;
    float expectedElapsed;
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes. It has to stay in the
// namespace of LoopCase to be found.
std::ostream& operator<<(std::ostream& os, const LoopCase& c) {
    return os << c.name;
}

class Looping : public Animation, public ::testing::WithParamInterface<LoopCase> {};

// A limit of -1 leaves the play count out of it. Steps 0.35 and 0.25 reach 0.6, past the length
// 0.4, and leave 0.2; the scan starts again at the first frame and so finds the second window.
// Without that restart a frame before the current one could not be reached.
TEST_P(Looping, WrapsOnce) {
    // Windows [0, 0.15], [0.15, 0.3], [0.3, 0.4]; loops forever.
    SpriteAnimationNode* n = nodeWith("run", motion({0.15f, 0.3f, 0.4f}), 1, -1, true);
    for (float dt : GetParam().steps) n->updateNode(dt);
    EXPECT_EQ(shown(n), GetParam().expectedFrame);
    EXPECT_NEAR(n->elapsedTime, GetParam().expectedElapsed, 1e-5f);
    EXPECT_TRUE(n->isPlaying);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, Looping,
    ::testing::Values(LoopCase{"oneLongStepWrapsToTheFrameHolding0_1", {0.5f}, 0, 0.1f},
                      LoopCase{"lastFrameWrapsBackToAnEarlierOne", {0.35f, 0.25f}, 1, 0.2f},
                      LoopCase{"sharedBoundaryShowsTheEarlierFrame", {0.15f}, 0, 0.15f},
                      // 0.85 wraps only once, to 0.45, which no window holds: the first frame stays.
                      LoopCase{"aStepLongerThanTwoPassesSubtractsOnce", {0.35f, 0.5f}, 0, 0.45f}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(Animation, ReselectingRestartsOnlyWithForce) {
    SpriteAnimationNode* n = nodeWith("run", motion({0.1f, 0.2f, 0.3f}), 1, -1, true);
    n->updateNode(0.25f);
    ASSERT_EQ(shown(n), 2);
    // The same name without force changes nothing, so the time runs on from 0.25 to 0.26.
    n->setMotionEntry("run", false);
    n->updateNode(0.01f);
    EXPECT_EQ(shown(n), 2);
    EXPECT_NEAR(n->elapsedTime, 0.26f, 1e-6f);
    // Force marks the motion as changed even under the same name; the next step then sets the time
    // to 0 before adding its own 0, hence the exact comparison below.
    n->setMotionEntry("run", true);
    n->updateNode(0.f);
    EXPECT_EQ(shown(n), 0);
    EXPECT_EQ(n->elapsedTime, 0.f);
}

TEST_F(Animation, StoppedMotionShowsItsFirstFrameAndHoldsIt) {
    // The platform settings: selected but not playing.
    SpriteAnimationNode* n = nodeWith("idle", motion({0.1f, 0.2f}), 1, -1, false);
    // The pending selection marks the frame dirty, so the first picture is applied even though no
    // time is added for a node that is not playing.
    n->updateNode(0.5f);
    EXPECT_EQ(shown(n), 0);
    n->updateNode(0.5f);
    EXPECT_EQ(shown(n), 0);
    EXPECT_EQ(n->elapsedTime, 0.f);
    n->isPlaying = true;  // a later break starts it
    n->updateNode(0.15f);
    EXPECT_EQ(shown(n), 1);
}

// At 0.05 s and 0.1 s the same window [0, 0.2] holds the time, so the marker, five pixels wide,
// survives. At 0.25 s the index moves to 1 and the picture is set again.
TEST_F(Animation, PictureIsAssignedOnlyWhenTheFrameChanges) {
    SpriteAnimationNode* n = nodeWith("run", motion({0.2f, 0.4f}), 1, -1, true);
    n->updateNode(0.05f);
    ASSERT_EQ(shown(n), 0);
    n->sprite->setTexture(pictures[4]);  // a marker the node would overwrite if it re-applied
    n->updateNode(0.05f);
    EXPECT_EQ(shown(n), 4);
    n->updateNode(0.15f);
    EXPECT_EQ(shown(n), 1);
}

TEST_F(Animation, FieldsTheOwnerWritesCountAtTheNextStep) {
    // Owners write the step's fields directly: an item drops its entry, a frame is marked dirty.
    SpriteAnimationNode* n = nodeWith("run", motion({0.2f, 0.4f}), 1, -1, true);
    n->updateNode(0.05f);
    ASSERT_EQ(shown(n), 0);
    n->sprite->setTexture(pictures[4]);
    // The time stays in the first window, so this flag alone makes the node put its own picture
    // back over the marker.
    n->frameDirty = true;
    n->updateNode(0.05f);
    EXPECT_EQ(shown(n), 0);
    // Without an entry the step returns before adding time, so its 0.05 s is dropped and 0.1
    // remains.
    n->currentEntry = nullptr;
    n->updateNode(0.05f);
    EXPECT_NEAR(n->elapsedTime, 0.1f, 1e-6f);
    auto* other = motion({0.1f, 0.2f, 0.3f});
    // Adding the entry to the set is for its ownership; the step works from the pointer assigned
    // below.
    n->animationInfo->addAnimationMotionEntry("other", other);
    // Assigning the pointer directly, unlike setMotionEntry, resets neither time nor index: play
    // goes on from 0.1 s in the new entry.
    n->currentEntry = other;
    n->updateNode(0.15f);  // 0.25 s: the third window of the entry now assigned
    EXPECT_EQ(shown(n), 2);
}

TEST_F(Animation, PictureMissingAtFirstIsShownOnceItExists) {
    // The node keeps the pictures of its motion once found; one not found is looked for again.
    auto* entry = new stAnimationMotionEntry();
    const std::string late = h.dataDir() + "/late.png";
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(1, late, 0.f, 0.1f));
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(1, pictures[1], 0.1f, 0.2f));
    SpriteAnimationNode* n = nodeWith("run", entry, 1, -1, true);
    n->updateNode(0.05f);
    EXPECT_EQ(shown(n), -1);
    writePicture(h.dataDir(), "late.png", 3, 4);
    // The time is now 0.15, in the second window. The late picture is not shown yet, because the
    // file's appearance alone marks nothing dirty.
    n->updateNode(0.1f);
    EXPECT_EQ(shown(n), 1);
    n->updateNode(0.1f);  // wraps to 0.05 s: the first frame again
    EXPECT_EQ(shown(n), 2);
}

// The length is 0, so a playing node is past the end at every step: it subtracts 0, marks the
// frame dirty and sets the picture again. This is the exception to the rule that an unchanged
// frame is not reassigned.
TEST_F(Animation, PlayingOnePictureMotionReappliesEveryStep) {
    auto* single = new stAnimationMotionEntry();
    single->addAnimationMotionFrame(new stAnimationMotionFrame(1, pictures[2], 0.f, 0.f));
    SpriteAnimationNode* n = nodeWith("idle", single, 1, -1, true);
    n->updateNode(0.016f);
    EXPECT_EQ(shown(n), 2);
    n->sprite->setTexture(pictures[4]);
    n->updateNode(0.016f);
    EXPECT_EQ(shown(n), 2);
}

// Kind 2 looks its name up in the sprite frame cache instead of loading a file. The frame covers 3
// by 2 pixels of a 5 by 4 picture, so the size on show tells the frame from the whole texture.
TEST_F(Animation, SpriteFrameKindAndUnknownKinds) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(pictures[4]);
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 3, 2)), "atlas_frame");
    auto* entry = new stAnimationMotionEntry();
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(2, "atlas_frame", 0.f, 0.1f));
    entry->addAnimationMotionFrame(new stAnimationMotionFrame(7, pictures[0], 0.1f, 0.2f));
    SpriteAnimationNode* n = nodeWith("fever", entry, 1, -1, true);
    n->updateNode(0.05f);
    EXPECT_EQ(n->sprite->getContentSize(), engine::Size(3, 2));
    n->updateNode(0.1f);  // kind 7 shows nothing new
    EXPECT_EQ(n->sprite->getContentSize(), engine::Size(3, 2));
    // The index moves on to the unknown frame although its picture is not applied.
    EXPECT_EQ(n->frameIndex, 1u);
}

// Two different paths leave the picture alone. An unknown name gives a null entry, and the step
// ends there; an empty motion gives a valid entry, but no frame exists at index 0 to apply.
TEST_F(Animation, UnknownNameOrEmptyMotionLeavesThePictureAlone) {
    SpriteAnimationNode* n = nodeWith("run", motion({0.1f}), 1, -1, true);
    n->animationInfo->addAnimationMotionEntry("empty", new stAnimationMotionEntry());
    n->updateNode(0.05f);
    ASSERT_EQ(shown(n), 0);
    n->setMotionEntry("nosuchmotion");
    n->updateNode(0.05f);
    EXPECT_EQ(n->currentEntry, nullptr);
    EXPECT_EQ(shown(n), 0);
    n->setMotionEntry("empty");
    n->updateNode(0.05f);
    EXPECT_NE(n->currentEntry, nullptr);
    EXPECT_EQ(shown(n), 0);
    n->setMotionEntry("run");
    n->update(0.f);  // the engine-scheduled form runs the same step
    EXPECT_EQ(shown(n), 0);
    EXPECT_EQ(n->motionName, "run");
}

// A node without any motion set: its origin is the lower left corner, and setContentSize moves the
// sprite to half the size, (20, 30) for 40 by 60.
TEST_F(Animation, ContentSizeCentresTheSprite) {
    SpriteAnimationNode* n = SpriteAnimationNode::create();
    EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0, 0));
    ASSERT_EQ(n->getChildrenCount(), 1);
    EXPECT_EQ(n->getChildren()[0], n->sprite);
    n->setContentSize(engine::Size(40, 60));
    EXPECT_EQ(n->sprite->getPosition(), engine::Vec2(20, 30));
    EXPECT_EQ(n->getContentSize(), engine::Size(40, 60));
}

TEST_F(Animation, SharedMotionSetOutlivesTheNode) {
    stSpriteAnimationInfo shared;
    shared.addAnimationMotionEntry("coin", motion({0.1f, 0.2f}));
    {
        auto* n = new SpriteAnimationNode();
        n->node();
        // The set lives on the stack, so the node must not delete it. Clearing ownsAnimationInfo
        // before the release is what keeps the lookups below valid.
        n->animationInfo = &shared;
        n->ownsAnimationInfo = false;
        n->setMotionEntry("coin");
        n->isPlaying = true;
        n->updateNode(0.15f);
        n->release();
    }
    ASSERT_NE(shared.find("coin"), nullptr);
    EXPECT_EQ(shared.find("coin")->frames.size(), 2u);
}

// The timing step exactly as the algorithm states it, over the same records: what the node's
// shortcuts must agree with after every step.
struct StepAsWritten {
    // The same set the node uses, not a copy, so entry pointers of the two can be compared
    // directly.
    stSpriteAnimationInfo* info = nullptr;
    std::string motionName;
    stAnimationMotionEntry* currentEntry = nullptr;
    float elapsedTime = 0.f;
    unsigned frameIndex = 0;
    bool isPlaying = false, motionChanged = false, frameDirty = false;
    // These defaults match the arguments given to nodeWith in the random test; model and node must
    // start out equal.
    int remainingPlays = 1, playLimit = -1;
    std::string shown;  // the picture last applied

    // Records the request only. The lookup and the reset wait for the next step, so several
    // selections between two steps count as the last one.
    void setMotionEntry(const std::string& name, bool force) {
        if (name == motionName && !force) return;
        motionName = name;
        motionChanged = true;
    }
    void step(float dt) {
        if (motionChanged) {
            currentEntry = info->find(motionName);
            elapsedTime = 0.f;
            frameIndex = 0;
            motionChanged = false;
            frameDirty = true;
        }
        // Returns with frameDirty still set, so a frame marked dirty while there is no entry is
        // applied once an entry is assigned.
        if (!currentEntry) return;
        if (isPlaying) elapsedTime += dt;
        const auto& frames = currentEntry->frames;
        if (!frames.empty()) {
            // The end of the last frame counts as the length, even if an earlier window ended
            // later.
            const float length = frames.back()->endTime;
            // A time exactly at the end still belongs to the last frame; only a later one ends the
            // pass. A stopped motion is tested as well, since its owner may have written the time.
            if (elapsedTime > length) {
                // The order matters: with no positive limit the count is not even decremented.
                if (playLimit > 0 && --remainingPlays <= 0) {
                    isPlaying = false;
                    // Leaves the time past the end and skips the picture, so a frame marked dirty
                    // stays pending.
                    return;
                }
                // Subtracts one length at most per step: 1.5 over a length of 0.4 leaves 1.1,
                // which the next step reduces again.
                elapsedTime -= length;
                frameIndex = 0;
                frameDirty = true;
            }
            // The scan goes forward from the current frame, so a time moved back by the owner does
            // not bring back an earlier frame. If no window holds the time, the index stays as it
            // was.
            for (unsigned i = frameIndex; i < frames.size(); ++i) {
                // Both ends are included, so at a shared boundary the first match, the earlier
                // frame, wins.
                if (frames[i]->startTime <= elapsedTime && elapsedTime <= frames[i]->endTime) {
                    if (i != frameIndex) frameDirty = true;
                    frameIndex = i;
                    break;
                }
            }
        }
        if (frameDirty) {
            // An owner may have written an index past the last frame. Nothing is applied then, yet
            // the flag is cleared.
            if (frameIndex < frames.size()) shown = frames[frameIndex]->pictureName;
            frameDirty = false;
        }
    }
};

// Every operation is done to node and model alike, and their whole state is compared after each
// one, so a difference is reported at the operation that caused it.
TEST_F(Animation, AgreesWithTheStepAsWrittenUnderRandomStepsAndOwnerWrites) {
    // Tiling motions of several lengths; one with a gap, an overlap, a window ending before it
    // starts and a frame starting before the one above it; a one-picture motion of length 0.
    std::mt19937 random(7);
    // Gives 0 to n - 1. With the fixed seed and plain remainders the sequence repeats from run to
    // run, so a reported operation number can be reached again.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto* odd = new stAnimationMotionEntry();
    // Overlaps make the result depend on the current index: 0.28 lies in the second, third and
    // fifth windows, so a scan from frame 0 gives 1 and one from frame 2 gives 2. The fourth
    // window can hold no time at all.
    const float oddWindows[][2] = {{0.f, 0.1f}, {0.15f, 0.3f}, {0.25f, 0.35f}, {0.4f, 0.38f}, {0.2f, 0.5f}};
    for (int i = 0; i < 5; ++i)
        odd->addAnimationMotionFrame(
            new stAnimationMotionFrame(1, pictures[i], oddWindows[i][0], oddWindows[i][1]));
    auto* still = new stAnimationMotionEntry();
    still->addAnimationMotionFrame(new stAnimationMotionFrame(1, pictures[3], 0.f, 0.f));
    SpriteAnimationNode* n = nodeWith("run", motion({0.1f, 0.2f, 0.3f, 0.4f}), 1, -1, true);
    n->animationInfo->addAnimationMotionEntry("jump", motion({0.05f, 0.25f}));
    n->animationInfo->addAnimationMotionEntry("one", motion({0.3f}));
    n->animationInfo->addAnimationMotionEntry("odd", odd);
    n->animationInfo->addAnimationMotionEntry("still", still);
    n->animationInfo->addAnimationMotionEntry("empty", new stAnimationMotionEntry());
    // The last name is in no entry of the set, so selecting it leads to a null entry.
    const std::vector<std::string> names = {"run", "jump", "one", "odd", "still", "empty", "none"};
    StepAsWritten m;
    m.info = n->animationInfo;
    m.setMotionEntry("run", false);
    m.isPlaying = true;
    // Repeated values make ordinary frame steps more likely. 1.1 is longer than two passes of the
    // 0.4 s motion, and 0 and 1e-7 test steps that hardly move.
    const float steps[] = {0.f, 1.f / 60.f, 1.f / 60.f, 1.f / 60.f, 0.05f, 0.1f, 0.35f, 1.1f, 1e-7f};

    for (int op = 0; op < 20000; ++op) {
        // Eight of the 24 values are owner writes; the other 16 fall to the default, so about two
        // in three operations are steps.
        switch (pick(24)) {
            case 0: {
                const std::string& name = names[static_cast<std::size_t>(pick(7))];
                const bool force = pick(2) == 0;
                n->setMotionEntry(name, force);
                m.setMotionEntry(name, force);
                break;
            }
            case 1:
                n->isPlaying = m.isPlaying = !m.isPlaying;
                break;
            case 2:
                n->frameDirty = m.frameDirty = true;
                break;
            case 3: {
                const std::string& name = names[static_cast<std::size_t>(pick(7))];
                n->currentEntry = m.currentEntry = pick(3) == 0 ? nullptr : m.info->find(name);
                break;
            }
            case 4:
                // Up to 5, which is past the last frame even of the five-frame motion.
                n->frameIndex = m.frameIndex = static_cast<unsigned>(pick(6));
                break;
            case 5:
                n->elapsedTime = m.elapsedTime =
                    0.05f * static_cast<float>(pick(25));  // up to past two passes
                break;
            case 6: {
                // Both range from -1 to 2, covering no limit, an exhausted count and plays still
                // left.
                const int limit = pick(4) - 1, remaining = pick(4) - 1;
                n->playLimit = m.playLimit = limit;
                n->remainingPlays = m.remainingPlays = remaining;
                break;
            }
            case 7:
                n->motionChanged = m.motionChanged = true;
                break;
            default: {
                const float dt = steps[pick(9)];
                n->updateNode(dt);
                m.step(dt);
            }
        }
        // Exact equality is intended: the node must arrive at the very same float, not merely a
        // close one.
        ASSERT_EQ(n->elapsedTime, m.elapsedTime) << "operation " << op;
        ASSERT_EQ(n->frameIndex, m.frameIndex) << "operation " << op;
        ASSERT_EQ(n->isPlaying, m.isPlaying) << "operation " << op;
        ASSERT_EQ(n->frameDirty, m.frameDirty) << "operation " << op;
        ASSERT_EQ(n->motionChanged, m.motionChanged) << "operation " << op;
        ASSERT_EQ(n->currentEntry, m.currentEntry) << "operation " << op;
        ASSERT_EQ(n->remainingPlays, m.remainingPlays) << "operation " << op;
        // Before any picture is applied the sprite has the white texture and a size of zero.
        engine::Texture2D* expected = m.shown.empty()
                                          ? engine::Texture2D::getWhiteTexture()
                                          : engine::TextureCache::getInstance()->addImage(m.shown);
        ASSERT_EQ(n->sprite->getTexture(), expected) << "operation " << op;
        ASSERT_EQ(n->sprite->getContentSize(), m.shown.empty() ? engine::Size() : expected->getContentSize())
            << "operation " << op;
    }
}

// A set takes charge of an entry only when the add returns true. The refused one stays with its
// unique_ptr, which is why it is passed with get() and not released.
TEST(AnimationRecords, SecondEntryUnderTheSameNameIsRefused) {
    stSpriteAnimationInfo info;
    auto* first = new stAnimationMotionEntry();
    first->addAnimationMotionFrame(new stAnimationMotionFrame(1, "a.png", 0.f, 0.25f));
    first->addAnimationMotionFrame(new stAnimationMotionFrame(1, "b.png", 0.25f, 0.5f));
    EXPECT_EQ(first->duration, 0.5f);
    EXPECT_TRUE(info.addAnimationMotionEntry("idle", first));
    auto second = std::make_unique<stAnimationMotionEntry>();
    EXPECT_FALSE(info.addAnimationMotionEntry("idle", second.get()));  // still ours to delete
    EXPECT_EQ(info.find("idle"), first);
    EXPECT_EQ(info.motions.size(), 1u);
}

}  // namespace
