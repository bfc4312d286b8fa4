// Without a JVM (desktop, no host installed) every host call fails silently and returns its zero value.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/jni/HostContract.h"
#include "engine/jni/JniHelper.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/androidHelper.h"
#include "platform/platformHelper.h"

namespace {

TEST(NoJvm, FacadeWithoutAHostGoesToAndroidHelperWhichDoesNothing) {
    // All the expectations below rest on there being no JVM, so an assertion ends the test here
    // before any host call is made.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    // Clears a host that an earlier test in the same process may have set, so the facade calls
    // below run without one.
    platformHelper::setHost(nullptr);
    const engine::HostMethod& banner = engine::hostMethod(engine::HostCall::ShowBanner);
    engine::JniMethodInfo info;
    EXPECT_FALSE(
        engine::JniHelper::getStaticMethodInfo(info, banner.javaClass, banner.name, banner.signature));
    // A failed lookup must also leave env null, not just return false.
    EXPECT_EQ(info.env, nullptr);
    platformHelper::AD_ShowIntersitial();
    platformHelper::AD_ShowBanner();
    platformHelper::IAP_BuyItem(1);
    platformHelper::GA_TrackScene("TITLE_SCENE");
    // The null label checks that a missing string is accepted on this path too.
    platformHelper::GA_TrackEvent("AdMob", "show", nullptr, 100);
    platformHelper::appEnd();
    androidHelper::submitScore("board", 10L);
    EXPECT_FALSE(androidHelper::isSignedIn());
    // From here on each return type must give its own zero: 0, 0.f or false.
    EXPECT_EQ(JavaBridge::jniCommonIntCall("m", engine::kHostActivityClass, "s"), 0);
    EXPECT_EQ(JavaBridge::jniCommonIntCall("m", engine::kHostActivityClass, "s", true), 0);
    EXPECT_EQ(JavaBridge::jniCommonFloatCall("m", engine::kHostActivityClass), 0.f);
    EXPECT_FALSE(JavaBridge::jniCommonBoolCall("m", engine::kHostActivityClass, 1u));
}

TEST(NoJvm, LoglogWritesItsDebugLineToTheEngineLog) {
    // The capture has to exist before loglog runs, or the line would not be among those it
    // collects.
    engine::LogCapture log;
    androidHelper::loglog("score", 1, -2, 3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"D/IcicD: loglog : score 1 -2 3"});
}

}  // namespace
