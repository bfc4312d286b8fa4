// The store on real file systems that refuse writes: a small tmpfs filled to the last block, and a
// data folder that cannot be written. The game plays on, the file stays whole, and the player is
// told once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "tests/saves/SavedGame.h"
#include "tests/support/Harness.h"
#include "tests/support/SmallFileSystem.h"
#include "ui/UpgradeLayer.h"

namespace saves {
namespace {

using harness::GameHarness;
using harness::SmallFileSystem;

// Fills the file system holding dir to its last block; returns the filler's path.
std::string fill(const std::string& dir) {
    const std::string filler = dir + "/filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Whole blocks go first for speed, until a write fails or returns nothing. The single-byte
    // loop then uses up any tail shorter than 512 bytes, so even a tiny save finds no room. If the
    // open failed, neither loop runs.
    const std::string block(512, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
    return filler;
}

// Points the game about to start at folder.
void useFolder(const std::string& folder) {
    // The path is set before the store instance is dropped, so the next getInstance() cannot hand
    // back one made for the earlier folder. Call this before launch().
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::destroyInstance();
}

int storeLines(const engine::LogCapture& log) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this counts lines that
    // begin with the prefix, not those that merely mention it.
    for (const std::string& line : log.lines()) n += line.rfind("UserDefault:", 0) == 0 ? 1 : 0;
    return n;
}

TEST(FullDisk, PlayOnAFullTmpfsKeepsTheFileWholeAndSavesOnceThereIsRoom) {
    // Declared before the game so that it is destroyed after it: the file system outlives
    // everything that may still write there.
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why() << "); needs root or CAP_SYS_ADMIN";
    GameHarness game(notLaunched());
    useFolder(disk.dir());
    game.launch();
    ASSERT_TRUE(enterGame(game));
    UserData* user = game.userData();
    user->setTotalCoin(3000);
    const std::string file = engine::UserDefault::getXMLFilePath();
    // Taken while there is still room; the file must read back equal to this after the failed
    // saves.
    const StoreState before = readState(file);
    ASSERT_TRUE(before.readable);

    const std::string filler = fill(disk.dir());
    // Capturing starts once the disk is full, so the count below covers only what the refused
    // saves log.
    engine::LogCapture log;
    BaseLayer* shop = LayerManager::getInstance()->loadPopupLayer(game.runningScene(),
                                                                  LayerController::LAYER_UPGRADE, nullptr);
    game.runFrames(1);
    game.engine().tapNode(shop->getPopupBody()->getChildByTag(UpgradeLayer::TAG_BUY));
    game.runFrames(1);
    user->addTotalCoin(25);
    user->setEffect(false);
    game.runFrames(30);

    // The purchase takes 2000 of the 3000 coins and 25 are added: 3000 - 2000 + 25 = 1025. Memory
    // moves on while the file keeps its earlier state.
    EXPECT_EQ(user->totalCoin, 1025);
    EXPECT_EQ(user->springStep, 1);
    EXPECT_FALSE(engine::UserDefault::getInstance()->isSaved());
    EXPECT_EQ(readState(file), before);
    EXPECT_TRUE(readState(file + ".bak").readable);
    EXPECT_EQ(storeLines(log), 1);
    EXPECT_TRUE(log.contains("No space left on device"));

    // fill() has closed its descriptor, so removing the name really frees the blocks.
    ASSERT_EQ(::unlink(filler.c_str()), 0);
    user->setTutorial(true);
    EXPECT_TRUE(engine::UserDefault::getInstance()->isSaved());
    EXPECT_TRUE(log.contains("settings saved again"));
    // One changed field is enough to write out everything: the coins, the upgrade and the effect
    // setting changed on the full disk must be there too.
    EXPECT_EQ(progress(readState(file)), progress(user));
    EXPECT_EQ(progress(readState(file + ".bak")), progress(user));
}

struct Unwritable {
    const char* name;
    // Makes an unwritable data folder under scratch; returns its path, or "" with why set to skip.
    std::function<std::string(const std::string& scratch, std::string& why)> make;
};

TEST(UnwritableFolder, OneLineAtStartNamesTheFolderAndTheGamePlaysOn) {
    const Unwritable cases[] = {
        {"a file where the folder should be",
         [](const std::string& scratch, std::string&) {
             // An empty file takes the folder's name, so no path beneath it can be opened.
             const std::string path = scratch + "/data";
             ::close(::open(path.c_str(), O_WRONLY | O_CREAT, 0644));
             return path;
         }},
        {"a read-only file system",
         [](const std::string& scratch, std::string& why) {
             const std::string path = scratch + "/ro";
             ::mkdir(path.c_str(), 0755);
             if (::mount("tmpfs", path.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0) return path;
             why = std::string("cannot mount a read-only tmpfs here (") + std::strerror(errno) + ")";
             return std::string();
         }},
        {"a folder without write permission",
         [](const std::string& scratch, std::string& why) {
             // Root bypasses the mode bits, so 0555 would not refuse its writes.
             if (::geteuid() == 0) {
                 why = "running as root, which writes regardless of permissions";
                 return std::string();
             }
             const std::string path = scratch + "/locked";
             ::mkdir(path.c_str(), 0555);
             return path;
         }},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scratch = harness::makeTempDir();
        std::string why;
        const std::string folder = c.make(scratch, why);
        if (folder.empty()) {
            // Printed rather than raised with GTEST_SKIP, which would return from the test and
            // drop the remaining cases.
            std::printf("[ SKIPPED  ] %s: %s\n", c.name, why.c_str());
            harness::removeTree(scratch);
            continue;
        }
        {
            // This scope ends the game and the capture before the folder is unmounted and removed.
            GameHarness game(notLaunched());
            useFolder(folder);
            // The capture must precede launch(), because the expected line is logged at the start.
            engine::LogCapture log;
            game.launch();
            ASSERT_TRUE(enterGame(game));
            UserData* user = game.userData();
            for (int i = 0; i < 3; ++i) user->addTotalCoin(10);
            user->setSound(false);
            user->setSound(true);
            game.runFrames(30);

            // Three additions of 10 give 30. With the two sound changes that makes five changes,
            // yet a single log line.
            EXPECT_EQ(user->totalCoin, 30);
            EXPECT_TRUE(user->haveCharacter[0]);
            EXPECT_EQ(storeLines(log), 1) << "one line, not one per change";
            EXPECT_TRUE(log.contains("cannot write settings in " + folder));
            EXPECT_TRUE(log.contains("progress will not be kept until it can be written"));
        }
        ::umount2(folder.c_str(), MNT_DETACH);
        // The read-only mount has to be detached before this, or its mount point could not be
        // removed. For the other cases the unmount simply fails and its result is ignored.
        harness::removeTree(scratch);
    }
}

}  // namespace
}  // namespace saves
