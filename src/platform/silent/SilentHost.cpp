// The facade's default host in a build without JNI (no JDK): every operation does nothing, as the
// Android helper does when no VM is loaded.
#include "platform/PlatformHost.h"

namespace {

class SilentHost : public PlatformHost {
public:
    void AD_ShowIntersitial() override {}
    void AD_ShowBanner() override {}
    void AD_HideBanner() override {}
    void AD_GetAdSize() override {}
    void AD_ShowMiddleBanner() override {}
    void AD_HideMiddleBanner() override {}
    void IAP_BuyItem(int) override {}
    void GA_TrackScene(const char*) override {}
    void GA_TrackEvent(const char*, const char*, const char*, int) override {}
    void appEnd() override {}
};

}  // namespace

PlatformHost& defaultPlatformHost() {
    static SilentHost silent;
    return silent;
}
