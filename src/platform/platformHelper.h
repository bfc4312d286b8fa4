// The game's one facade to the host app: advertisements, purchases, analytics, ending the app.
#pragma once

class PlatformHost;

class platformHelper {
public:
    /// Asks the host for an interstitial advertisement.
    static void AD_ShowIntersitial();
    /// Shows the bottom banner.
    static void AD_ShowBanner();
    /// Hides the bottom banner.
    static void AD_HideBanner();
    /// Asks the host for the bottom banner's size.
    static void AD_GetAdSize();
    /// Shows the middle banner.
    static void AD_ShowMiddleBanner();
    /// Hides the middle banner.
    static void AD_HideMiddleBanner();
    /// Buys the coin pack with this index through the host's store.
    static void IAP_BuyItem(int index);
    /// Does nothing: game-services sign-in is not started from the game.
    static void googlePlayLogin();
    /// Records an analytics screen.
    static void GA_TrackScene(const char* name);
    /// Records an analytics event; label may be null.
    static void GA_TrackEvent(const char* category, const char* action, const char* label, int value);
    /// Asks the host to end the app.
    static void appEnd();

    /// Installs the host every operation forwards to (not owned); null forwards to androidHelper.
    static void setHost(PlatformHost* host);
    /// The installed host, or null when the operations go to androidHelper.
    static PlatformHost* getHost();
};
