// The facade's Android implementation: each operation is one static call into the host activity.
#include "platform/android/androidHelper.h"

#include "engine/jni/JniHelper.h"
#include "engine/log/AndroidLog.h"
#include "platform/android/JavaBridge.h"

const char* const androidHelper::kActivityClass = "com/icicle/hopper/HopperActivity";
const char* const androidHelper::kGameServicesClass = "com/icicle/hopper/GameServices";

namespace {

using engine::JniHelper;
using engine::JniLocalRef;
using engine::JniMethodInfo;
using engine::JniString;

// Looks the activity method up and calls it with the built arguments; nothing happens when it is missing.
template <typename BuildAndCall>
void callActivity(const char* method, const char* signature, BuildAndCall&& buildAndCall) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, androidHelper::kActivityClass, method, signature)) return;
    JniLocalRef classRef(info.env, info.classID);
    buildAndCall(info);
    JniHelper::clearException(info.env);
}

void callActivityVoid(const char* method) {
    callActivity(method, "()V",
                 [](JniMethodInfo& info) { info.env->CallStaticVoidMethod(info.classID, info.methodID); });
}

}  // namespace

void androidHelper::AD_ShowIntersitial() {
    callActivityVoid("cppShowIntersitial");
}

void androidHelper::AD_ShowBanner() {
    callActivityVoid("cppShowBanner");
}

void androidHelper::AD_HideBanner() {
    callActivityVoid("cppHideBanner");
}

void androidHelper::AD_GetAdSize() {
    callActivityVoid("cppGetAdSize");
}

void androidHelper::AD_ShowMiddleBanner() {
    callActivityVoid("cppShowMiddleBanner");
}

void androidHelper::AD_HideMiddleBanner() {
    callActivityVoid("cppHideMiddleBanner");
}

void androidHelper::IAP_BuyItem(int index) {
    callActivity("cppBuyItem", "(I)V", [index](JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(index));
    });
}

void androidHelper::googlePlayLogin() {
    callActivityVoid("cppGooglePlayLogin");
}

void androidHelper::GA_TrackScene(const char* name) {
    callActivity("cppTrackScene", "(Ljava/lang/String;)V", [name](JniMethodInfo& info) {
        JniString jname(info.env, name);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, jname.get());
    });
}

void androidHelper::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    callActivity("cppTrackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                 [=](JniMethodInfo& info) {
                     JniString jcategory(info.env, category);
                     JniString jaction(info.env, action);
                     JniString jlabel(info.env, label);
                     // A Java long is 64 bits whatever C's long is; widening keeps the sign.
                     info.env->CallStaticVoidMethod(info.classID, info.methodID, jcategory.get(),
                                                    jaction.get(), jlabel.get(), static_cast<jlong>(value));
                 });
}

void androidHelper::appEnd() {
    callActivityVoid("cppAppEnd");
}

bool androidHelper::isSignedIn() {
    return JavaBridge::jniCommonBoolCall("isSignedIn", kGameServicesClass);
}

void androidHelper::signIn() {
    JavaBridge::jniCommonVoidCall("gameServicesSignIn", kGameServicesClass);
}

void androidHelper::signOut() {
    JavaBridge::jniCommonVoidCall("gameServicesSignOut", kGameServicesClass);
}

void androidHelper::submitScore(const char* leaderboard, long score) {
    JavaBridge::jniCommonVoidCall("submitScore", kGameServicesClass, leaderboard, score);
}

void androidHelper::unlockAchievement(const char* achievement) {
    JavaBridge::jniCommonVoidCall("unlockAchievement", kGameServicesClass, achievement);
}

void androidHelper::incrementAchievement(const char* achievement, int steps) {
    JavaBridge::jniCommonVoidCall("incrementAchievement", kGameServicesClass, achievement, steps);
}

void androidHelper::showAchievements() {
    JavaBridge::jniCommonVoidCall("showAchievements", kGameServicesClass);
}

void androidHelper::showLeaderboards() {
    JavaBridge::jniCommonVoidCall("showLeaderboards", kGameServicesClass);
}

void androidHelper::showLeaderboard(const char* leaderboard) {
    JavaBridge::jniCommonVoidCall("showLeaderboard", kGameServicesClass, leaderboard);
}

void androidHelper::loglog(const char* text, int a, int b, int c) {
    engine::androidLogDebug("IcicD", "loglog : %s %d %d %d", text ? text : "(null)", a, b, c);
}
