// The facade forwards every operation to the installed host, or to androidHelper when none is installed.
#include "platform/platformHelper.h"

#include "platform/PlatformHost.h"
#include "platform/androidHelper.h"

namespace {
// Gives the game one set of static calls for ads, purchases, tracking and exit, whose receiver can
// be swapped at run time. The forwarding calls test this one shared pointer each time they are
// made, so a newly set host takes over from the next call on. The sign-in request is the exception
// and reaches neither receiver. Arguments pass through unchanged and unchecked.
PlatformHost* g_host = nullptr;
}

// Keeps the bare pointer and deletes nothing, neither the old host nor the new one, so the caller
// must keep a host alive until another is set. Null sends later calls back to androidHelper.
void platformHelper::setHost(PlatformHost* host) {
    g_host = host;
}

PlatformHost* platformHelper::getHost() {
    return g_host;
}

void platformHelper::AD_ShowIntersitial() {
    if (g_host)
        g_host->AD_ShowIntersitial();
    else
        androidHelper::AD_ShowIntersitial();
}

void platformHelper::AD_ShowBanner() {
    if (g_host)
        g_host->AD_ShowBanner();
    else
        androidHelper::AD_ShowBanner();
}

void platformHelper::AD_HideBanner() {
    if (g_host)
        g_host->AD_HideBanner();
    else
        androidHelper::AD_HideBanner();
}

void platformHelper::AD_GetAdSize() {
    if (g_host)
        g_host->AD_GetAdSize();
    else
        androidHelper::AD_GetAdSize();
}

void platformHelper::AD_ShowMiddleBanner() {
    if (g_host)
        g_host->AD_ShowMiddleBanner();
    else
        androidHelper::AD_ShowMiddleBanner();
}

void platformHelper::AD_HideMiddleBanner() {
    if (g_host)
        g_host->AD_HideMiddleBanner();
    else
        androidHelper::AD_HideMiddleBanner();
}

void platformHelper::IAP_BuyItem(int index) {
    if (g_host)
        g_host->IAP_BuyItem(index);
    else
        androidHelper::IAP_BuyItem(index);
}

void platformHelper::googlePlayLogin() {
    // Sign-in is left to the host; the game's own request does nothing.
}

void platformHelper::GA_TrackScene(const char* name) {
    if (g_host)
        g_host->GA_TrackScene(name);
    else
        androidHelper::GA_TrackScene(name);
}

void platformHelper::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    if (g_host)
        g_host->GA_TrackEvent(category, action, label, value);
    else
        androidHelper::GA_TrackEvent(category, action, label, value);
}

void platformHelper::appEnd() {
    if (g_host)
        g_host->appEnd();
    else
        androidHelper::appEnd();
}
