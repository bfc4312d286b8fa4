// ResourceLoader's frame-spread queue and file readers, and ResourceManager's atlas records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Atlas.h"
#include "KZEngine/ResourceLoader.h"
#include "KZEngine/ResourceManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Harness.h"

namespace {

// Writes each callback down as a string stamped with the frame count, so a test can check order,
// timing and number of calls by comparing one vector.
struct Recorder : ResourceLoaderListener {
    void onResourceLoadingProgress(float percent, float) override {
        // The cast cuts the fraction off, so two tasks of three read as 66, not 67.
        events.push_back("progress " + std::to_string(static_cast<int>(percent)) + " @" +
                         std::to_string(frame()));
    }
    void onResourceLoadingDone() override { events.push_back("done @" + std::to_string(frame())); }
    // Frames completed before the current one (0 during the first).
    static unsigned frame() { return engine::Director::getInstance()->getTotalFrames(); }
    std::vector<std::string> events;
};

// The loader takes a task by raw pointer and the tests do not delete it, so the count is kept in
// an int of the test. That int has to outlive the task.
struct CountingTask : ResourceLoader::LoadTask {
    CountingTask(int* counter, float d) : LoadTask(d), count(counter) {}
    void load() override { ++*count; }
    int* count;
};

class Loading : public ::testing::Test {
protected:
    // Runs while the fixture's members still exist, so the manager goes before the harness does.
    void TearDown() override { ResourceManager::destroyInstance(); }
    harness::Harness h;
    Recorder recorder;
};

// Three frames run but a single event is expected, so done must come in frame 0 and not be
// repeated in frames 1 and 2.
TEST_F(Loading, EmptyQueueReportsDoneOnItsFirstCall) {
    ResourceLoader loader(&recorder);
    loader.run();
    h.runFrames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"done @0"}));
}

// The percentage counts finished tasks: 1 of 3 gives 33, 2 of 3 gives 66, 3 of 3 gives 100. Done
// waits for the frame after the last task.
TEST_F(Loading, OneTaskPerFrameThenDoneOnTheNext) {
    int loads = 0;
    ResourceLoader loader(&recorder);
    for (int i = 0; i < 3; ++i) loader.addLoadTask(new CountingTask(&loads, 0.f));
    loader.run();
    // The work ends in frame 3; frames 4 and 5 would show a late load or a second done.
    h.runFrames(6);
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"progress 33 @0", "progress 66 @1", "progress 100 @2", "done @3"}));
}

TEST_F(Loading, PausesAndStartDelayAreWaitedOut) {
    int loads = 0;
    ResourceLoader loader(&recorder);
    // At 1/60 s a frame, 0.04 s is 2.4 frames, which rounds up to three.
    loader.addLoadTask(new CountingTask(&loads, 0.04f));  // three frames at 1/60 s before the next task
    loader.addLoadTask(new CountingTask(&loads, 0.f));
    // 0.03 s is longer than one frame and shorter than two, so the first task is expected in the
    // second frame, numbered 1.
    loader.setDelay(0.03f);
    EXPECT_EQ(loader.getDelay(), 0.03f);
    loader.run();
    h.runFrames(12);
    // Fatal on a mismatch, because the lines below index three events.
    ASSERT_EQ(recorder.events.size(), 3u);
    // Reads the number after the at sign: "progress 50 @1" gives 1.
    const auto frameOf = [](const std::string& e) { return std::stoi(e.substr(e.find('@') + 1)); };
    const int first = frameOf(recorder.events[0]);
    EXPECT_EQ(first, 1);                                // the start delay holds back the first frame
    EXPECT_EQ(frameOf(recorder.events[1]) - first, 4);  // three frames of waiting, then the task
    EXPECT_EQ(frameOf(recorder.events[2]) - frameOf(recorder.events[1]), 1);
}

TEST_F(Loading, LoaderDroppedMidwayIsNotCalledAgain) {
    int loads = 0;
    {
        // The inner scope destroys the loader with three of its five tasks still queued. The
        // frames run after it would raise the count above 2 if the loader were still scheduled.
        ResourceLoader loader(&recorder);
        for (int i = 0; i < 5; ++i) loader.addLoadTask(new CountingTask(&loads, 0.f));
        loader.run();
        h.runFrames(2);
    }
    h.runFrames(5);
    EXPECT_EQ(loads, 2);
}

// The loader is not run here. The test looks at the queued tasks themselves, so the names need no
// files behind them.
TEST_F(Loading, FormattedTaskForms) {
    ResourceLoader loader(nullptr);
    // Both bounds are included: 1 to 3 queues three tasks, pack1 to pack3.
    loader.addZwoptexTask("atlas/pack%d.plist", 1, 3, 0.f);
    ASSERT_EQ(loader.getTaskCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto* task = dynamic_cast<const ResourceLoader::ZwoptexLoadTask*>(loader.getTask(i));
        // The cast gives null for a task of another type, so this stops the test before the path
        // is read through it.
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->path, "atlas/pack" + std::to_string(i + 1) + ".plist");
    }
    // The format takes two numbers, the running index and the last index. The delays 0.05 and 0.4
    // differ so that swapping them would show below.
    loader.addZwoptexAnimTask("walk", 0.05f, "walk_%d_of_%d.png", 1, 3, true, 0.4f);
    const auto* anim = dynamic_cast<const ResourceLoader::ZwoptexAnimLoadTask*>(loader.getTask(3));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frameNames,
              (std::vector<std::string>{"walk_1_of_3.png", "walk_2_of_3.png", "walk_3_of_3.png"}));
    EXPECT_EQ(anim->delay, 0.4f);
    EXPECT_EQ(anim->frameDelay, 0.05f);
    // With two ranges, the second number is the end of the range being walked: 1 to 2 gives h1/2
    // and h2/2, then 7 to 8 gives h7/8 and h8/8.
    loader.addZwoptexAnimTask("hop", 0.1f, "h%d/%d", 1, 2, 7, 8, false, 0.f);
    const auto* two = dynamic_cast<const ResourceLoader::ZwoptexAnimLoadTask*>(loader.getTask(4));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->frameNames, (std::vector<std::string>{"h1/2", "h2/2", "h7/8", "h8/8"}));
    loader.addZwoptexAnimTask("v", "v%d", 0, 1, engine::ValueVector{engine::Value(3), engine::Value(4)}, true,
                              0.2f);
    // Passing values queues a different task type. Index 5 follows three atlas tasks and two
    // animation tasks.
    const auto* withValues = dynamic_cast<const ResourceLoader::ZwoptexAnimLoadTask2*>(loader.getTask(5));
    ASSERT_NE(withValues, nullptr);
    EXPECT_EQ(withValues->frameNames, (std::vector<std::string>{"v0", "v1"}));
    EXPECT_EQ(withValues->values.size(), 2u);
    // With the last argument left out the pause is 0.1, and it is not taken from the frame delay,
    // which is 0 here.
    EXPECT_EQ(ResourceLoader::ZwoptexAnimLoadTask("n", 0.f, {}, false).delay, 0.1f);
    EXPECT_EQ(ResourceLoader::create(), nullptr);
    EXPECT_EQ(ResourceLoader::create(&recorder), nullptr);
}

TEST_F(Loading, TasksReachTheAudioEngineTextureCacheAndAtlasRegistry) {
    const std::string picture = writePicture(h.dataDir(), "pic.png", 3, 3);
    const std::string atlas = writeAtlas(h.dataDir(), "atlas");
    ResourceLoader loader(&recorder);
    loader.addMusicTask("sound/bg_theme1.mp3", 0.f);
    loader.addEffectTask("sound/coin_01.wav", 0.f);
    loader.addImageTask(picture, 0.f);
    loader.addZwoptexTask(atlas, 0.f);
    loader.addBMFontTask("font.fnt", 0.f);
    loader.run();
    h.runFrames(7);
    // Five tasks fill frames 0 to 4, one each, so done at 5 also shows that the font task took its
    // turn and held nothing up.
    ASSERT_EQ(recorder.events.back(), "done @5");
    std::vector<std::string> ops;
    for (const engine::AudioCall& call : h.audio().calls()) ops.push_back(call.op + " " + call.path);
    // Searches the whole call list, so other audio calls before or between these two do not
    // matter.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "preloadMusic sound/bg_theme1.mp3"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "preloadEffect sound/coin_01.wav"), ops.end());
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr);
    EXPECT_EQ(ResourceManager::getInstance()->getSpriteFrames(atlas.c_str()).size(), 2u);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("atlas_a"), nullptr);
}

// Answers with a new block and leaves its input alone. The block comes from malloc because the
// tests release what the readers return with free.
unsigned char* doublingDecoder(const unsigned char* data, int size, int& outSize) {
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size) * 2));
    for (int i = 0; i < size; ++i) out[2 * i] = out[2 * i + 1] = data[i];
    outSize = size * 2;
    return out;
}

// Returns the input pointer itself, so a reader that freed the input after decoding would hand
// back a dead block.
unsigned char* identityDecoder(const unsigned char* data, int size, int& outSize) {
    outSize = size - 1;  // drops the last byte in place
    return const_cast<unsigned char*>(data);
}

TEST_F(Loading, StaticReadersHandBackOwnedBlocks) {
    const std::string path = h.dataDir() + "/five.bin";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::binary) << "abcde";
    char* text = ResourceLoader::loadCString(path, nullptr);
    ASSERT_NE(text, nullptr);
    // Compares six bytes, the five letters and the terminator that the reader has to add, since
    // the file holds no zero byte.
    EXPECT_EQ(std::memcmp(text, "abcde\0", 6), 0);
    std::free(text);

    // Starts at a value that no result here has, so a call that left it untouched would be
    // noticed.
    unsigned long size = 99;
    unsigned char* raw = ResourceLoader::loadRaw(path, &size, doublingDecoder);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), size), "aabbccddee");
    std::free(raw);

    text = ResourceLoader::loadCString(path, identityDecoder);
    ASSERT_NE(text, nullptr);
    // The decoder cut the size from 5 to 4, so the terminator has to stand at index 4, where the e
    // was.
    EXPECT_STREQ(text, "abcd");
    std::free(text);

    size = 99;
    EXPECT_EQ(ResourceLoader::loadRaw(h.dataDir() + "/missing.bin", &size, nullptr), nullptr);
    // A missing file gives null and also sets the size to 0, in place of the 99 put there before
    // the call.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ResourceLoader::loadCString(h.dataDir() + "/missing.bin", nullptr), nullptr);
}

TEST_F(Loading, AtlasRecordedOnceAndLoggedWhenRepeated) {
    const std::string atlas = writeAtlas(h.dataDir(), "hero");
    ResourceManager* manager = ResourceManager::getInstance();
    manager->addZwoptexData(atlas.c_str());
    std::vector<std::string> frames = manager->getSpriteFrames(atlas.c_str());
    // Sorted so that the check does not depend on the order in which the registry lists its
    // frames.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<std::string>{"hero_a", "hero_b"}));

    // A fresh engine cache shows that the second registration still goes to the engine.
    engine::SpriteFrameCache::destroyInstance();
    // Capturing starts after the first registration, so the message found below comes from the
    // second.
    engine::LogCapture capture;
    manager->addZwoptexData(atlas.c_str());
    EXPECT_TRUE(capture.contains("@@ @@"));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("hero_b"), nullptr);
    // Still two names: the repeated registration did not append them again.
    EXPECT_EQ(manager->getSpriteFrames(atlas.c_str()).size(), 2u);
}

TEST_F(Loading, UnknownAtlasAndPurgedRegistryGiveEmptyLists) {
    const std::string atlas = writeAtlas(h.dataDir(), "mob");
    ResourceManager* manager = ResourceManager::getInstance();
    {
        // The scope ends the capture before the atlas is added.
        engine::LogCapture capture;
        EXPECT_TRUE(manager->getSpriteFrames("never/added.plist").empty());
        EXPECT_TRUE(capture.contains("@@ @@"));
    }
    manager->addZwoptexData(atlas.c_str());
    // Shows that the registry was filled, without which the empty list after the purge would prove
    // nothing.
    ASSERT_EQ(manager->getSpriteFrames(atlas.c_str()).size(), 2u);
    manager->purgeAllCaches();
    EXPECT_TRUE(manager->getSpriteFrames(atlas.c_str()).empty());
    // The purge has to reach past the manager's own records to the engine's frame cache and,
    // below, its texture cache.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mob_a"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->size(), 0u);
}

}  // namespace
