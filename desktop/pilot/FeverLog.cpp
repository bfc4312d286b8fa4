// Fever starts as the game announces them, with the meter of the run at that moment.
#include "desktop/pilot/FeverLog.h"

#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "data/AppData.h"
#include "data/GameData.h"

namespace desktop {

FeverLog::FeverLog(std::function<void(const std::string&)> say) : _say(std::move(say)) {
    KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::GAME_FEVER_START, this,
                                                           &FeverLog::feverStarted);
}

FeverLog::~FeverLog() {
    if (KZGameEventDispatcher* events = KZGameEventDispatcher::getInstanceIfExists())
        events->removeEventListener(this);
}

void FeverLog::feverStarted(KZEvent*) {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    if (data && data->getGameData())
        _say("fever at " + std::to_string(data->getGameData()->travelMeter) + " m");
}

}  // namespace desktop
