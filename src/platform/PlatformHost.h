// The host app seen from the game: one virtual per forwarded facade operation, chosen once at start-up.
#pragma once

class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    /// Asks for a full-screen advertisement; the host answers by removing the waiting popup.
    virtual void AD_ShowIntersitial() = 0;
    /// Shows the bottom banner.
    virtual void AD_ShowBanner() = 0;
    /// Hides the bottom banner.
    virtual void AD_HideBanner() = 0;
    /// Asks for the banner size; the host answers through the ad-size callback.
    virtual void AD_GetAdSize() = 0;
    /// Shows the banner inside the continue and exit popups.
    virtual void AD_ShowMiddleBanner() = 0;
    /// Hides the middle banner.
    virtual void AD_HideMiddleBanner() = 0;
    /// Starts the purchase of a coin pack; the host answers with success or failure.
    virtual void IAP_BuyItem(int index) = 0;
    /// Records an analytics screen.
    virtual void GA_TrackScene(const char* name) = 0;
    /// Records an analytics event; label may be null.
    virtual void GA_TrackEvent(const char* category, const char* action, const char* label, int value) = 0;
    /// Ends the app.
    virtual void appEnd() = 0;
};

/// The host the facade uses while none is installed: the Android helper's where the game is built with
/// JNI, otherwise one that does nothing (as the Android helper does without a VM).
PlatformHost& defaultPlatformHost();
