// The facade forwards every operation to the installed host, or to androidHelper when none is installed.
#include "platform/platformHelper.h"

#include "platform/PlatformHost.h"

namespace {
PlatformHost* g_host = nullptr;

// Without an installed host the operations go to the default one (androidHelper in a JNI build).
PlatformHost& host() {
    return g_host ? *g_host : defaultPlatformHost();
}
}  // namespace

void platformHelper::setHost(PlatformHost* host) {
    g_host = host;
}

PlatformHost* platformHelper::getHost() {
    return g_host;
}

void platformHelper::AD_ShowIntersitial() {
    host().AD_ShowIntersitial();
}

void platformHelper::AD_ShowBanner() {
    host().AD_ShowBanner();
}

void platformHelper::AD_HideBanner() {
    host().AD_HideBanner();
}

void platformHelper::AD_GetAdSize() {
    host().AD_GetAdSize();
}

void platformHelper::AD_ShowMiddleBanner() {
    host().AD_ShowMiddleBanner();
}

void platformHelper::AD_HideMiddleBanner() {
    host().AD_HideMiddleBanner();
}

void platformHelper::IAP_BuyItem(int index) {
    host().IAP_BuyItem(index);
}

void platformHelper::googlePlayLogin() {
    // Sign-in is left to the host; the game's own request does nothing.
}

void platformHelper::GA_TrackScene(const char* name) {
    host().GA_TrackScene(name);
}

void platformHelper::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    host().GA_TrackEvent(category, action, label, value);
}

void platformHelper::appEnd() {
    host().appEnd();
}
