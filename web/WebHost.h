// The host in the browser: the desktop's answers (no advertisements: an interstitial is answered
// closed; purchases fail unless the address asks for the sandbox store; answers come on the next
// step), with analytics written to the browser's console instead of a file.
#pragma once

#include "desktop/DesktopHost.h"

namespace web {

class WebHost : public DesktopHost {
public:
    explicit WebHost(bool sandboxStore) : DesktopHost(sandboxStore) {}

protected:
    /// One "analytics {...}" line in the console.
    void writeAnalytics(const std::string& line) override;
};

}  // namespace web
