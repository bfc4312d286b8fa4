// The Android side of the facade: static calls into the host activity and the game services helper.
#pragma once

// Each host method, its class and its signature are rows of the host contract (engine/jni/HostContract.h).
class androidHelper {
public:
    /// Host activity "cppShowIntersitial".
    static void AD_ShowIntersitial();
    /// Host activity "cppShowBanner".
    static void AD_ShowBanner();
    /// Host activity "cppHideBanner".
    static void AD_HideBanner();
    /// Host activity "cppGetAdSize"; the answer comes through the ad-size callback.
    static void AD_GetAdSize();
    /// Host activity "cppShowMiddleBanner".
    static void AD_ShowMiddleBanner();
    /// Host activity "cppHideMiddleBanner".
    static void AD_HideMiddleBanner();
    /// Host activity "cppBuyItem" with the coin pack index.
    static void IAP_BuyItem(int index);
    /// Host activity "cppGooglePlayLogin".
    static void googlePlayLogin();
    /// Host activity "cppTrackScene".
    static void GA_TrackScene(const char* name);
    /// Host activity "cppTrackEvent"; a null label goes as a null string, value widened to long.
    static void GA_TrackEvent(const char* category, const char* action, const char* label, int value);
    /// Host activity "cppAppEnd".
    static void appEnd();

    /// Game services "isSignedIn"; false when the call cannot be made.
    static bool isSignedIn();
    /// Game services "gameServicesSignIn".
    static void signIn();
    /// Game services "gameServicesSignOut".
    static void signOut();
    /// Game services "submitScore"; the score goes as a Java int.
    static void submitScore(const char* leaderboard, long score);
    /// Game services "unlockAchievement".
    static void unlockAchievement(const char* achievement);
    /// Game services "incrementAchievement".
    static void incrementAchievement(const char* achievement, int steps);
    /// Game services "showAchievements".
    static void showAchievements();
    /// Game services "showLeaderboards".
    static void showLeaderboards();
    /// Game services "showLeaderboard".
    static void showLeaderboard(const char* leaderboard);

    /// Debug line "loglog : %s %d %d %d" under the tag "IcicD".
    static void loglog(const char* text, int a, int b, int c);
};
