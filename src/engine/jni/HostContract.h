// The contract a host app keeps: every static Java method the library calls on it, with its class and
// JNI signature. The callers look their methods up here and the contract test checks every Java host's
// source against this table, so each name and signature is written once. A host that lacks a method
// breaks nothing at run time (the call finds nothing and does nothing); the test is what catches it.
#pragma once

#include <cstddef>
#include <iterator>

namespace engine {

/// The host's classes, as JNI names them.
inline constexpr const char* kHostActivityClass = "com/icicle/hopper/HopperActivity";
inline constexpr const char* kHostGameServicesClass = "com/icicle/hopper/GameServices";
inline constexpr const char* kHostSoundClass = "com/icicle/hopper/SoundHost";

/// One host method by what it does; its row in kHostMethods is its index.
enum class HostCall {
    // the activity: advertisements, purchases, analytics, the end of the app
    ShowIntersitial,
    ShowBanner,
    HideBanner,
    GetAdSize,
    ShowMiddleBanner,
    HideMiddleBanner,
    BuyItem,
    GooglePlayLogin,
    TrackScene,
    TrackEvent,
    AppEnd,
    // the game services helper
    IsSignedIn,
    SignIn,
    SignOut,
    SubmitScore,
    UnlockAchievement,
    IncrementAchievement,
    ShowAchievements,
    ShowLeaderboards,
    ShowLeaderboard,
    // the sound host
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    IsMusicPlaying,
    SetMusicVolume,
    SetEffectsVolume,
    PlayEffect,
    StopEffect,
    PauseAllEffects,
    ResumeAllEffects,
    PreloadEffect,
    UnloadEffect,
    Count
};

/// A static Java method: its class, name and JNI signature.
struct HostMethod {
    HostCall call;
    const char* javaClass;
    const char* name;
    const char* signature;
};

inline constexpr HostMethod kHostMethods[] = {
    {HostCall::ShowIntersitial, kHostActivityClass, "cppShowIntersitial", "()V"},
    {HostCall::ShowBanner, kHostActivityClass, "cppShowBanner", "()V"},
    {HostCall::HideBanner, kHostActivityClass, "cppHideBanner", "()V"},
    {HostCall::GetAdSize, kHostActivityClass, "cppGetAdSize", "()V"},
    {HostCall::ShowMiddleBanner, kHostActivityClass, "cppShowMiddleBanner", "()V"},
    {HostCall::HideMiddleBanner, kHostActivityClass, "cppHideMiddleBanner", "()V"},
    {HostCall::BuyItem, kHostActivityClass, "cppBuyItem", "(I)V"},
    {HostCall::GooglePlayLogin, kHostActivityClass, "cppGooglePlayLogin", "()V"},
    {HostCall::TrackScene, kHostActivityClass, "cppTrackScene", "(Ljava/lang/String;)V"},
    {HostCall::TrackEvent, kHostActivityClass, "cppTrackEvent",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
    {HostCall::AppEnd, kHostActivityClass, "cppAppEnd", "()V"},

    // Called through JavaBridge, whose helper for these arguments uses the same signature.
    {HostCall::IsSignedIn, kHostGameServicesClass, "isSignedIn", "()Z"},
    {HostCall::SignIn, kHostGameServicesClass, "gameServicesSignIn", "()V"},
    {HostCall::SignOut, kHostGameServicesClass, "gameServicesSignOut", "()V"},
    {HostCall::SubmitScore, kHostGameServicesClass, "submitScore", "(Ljava/lang/String;I)V"},
    {HostCall::UnlockAchievement, kHostGameServicesClass, "unlockAchievement", "(Ljava/lang/String;)V"},
    {HostCall::IncrementAchievement, kHostGameServicesClass, "incrementAchievement",
     "(Ljava/lang/String;I)V"},
    {HostCall::ShowAchievements, kHostGameServicesClass, "showAchievements", "()V"},
    {HostCall::ShowLeaderboards, kHostGameServicesClass, "showLeaderboards", "()V"},
    {HostCall::ShowLeaderboard, kHostGameServicesClass, "showLeaderboard", "(Ljava/lang/String;)V"},

    {HostCall::PreloadMusic, kHostSoundClass, "preloadMusic", "(Ljava/lang/String;)V"},
    {HostCall::PlayMusic, kHostSoundClass, "playMusic", "(Ljava/lang/String;Z)V"},
    {HostCall::StopMusic, kHostSoundClass, "stopMusic", "(Z)V"},
    {HostCall::PauseMusic, kHostSoundClass, "pauseMusic", "()V"},
    {HostCall::ResumeMusic, kHostSoundClass, "resumeMusic", "()V"},
    {HostCall::IsMusicPlaying, kHostSoundClass, "isMusicPlaying", "()Z"},
    {HostCall::SetMusicVolume, kHostSoundClass, "setMusicVolume", "(F)V"},
    {HostCall::SetEffectsVolume, kHostSoundClass, "setEffectsVolume", "(F)V"},
    {HostCall::PlayEffect, kHostSoundClass, "playEffect", "(Ljava/lang/String;ZFFF)I"},
    {HostCall::StopEffect, kHostSoundClass, "stopEffect", "(I)V"},
    {HostCall::PauseAllEffects, kHostSoundClass, "pauseAllEffects", "()V"},
    {HostCall::ResumeAllEffects, kHostSoundClass, "resumeAllEffects", "()V"},
    {HostCall::PreloadEffect, kHostSoundClass, "preloadEffect", "(Ljava/lang/String;)V"},
    {HostCall::UnloadEffect, kHostSoundClass, "unloadEffect", "(Ljava/lang/String;)V"},
};

/// The row of one host method.
constexpr const HostMethod& hostMethod(HostCall call) {
    return kHostMethods[static_cast<std::size_t>(call)];
}

namespace detail {
constexpr bool everyRowAtItsCall() {
    if (std::size(kHostMethods) != static_cast<std::size_t>(HostCall::Count)) return false;
    for (std::size_t i = 0; i < std::size(kHostMethods); ++i) {
        if (static_cast<std::size_t>(kHostMethods[i].call) != i) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::everyRowAtItsCall(), "kHostMethods has one row per HostCall, in the enum's order");

}  // namespace engine
