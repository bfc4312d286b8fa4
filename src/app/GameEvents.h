// Names of every game event, in one place so senders and listeners cannot drift apart.
#pragma once

namespace GameEvents {
constexpr const char* RESET_UI = "onResetUI";                            // banner height changed
constexpr const char* GAME_READY = "onGameReady";                        // a run starts
constexpr const char* GAME_RESTART = "onGameRestart";                    // the pause menu restarts
constexpr const char* GAME_CONTINUE = "onGameContinue";                  // a paid continue
constexpr const char* GAME_ALL_DESTORY = "onGameALLDestory";             // back to the title screen
constexpr const char* GAME_DISPOSE_MAP = "onGameDisposeMap";             // lay more chunk rows
constexpr const char* GAME_DISPOSE_FEVER_MAP = "onGameDisposeFeverMap";  // lay more fever rows
constexpr const char* GAME_UNDISPOSE_MAP = "onGameUnDisposeMap";         // never sent
constexpr const char* GAME_FEVER_START = "onGameFeverStart";             // four letters collected
constexpr const char* GAME_DISPLAY_UPDATE = "onGameDisplayUpdate";       // payload: HUD refresh on/off
constexpr const char* GAME_DISPLAY_RESET = "onGameDisplayReset";         // HUD back to zero
constexpr const char* GAME_PICKUP_FEVER_ITEM = "onGamePickupFeverItem";  // payload: letter 0-3, 4 = all
constexpr const char* GAME_CHARACTER_UPDATE = "onGameCharacterUpdate";   // a character was bought
constexpr const char* TOTAL_COIN_UPDATE = "onTotalCoinUpdate";           // the coin total changed
constexpr const char* SUCCESS_PURCHASE = "onSuccessPurchase";            // payload: coin pack index
constexpr const char* FAILED_PURCHASE = "onFailedPurchase";              // payload: host code (unused)
}  // namespace GameEvents
