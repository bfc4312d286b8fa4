// The waiting popup: dims the screen, turns a spinner and swallows every touch while the game
// waits for the host (an interstitial on its way, a purchase in progress).
#pragma once

#include "app/BaseLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class LoadingLayer2 : public BaseLayer {
public:
    LoadingLayer2() = default;
    ~LoadingLayer2() override = default;

    /// The dimmer, an empty body at the screen centre, the spinner and its inner picture.
    bool init() override;
    /// Registers the swallowing touch listener.
    void onEnter() override;
    void onExit() override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
};
