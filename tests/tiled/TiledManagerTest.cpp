// Map cache: one parse per file name, failures remembered, everything released on demand.
#include <gtest/gtest.h>

#include "KZEngine/Tiled/TiledManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/tiled/TmxTestUtil.h"

namespace {

// Tests the cache that maps file names to parsed descriptions. The cache is a singleton that
// outlives a test, so the fixture destroys it before and after each one, then clears the
// autorelease pool so that no description is carried over. The tests write maps into a scratch
// folder, change them behind the cache's back and compare pointers, reference counts and live
// objects to see what was parsed, kept or released.
class TiledManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TiledManager::destroyInstance(); }
    void TearDown() override {
        TiledManager::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }
    tmxtest::ScratchDir dir{"tiled_manager"};
};

TEST_F(TiledManagerTest, ReadingTwiceParsesOnce) {
    std::string map = dir.write("a.tmx", tmxtest::wrapMap(""));
    TiledManager* manager = TiledManager::getInstance();
    manager->readTMX(map);
    TiledMapInfo* first = manager->getMapInfo(map);
    ASSERT_NE(first, nullptr);
    // Drops the autoreleased reference left from parsing, so that the count below shows only who
    // still holds the description.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the cache's own reference

    // Change the file: a second read must not look at it again.
    dir.write("a.tmx", "broken");
    manager->readTMX(map);
    // The same pointer shows that the entry was neither replaced nor dropped, though the file no
    // longer parses.
    EXPECT_EQ(manager->getMapInfo(map), first);
}

TEST_F(TiledManagerTest, FailedFileIsRememberedAsNullAndNotRetried) {
    // Only the name is made here; the file does not exist until after the first read has failed.
    std::string map = dir.path() + "/late.tmx";
    TiledManager* manager = TiledManager::getInstance();
    {
        engine::LogCapture quiet;
        manager->readTMX(map);
    }
    EXPECT_EQ(manager->getMapInfo(map), nullptr);
    dir.write("late.tmx", tmxtest::wrapMap(""));
    manager->readTMX(map);
    EXPECT_EQ(manager->getMapInfo(map), nullptr);
    // A name never read gives null too, so null alone does not tell a failed read from one that
    // was never tried.
    EXPECT_EQ(manager->getMapInfo("never-read.tmx"), nullptr);

    // After clearing, the file is read again.
    manager->removeAllMapInfo();
    manager->readTMX(map);
    EXPECT_NE(manager->getMapInfo(map), nullptr);
}

TEST_F(TiledManagerTest, RemoveAllReleasesEveryDescription) {
    long before = engine::Ref::liveCount();
    std::string a = dir.write("a.tmx", tmxtest::wrapMap("<layer width=\"1\" height=\"1\"/>"));
    TiledManager* manager = TiledManager::getInstance();
    manager->readTMX(a);
    // Two names for one file are two entries.
    std::string other = dir.path() + "/./a.tmx";
    // The path differs only by "/./", so the cache must compare names as text, without normalising
    // them, and parse the file again.
    manager->readTMX(other);
    // Leaves the cache as the only owner, so that removeAllMapInfo by itself must bring the live
    // count back.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_NE(manager->getMapInfo(a), nullptr);
    ASSERT_NE(manager->getMapInfo(other), nullptr);
    EXPECT_NE(manager->getMapInfo(a), manager->getMapInfo(other));

    manager->removeAllMapInfo();
    EXPECT_EQ(manager->getMapInfo(a), nullptr);
    EXPECT_EQ(manager->getMapInfo(other), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);

    manager->readTMX(a);
    TiledManager::destroyInstance();  // deleting the cache releases what it holds
    // Needed this time because the last read left its description in the pool, which keeps it
    // alive after the cache is gone.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(TiledManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(TiledManagerTest, ReadsTheThirtyChunkMapsByTheirGameNames) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search root is shared by the whole process, so it is saved here and put back at the end.
    std::string root = files->getSearchRoot();
    files->setSearchRoot(std::string(ICICLE_SOURCE_DIR) + "/assets");
    TiledManager* manager = TiledManager::getInstance();
    for (int n = 1; n <= 30; ++n) {
        // A name relative to the search root, so this also covers finding the file, unlike the
        // full paths in the other tests.
        std::string name = "tiled/ih" + std::to_string(n) + ".tmx";
        manager->readTMX(name);
        TiledMapInfo* info = manager->getMapInfo(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->mapTileSize, engine::Size(40, 40)) << name;
        EXPECT_FALSE(info->objectGroupList.empty()) << name;
    }
    files->setSearchRoot(root);
}

}  // namespace
