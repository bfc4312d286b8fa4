// The host in the browser: the desktop's answers (no advertisements: an interstitial is answered
// closed; purchases fail unless the address asks for the sandbox store; answers come on the next
// step), with analytics written to the browser's console instead of a file.
#pragma once

#include "desktop/DesktopHost.h"

namespace web {

class WebHost : public DesktopHost {
public:
    explicit WebHost(bool sandboxStore) : DesktopHost(sandboxStore) {}

    /// One {"type":"scene"} line in the console.
    void GA_TrackScene(const char* name) override;
    /// One {"type":"event"} line in the console; a null label is written as null.
    void GA_TrackEvent(const char* category, const char* action, const char* label, int value) override;
};

}  // namespace web
