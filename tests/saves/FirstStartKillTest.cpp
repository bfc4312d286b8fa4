// The first start killed at every file call it makes: the next start must end where an
// uninterrupted first start ends, for a fresh store and for an older save being converted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "tests/saves/SavedGame.h"
#include "tests/saves/StoreFaults.h"
#include "tests/support/GameHarness.h"

namespace saves {
namespace {

using harness::GameHarness;

// The store as a player's older version left it, written before the game starts.
using Seed = std::function<void(engine::UserDefault*)>;

struct Start {
    StoreState disk;
    std::vector<Call> calls;
};

// One start from the seeded store, run to the end.
Start uninterruptedStart(const Seed& seed) {
    GameHarness game(notLaunched());
    seed(engine::UserDefault::getInstance());
    engine::UserDefault::destroyInstance();
    Start start;
    {
        StoreIo io;
        game.launch();
        start.calls = io.calls();
    }
    start.disk = readState(engine::UserDefault::getXMLFilePath());
    return start;
}

void expectEveryKillRecovers(const Seed& seed, const std::function<void(UserData*)>& expectUser) {
    const Start reference = uninterruptedStart(seed);
    ASSERT_TRUE(reference.disk.readable);
    ASSERT_FALSE(reference.calls.empty());
    for (size_t at = 1; at <= reference.calls.size(); ++at) {
        SCOPED_TRACE("killed before call " + std::to_string(at) + " (" + callName(reference.calls[at - 1]) +
                     ")");
        GameHarness game(notLaunched());
        seed(engine::UserDefault::getInstance());
        engine::UserDefault::destroyInstance();

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogSink(nullptr);
            StoreIo io({static_cast<int>(at), Fault::Kill, 0});
            game.launch();
            ::_exit(0);  // not reached: the kill comes first
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";

        game.launch();
        const StoreState after = readState(engine::UserDefault::getXMLFilePath());
        EXPECT_EQ(after, reference.disk) << describe(after) << "\nexpected " << describe(reference.disk);
        expectUser(game.userData());
    }
}

TEST(FirstStartKilled, AtEveryFileCallAFreshStoreStillStartsWhole) {
    expectEveryKillRecovers([](engine::UserDefault*) {},
                            [](UserData* user) {
                                EXPECT_EQ(user->totalCoin, 0);
                                EXPECT_TRUE(user->haveCharacter[0]);
                                EXPECT_TRUE(user->sound);
                                EXPECT_TRUE(user->effect);
                                EXPECT_FALSE(user->tutorial);
                            });
}

TEST(FirstStartKilled, AtEveryFileCallTheOlderSaveIsConvertedOnce) {
    expectEveryKillRecovers(
        [](engine::UserDefault* store) {
            store->setIntegerForKey("coin_number", 500);
            store->setIntegerForKey("net_item", 2);
            store->setBoolForKey("capa_jjing", true);
        },
        [](UserData* user) {
            EXPECT_EQ(user->totalCoin, 900);
            EXPECT_TRUE(user->haveCharacter[0]);
            EXPECT_TRUE(user->haveCharacter[2]);
            EXPECT_FALSE(user->haveCharacter[1]);
            EXPECT_TRUE(user->sound);
        });
}

}  // namespace
}  // namespace saves
