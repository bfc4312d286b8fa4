// FileUtils: path resolution against the search root, reads of missing files, the writable directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

// Checks how the file singleton resolves names against a search root, reads files and picks its
// writable directory. The fixture points the singleton at a fresh temporary folder holding one
// small file and destroys it afterwards, so neither root nor writable path leaks into the next
// test. TearDown runs before the members are destroyed, so the folder outlives the singleton's use
// of it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu = engine::FileUtils::getInstance();
        fu->setSearchRoot(dir.path() + "/");
        // The explicit length 11 keeps the zero byte and what follows it; without it the string
        // would end after "hello".
        harness::writeFile(dir.file("a.txt"), std::string("hello\0world", 11));
    }
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    harness::TempDir dir;
    engine::FileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, ResolvesRelativeAndAbsoluteNames) {
    // The root was set with a trailing slash and is given back without one.
    EXPECT_EQ(fu->getSearchRoot(), dir.path());
    EXPECT_EQ(fu->fullPathForFilename("a.txt"), dir.file("a.txt"));
    EXPECT_EQ(fu->fullPathForFilename(dir.file("a.txt")), dir.file("a.txt"));
    EXPECT_TRUE(fu->isFileExist("a.txt"));
    EXPECT_TRUE(fu->isFileExist(dir.file("a.txt")));
    EXPECT_FALSE(fu->isFileExist(""));
    EXPECT_FALSE(fu->isFileExist(dir.path()));  // a directory is not a file
}

TEST_F(FileUtilsTest, ReadsWholeFilesIncludingZeroBytes) {
    auto data = fu->getFileData("a.txt");
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string("hello\0world", 11));
    EXPECT_EQ(fu->getStringFromFile(dir.file("a.txt")).size(), 11u);
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndALogLine) {
    engine::LogCapture cap;
    EXPECT_EQ(fu->fullPathForFilename("missing.png"), "");
    EXPECT_TRUE(cap.contains("missing.png"));
    // Starting with three bytes shows that a failed read empties the caller's vector and does not
    // leave old contents behind.
    std::vector<unsigned char> out{1, 2, 3};
    EXPECT_FALSE(fu->getFileData("missing.png", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(fu->getFileData(dir.file("nope/deeper.bin")).empty());
    EXPECT_EQ(fu->getStringFromFile("missing.txt"), "");
    EXPECT_FALSE(fu->isFileExist("missing.png"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    // Neither "save" nor "deep" exists yet, so both levels have to be created.
    fu->setWritablePath(dir.file("save/deep"));
    EXPECT_EQ(fu->getWritablePath(), dir.file("save/deep") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("save/deep")));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied before the environment changes, because setenv and unsetenv may
    // invalidate what getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    // A new instance is needed for the default path to be worked out from the changed environment;
    // fu dangles from here on and must not be used.
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), dir.file("xdg") + "/iciclehopper/");

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.file("home").c_str(), 1);
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(),
              dir.file("home") + "/.local/share/iciclehopper/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/.local/share/iciclehopper")));

    // The checks above are non-fatal, so the restore is reached even when one fails. A variable
    // that was not set before stays unset.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

// Does without the fixture, whose SetUp would replace the very default under test.
TEST(FileUtilsDefaults, SearchRootIsTheAssetsFolderUntilTheProgramSetsItsOwn) {
    // No build-tree path is compiled into the engine: a program names its asset root itself.
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchRoot(), "assets");
}

}  // namespace
