// The host's callbacks turned into the game's own calls and events, on the main thread.
#include "platform/NativeCallbacks.h"

#include "app/BaseLayer.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "engine/core/Director.h"

namespace {
// Popups that show the middle banner: the continue popup and the exit question.
constexpr int kMiddleBannerPopups[] = {4, 10};
}  // namespace

void NativeCallbacks::removeWaitingLayer() {
    LayerManager::getInstance()->removeWaitngPopupLayer();
}

void NativeCallbacks::closeApp() {
    engine::Director::getInstance()->end();
}

void NativeCallbacks::setAdSize(int width, int height) {
    ResolutionUtil::setAdBannerRect(engine::Point(0.f, 0.f),
                                    engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

void NativeCallbacks::setAdMiddleSize(int width, int height) {
    if (!engine::Director::getInstance()->getRunningScene()) return;
    for (int type : kMiddleBannerPopups) {
        if (BaseLayer* popup = LayerManager::getInstance()->getPopupLayer(type))
            popup->resizeWindow(width, height);
    }
}

void NativeCallbacks::successPurchase(int index) {
    KZGameEventDispatcher::getInstance()->dispatchEvent(
        new KZEvent("onSuccessPurchase", KZEvent::intPayload(index)));
}

void NativeCallbacks::failedPurchase(int code) {
    KZGameEventDispatcher::getInstance()->dispatchEvent(
        new KZEvent("onFailedPurchase", KZEvent::intPayload(code)));
}
