// The facade's Android implementation: each operation is one static call into the host activity or the game
// services helper, the method looked up by its row of the host contract.
#include "platform/android/androidHelper.h"

#include "engine/jni/HostContract.h"
#include "engine/jni/JniHelper.h"
#include "engine/log/AndroidLog.h"
#include "platform/android/JavaBridge.h"

namespace {

using engine::HostCall;
using engine::HostMethod;
using engine::hostMethod;
using engine::JniHelper;
using engine::JniLocalRef;
using engine::JniMethodInfo;
using engine::JniString;

// Looks the activity method up and calls it with the built arguments; nothing happens when it is missing.
template <typename BuildAndCall>
void callActivity(HostCall call, BuildAndCall&& buildAndCall) {
    // The contract row gives the class, name and signature. The arguments that buildAndCall passes
    // must fit that signature, because the variadic JNI calls do not check them.
    const HostMethod& method = hostMethod(call);
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, method.javaClass, method.name, method.signature)) return;
    // Holds the class reference until this function returns, so it outlasts the call that uses
    // info.classID.
    JniLocalRef classRef(info.env, info.classID);
    buildAndCall(info);
    // Strings made inside the callback are already released at this point, possibly with an
    // exception still pending; JNI permits deleting local references in that state.
    JniHelper::clearException(info.env);
}

// Only for rows whose method takes no parameters, since the lambda passes none.
void callActivityVoid(HostCall call) {
    callActivity(call,
                 [](JniMethodInfo& info) { info.env->CallStaticVoidMethod(info.classID, info.methodID); });
}

// A game services call goes through JavaBridge, whose helper for these arguments has the row's signature.
template <typename... Args>
void callGameServices(HostCall call, Args... args) {
    // Only the name and class are taken from the row. The signature follows from the argument
    // types, which select the JavaBridge overload, so a row changed to other parameters needs
    // matching arguments here too.
    const HostMethod& method = hostMethod(call);
    JavaBridge::jniCommonVoidCall(method.name, method.javaClass, args...);
}

}  // namespace

void androidHelper::AD_ShowIntersitial() {
    callActivityVoid(HostCall::ShowIntersitial);
}

void androidHelper::AD_ShowBanner() {
    callActivityVoid(HostCall::ShowBanner);
}

void androidHelper::AD_HideBanner() {
    callActivityVoid(HostCall::HideBanner);
}

void androidHelper::AD_GetAdSize() {
    callActivityVoid(HostCall::GetAdSize);
}

void androidHelper::AD_ShowMiddleBanner() {
    callActivityVoid(HostCall::ShowMiddleBanner);
}

void androidHelper::AD_HideMiddleBanner() {
    callActivityVoid(HostCall::HideMiddleBanner);
}

void androidHelper::IAP_BuyItem(int index) {
    callActivity(HostCall::BuyItem, [index](JniMethodInfo& info) {
        // The cast gives the variadic call exactly the 32-bit type that a Java int parameter
        // expects.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(index));
    });
}

void androidHelper::googlePlayLogin() {
    callActivityVoid(HostCall::GooglePlayLogin);
}

void androidHelper::GA_TrackScene(const char* name) {
    // Capturing the bare pointer is enough, because the lambda runs before callActivity returns.
    // The Java string lives until the lambda ends, after the call has used it.
    callActivity(HostCall::TrackScene, [name](JniMethodInfo& info) {
        JniString jname(info.env, name);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, jname.get());
    });
}

void androidHelper::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    callActivity(HostCall::TrackEvent, [=](JniMethodInfo& info) {
        JniString jcategory(info.env, category);
        JniString jaction(info.env, action);
        JniString jlabel(info.env, label);
        // A Java long is 64 bits whatever C's long is; widening keeps the sign.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, jcategory.get(), jaction.get(),
                                       jlabel.get(), static_cast<jlong>(value));
    });
}

void androidHelper::appEnd() {
    callActivityVoid(HostCall::AppEnd);
}

bool androidHelper::isSignedIn() {
    // Calls JavaBridge directly because callGameServices discards results. False can therefore
    // also mean that the lookup failed or Java threw.
    const HostMethod& method = hostMethod(HostCall::IsSignedIn);
    return JavaBridge::jniCommonBoolCall(method.name, method.javaClass);
}

void androidHelper::signIn() {
    callGameServices(HostCall::SignIn);
}

void androidHelper::signOut() {
    callGameServices(HostCall::SignOut);
}

// The long argument selects the JavaBridge overload that narrows to a Java int, so only scores up
// to 2147483647 keep their value.
void androidHelper::submitScore(const char* leaderboard, long score) {
    callGameServices(HostCall::SubmitScore, leaderboard, score);
}

void androidHelper::unlockAchievement(const char* achievement) {
    callGameServices(HostCall::UnlockAchievement, achievement);
}

// The int steps select the int overload, which uses the same string-and-int signature as
// submitScore but needs no narrowing.
void androidHelper::incrementAchievement(const char* achievement, int steps) {
    callGameServices(HostCall::IncrementAchievement, achievement, steps);
}

void androidHelper::showAchievements() {
    callGameServices(HostCall::ShowAchievements);
}

void androidHelper::showLeaderboards() {
    callGameServices(HostCall::ShowLeaderboards);
}

void androidHelper::showLeaderboard(const char* leaderboard) {
    callGameServices(HostCall::ShowLeaderboard, leaderboard);
}

void androidHelper::loglog(const char* text, int a, int b, int c) {
    // A null text is replaced first, because passing null for %s is undefined in C.
    engine::androidLogDebug("IcicD", "loglog : %s %d %d %d", text ? text : "(null)", a, b, c);
}
