// The host on desktop: no advertisements, analytics to a JSON-lines file, a store that fails unless
// sandboxed. Without SDL: the browser's host is this one with its analytics written elsewhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformHost.h"

namespace engine {
class Scheduler;
}

class DesktopHost : public PlatformHost {
public:
    /// One report back to the game, as a native callback receives it.
    struct Answer {
        enum Kind { REMOVE_WAITING, PURCHASED, PURCHASE_FAILED, CLOSE_APP };
        Kind kind;
        int value;  // the pack index or the failure code
    };

    /// Name of the analytics file in the writable directory (rewritten each session).
    static const char* const kAnalyticsFile;
    /// The one older analytics file kept when the current one reaches kAnalyticsRotateBytes.
    static const char* const kAnalyticsOldFile;
    /// Size at which the analytics file is rotated, so that a long session's log stays bounded.
    static constexpr long kAnalyticsRotateBytes = 1L << 20;
    /// Code reported through the failed-purchase callback when the store is not sandboxed.
    static constexpr int kStoreUnavailable = 3;

    /// sandboxStore: every purchase succeeds (for trying the shop by hand). Answers are delivered
    /// on the next step of the current director's scheduler.
    explicit DesktopHost(bool sandboxStore = false);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// No advertisement exists: the waiting popup goes on the next frame, as after a closed one.
    void AD_ShowIntersitial() override;
    /// Banners are not shown on desktop.
    void AD_ShowBanner() override;
    void AD_HideBanner() override;
    void AD_GetAdSize() override;
    void AD_ShowMiddleBanner() override;
    void AD_HideMiddleBanner() override;
    /// Reports success (sandbox) or failure on the next frame through the purchase callbacks.
    void IAP_BuyItem(int index) override;
    /// One {"type":"scene"} analytics line.
    void GA_TrackScene(const char* name) override;
    /// One {"type":"event"} analytics line; a null label is written as null.
    void GA_TrackEvent(const char* category, const char* action, const char* label, int value) override;
    /// Ends the program.
    void appEnd() override;

    /// Full path of this session's analytics file.
    std::string analyticsPath() const;
    /// Answers waiting for the next frame.
    std::size_t pendingAnswers() const { return _pending.size(); }
    /// Sees every answer just before the game receives it (the desktop's recording of a run).
    void setAnswerListener(std::function<void(const Answer&)> listener) { _listener = std::move(listener); }

    /// JSON string literal for text (quoted and escaped), or null for a null pointer.
    static std::string jsonString(const char* text);

protected:
    /// Keeps one analytics line (a JSON object): here, appended to the analytics file.
    virtual void writeAnalytics(const std::string& line);

private:
    void later(Answer answer);
    void deliver(const Answer& answer);
    void runPending();

    bool _sandboxStore;
    bool _analyticsStarted = false;
    long _analyticsBytes = 0;        // size of the current analytics file
    bool _analyticsFailing = false;  // the last write failed and was reported
    engine::Scheduler* _scheduler = nullptr;
    struct Pending {
        unsigned dueStep;  // the director's step count at which the answer may arrive
        Answer answer;
    };
    std::vector<Pending> _pending;
    std::function<void(const Answer&)> _listener;
};
