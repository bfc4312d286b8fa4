// Every file call of the game's saving sequences broken in turn, each way a disk breaks: the game
// plays on, the files on disk hold the state before or after the sequence (never a mix), and the
// next save brings the disk to what the game holds in memory.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/CheckBox.h"
#include "tests/saves/SavedGame.h"
#include "tests/saves/StoreFaults.h"
#include "tests/support/GameHarness.h"
#include "ui/LogoScene.h"
#include "ui/MenuLayer.h"
#include "ui/UpgradeLayer.h"

namespace saves {
namespace {

using harness::GameHarness;

// The mode travels inside the pointer argument itself, as an integer widened through intptr_t, so
// it points at nothing and must not be dereferenced. One frame runs before the popup is handed
// back.
BaseLayer* openPopup(GameHarness& game, int type, int mode = 0) {
    BaseLayer* layer = LayerManager::getInstance()->loadPopupLayer(
        game.runningScene(), type, reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
    game.runFrames(1);
    return layer;
}

// Gives nullptr both when no popup of that type is open and when it has no body yet, so that tap
// can report a missing button as a test failure.
engine::Node* part(int popupType, int tag) {
    BaseLayer* popup = LayerManager::getInstance()->getPopupLayer(popupType);
    return popup && popup->getPopupBody() ? popup->getPopupBody()->getChildByTag(tag) : nullptr;
}

// The assertion returns from this helper alone; the caller goes on, which is why the table checks
// for fatal failures after each broken run.
void tap(GameHarness& game, engine::Node* node) {
    ASSERT_NE(node, nullptr);
    game.engine().tapNode(node);
    game.runFrames(1);
}

// A sequence of the game that saves: what comes before it (saved normally), and the sequence itself.
struct Sequence {
    const char* name;
    // Runs before any StoreIo exists, so its own saves are neither counted nor broken.
    std::function<void(GameHarness&)> prepare;
    std::function<void(GameHarness&)> run;
};

const Sequence kSequences[] = {
    {"first start, fresh store", [](GameHarness&) {}, [](GameHarness& game) { game.launch(); }},
    {"first start, older save",
     [](GameHarness&) {
         // The values go straight into the store, without a launch. The shared prepare below then
         // drops the store object, so the launch in the sequence has to find them in the file.
         engine::UserDefault* store = engine::UserDefault::getInstance();
         store->setIntegerForKey("coin_number", 500);
         store->setIntegerForKey("net_item", 2);
         store->setBoolForKey("capa_jjing", true);
     },
     [](GameHarness& game) { game.launch(); }},
    {"upgrade purchase",
     [](GameHarness& game) {
         game.launch();
         ASSERT_TRUE(enterGame(game));
         game.userData()->setTotalCoin(2500);
         openPopup(game, LayerController::LAYER_UPGRADE);
     },
     [](GameHarness& game) { tap(game, part(LayerController::LAYER_UPGRADE, UpgradeLayer::TAG_BUY)); }},
    {"run's end",
     [](GameHarness& game) {
         game.launch();
         ASSERT_TRUE(enterGame(game));
         game.userData()->setTotalCoin(40);
         GameData* run = game.gameData();
         run->travelMeter = 120;
         run->monsterKills = 3;
         run->runCoins = 17;
     },
     [](GameHarness& game) {
         // The title and the result screen share one popup type, so the title leaves first and a
         // lookup by that type can find only the result.
         if (BaseLayer* title = LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_MENU))
             title->removeFromParentAndCleanup(true);
         openPopup(game, LayerController::LAYER_MENU, MenuLayer::MENU_RESULT);
     }},
    {"music option",
     [](GameHarness& game) {
         game.launch();
         ASSERT_TRUE(enterGame(game));
     },
     [](GameHarness& game) {
         BaseLayer* title = LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_MENU);
         ASSERT_NE(title, nullptr);
         for (engine::Node* child : title->getPopupBody()->getChildren()) {
             // Returning at the first box leaves FAIL reachable only when the body holds no box at
             // all.
             if (dynamic_cast<engine::ui::CheckBox*>(child)) return tap(game, child);  // music comes first
         }
         FAIL() << "no option box on the title menu";
     }},
};

std::string mainPath() {
    return engine::UserDefault::getXMLFilePath();
}

bool leftTemporaryFiles(const std::string& dir) {
    // Looks at the direct entries of the directory only, and takes ".tmp" anywhere in the name,
    // not just at its end.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) return true;
    return false;
}

// A fresh game brought up to the sequence; returns the disk at that moment.
StoreState prepare(GameHarness& game, const Sequence& s) {
    s.prepare(game);
    // No app yet means that the sequence is itself a first start. Keeping the store object would
    // let the launch read values from memory instead of the file.
    if (!game.app()) engine::UserDefault::destroyInstance();  // the start reads what is on disk
    return readState(mainPath());
}

// What a faultless run gives: the two disk states a broken run may leave, the progress it must
// hold in memory, and the calls whose positions the faults are aimed at.
struct Clean {
    StoreState before, after;
    std::vector<long long> memory;
    std::vector<Call> calls;
};

Clean runClean(const Sequence& s) {
    GameHarness game(notLaunched());
    Clean clean;
    clean.before = prepare(game, s);
    {
        // Lives only for the sequence: created after prepare so that call 1 is the sequence's
        // first, and gone before the state is read back.
        StoreIo io;
        s.run(game);
        clean.calls = io.calls();
    }
    clean.after = readState(mainPath());
    clean.memory = progress(game.userData());
    return clean;
}

struct Breakage {
    Fault fault;
    // Zero for the short write, because the ENOSPC that follows it comes from the fault itself and
    // not from the plan.
    int error;
    const char* name;
};
const Breakage kBreakages[] = {{Fault::Error, ENOSPC, "ENOSPC"},
                               {Fault::Error, EIO, "EIO"},
                               {Fault::Error, EACCES, "EACCES"},
                               {Fault::ShortWrite, 0, "short write, then ENOSPC"}};

void runBroken(const Sequence& s, const Clean& clean, const FaultPlan& plan) {
    GameHarness game(notLaunched());
    // The same start is needed for the same calls in the same order; from another state, call N
    // could be a different step than the one recorded.
    ASSERT_EQ(prepare(game, s), clean.before);
    {
        StoreIo io(plan);
        s.run(game);
    }
    // The game plays on with the state after the sequence in memory; a first start reaches the title.
    game.runFrames(1);
    // A first start leaves the logo scene running, while the other sequences are already in the
    // game. A failed save must not keep the player from the title.
    if (dynamic_cast<LogoScene*>(game.runningScene())) {
        EXPECT_TRUE(enterGame(game));
    }
    game.runFrames(5);
    ASSERT_NE(game.userData(), nullptr);
    // A failed save may cost the disk its update but never the memory: the purchase, coins or
    // option still count.
    EXPECT_EQ(progress(game.userData()), clean.memory);

    const StoreState main = readState(mainPath()), backup = readState(mainPath() + ".bak");
    // A missing file is a state like the others, so it passes only if the clean run also began or
    // ended without one.
    EXPECT_TRUE(main == clean.before || main == clean.after) << "main file: " << describe(main);
    EXPECT_TRUE(backup == clean.before || backup == clean.after) << "backup: " << describe(backup);
    EXPECT_FALSE(leftTemporaryFiles(game.dataDir()));

    // The next save, by a setter that changes nothing, writes all that memory holds.
    UserData* user = game.userData();
    user->setTutorial(user->tutorial);
    EXPECT_TRUE(engine::UserDefault::getInstance()->isSaved());
    EXPECT_EQ(readState(mainPath()), clean.after) << describe(readState(mainPath()));
    // The save without faults brings the backup level with the main file, not one save behind it.
    EXPECT_EQ(readState(mainPath() + ".bak"), clean.after);
}

class StoreFaultTable : public ::testing::TestWithParam<int> {};

TEST_P(StoreFaultTable, EveryFileCallBrokenEveryWay) {
    const Sequence& s = kSequences[GetParam()];
    const Clean clean = runClean(s);
    ASSERT_TRUE(clean.after.readable);
    ASSERT_FALSE(clean.calls.empty());
    // Fault positions are 1-based, hence the "at - 1". Six calls, two of them writes, would give 6
    // x 3 + 2 = 20 broken runs, each in a fresh game.
    for (size_t at = 1; at <= clean.calls.size(); ++at) {
        const Call call = clean.calls[at - 1];
        for (const Breakage& b : kBreakages) {
            if (b.fault == Fault::ShortWrite && call != Call::Write) continue;
            SCOPED_TRACE(std::string(s.name) + ": call " + std::to_string(at) + " (" + callName(call) + ") " +
                         b.name);
            runBroken(s, clean, {static_cast<int>(at), b.fault, b.error});
            // Only a fatal failure ends the table; a failed EXPECT is reported with its trace and
            // the remaining breakages still run.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

std::string sequenceName(const ::testing::TestParamInfo<int>& info) {
    // Must follow the order of kSequences, with one name for each entry, since the parameter
    // indexes both arrays. GoogleTest does not accept the spaces and commas of Sequence::name in a
    // test name, hence the second list.
    static const char* const kNames[] = {"FirstStartFresh", "FirstStartOlderSave", "UpgradePurchase",
                                         "RunEnd", "MusicOption"};
    return kNames[info.param];
}

// The range excludes its end and is computed from the array, so a new sequence is picked up here
// by itself but needs its name added above.
INSTANTIATE_TEST_SUITE_P(Sequences, StoreFaultTable,
                         ::testing::Range(0, static_cast<int>(sizeof kSequences / sizeof kSequences[0])),
                         sequenceName);

}  // namespace
}  // namespace saves
