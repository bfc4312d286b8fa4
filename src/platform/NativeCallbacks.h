// What the game does when the host reports back; the JNI exports and the desktop host both land here.
#pragma once

class NativeCallbacks {
public:
    /// The interstitial was closed or could not be shown: the waiting popup goes.
    static void removeWaitingLayer();
    /// The host closes the app: the scene runner ends.
    static void closeApp();
    /// The bottom banner's size in window pixels; a new height re-lays the scenes.
    static void setAdSize(int width, int height);
    /// The middle banner's size: the open continue and exit popups make room for it.
    static void setAdMiddleSize(int width, int height);
    /// A coin pack purchase went through: "onSuccessPurchase" with the pack index.
    static void successPurchase(int index);
    /// A purchase failed or was cancelled: "onFailedPurchase" with the host's code.
    static void failedPurchase(int code);
};
