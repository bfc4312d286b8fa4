// The host on Android (and in the JVM tests): every operation is a static call into the host activity.
#pragma once

#include "platform/PlatformHost.h"

class AndroidHost : public PlatformHost {
public:
    void AD_ShowIntersitial() override;
    void AD_ShowBanner() override;
    void AD_HideBanner() override;
    void AD_GetAdSize() override;
    void AD_ShowMiddleBanner() override;
    void AD_HideMiddleBanner() override;
    void IAP_BuyItem(int index) override;
    void GA_TrackScene(const char* name) override;
    void GA_TrackEvent(const char* category, const char* action, const char* label, int value) override;
    void appEnd() override;
};
