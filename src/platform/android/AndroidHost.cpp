// Forwards the facade to androidHelper's JNI calls.
#include "platform/android/AndroidHost.h"

#include "platform/android/androidHelper.h"

void AndroidHost::AD_ShowIntersitial() {
    androidHelper::AD_ShowIntersitial();
}
void AndroidHost::AD_ShowBanner() {
    androidHelper::AD_ShowBanner();
}
void AndroidHost::AD_HideBanner() {
    androidHelper::AD_HideBanner();
}
void AndroidHost::AD_GetAdSize() {
    androidHelper::AD_GetAdSize();
}
void AndroidHost::AD_ShowMiddleBanner() {
    androidHelper::AD_ShowMiddleBanner();
}
void AndroidHost::AD_HideMiddleBanner() {
    androidHelper::AD_HideMiddleBanner();
}
void AndroidHost::IAP_BuyItem(int index) {
    androidHelper::IAP_BuyItem(index);
}
void AndroidHost::GA_TrackScene(const char* name) {
    androidHelper::GA_TrackScene(name);
}

// The three pointers are handed on uncopied and are used before the call returns, so the caller's
// strings need to live only that long.
void AndroidHost::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    androidHelper::GA_TrackEvent(category, action, label, value);
}

void AndroidHost::appEnd() {
    androidHelper::appEnd();
}

PlatformHost& defaultPlatformHost() {
    // Built at the first call and kept until the program exits, so each caller gets the same
    // object and the reference stays valid. The caller does not own it.
    static AndroidHost android;
    return android;
}
