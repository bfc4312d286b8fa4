// Desktop answers to the game's host requests, delivered through the same callbacks the host activity uses.
#include "desktop/DesktopHost.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "platform/NativeCallbacks.h"

const char* const DesktopHost::kAnalyticsFile = "analytics.jsonl";
const char* const DesktopHost::kAnalyticsOldFile = "analytics.jsonl.1";

DesktopHost::DesktopHost(bool sandboxStore) : _sandboxStore(sandboxStore) {
    _scheduler = engine::Director::getInstance()->getScheduler();
    _scheduler->scheduleUpdate(this, engine::Scheduler::PRIORITY_SYSTEM, false,
                               [this](float) { runPending(); });
}

DesktopHost::~DesktopHost() {
    // The director (and its scheduler) may already be gone at program end.
    engine::Director* director = engine::Director::getInstanceIfExists();
    if (director && director->getScheduler() == _scheduler) _scheduler->unscheduleUpdate(this);
}

void DesktopHost::later(Answer answer) {
    // Like a host app, answer after the frame the request was made in has been shown: a request made
    // during a step waits for the step after it, one made between frames for the next step.
    engine::Director* director = engine::Director::getInstance();
    unsigned due = director->getTotalFrames() + (director->isInStep() ? 1u : 0u);
    _pending.push_back({due, answer});
}

void DesktopHost::runPending() {
    unsigned now = engine::Director::getInstance()->getTotalFrames();
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& p : _pending) (p.dueStep <= now ? due : waiting).push_back(p);
    _pending.swap(waiting);
    for (const Pending& p : due) deliver(p.answer);  // answers that ask for more queue them for later steps
}

void DesktopHost::deliver(const Answer& answer) {
    if (_listener) _listener(answer);
    switch (answer.kind) {
        case Answer::REMOVE_WAITING:
            NativeCallbacks::removeWaitingLayer();
            break;
        case Answer::PURCHASED:
            NativeCallbacks::successPurchase(answer.value);
            break;
        case Answer::PURCHASE_FAILED:
            NativeCallbacks::failedPurchase(answer.value);
            break;
        case Answer::CLOSE_APP:
            NativeCallbacks::closeApp();
            break;
    }
}

void DesktopHost::AD_ShowIntersitial() {
    later({Answer::REMOVE_WAITING, 0});
}

void DesktopHost::AD_ShowBanner() {}
void DesktopHost::AD_HideBanner() {}
void DesktopHost::AD_GetAdSize() {}
void DesktopHost::AD_ShowMiddleBanner() {}
void DesktopHost::AD_HideMiddleBanner() {}

void DesktopHost::IAP_BuyItem(int index) {
    if (_sandboxStore)
        later({Answer::PURCHASED, index});
    else
        later({Answer::PURCHASE_FAILED, kStoreUnavailable});
}

void DesktopHost::GA_TrackScene(const char* name) {
    writeAnalytics("{\"type\":\"scene\",\"name\":" + jsonString(name) + "}");
}

void DesktopHost::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    writeAnalytics("{\"type\":\"event\",\"category\":" + jsonString(category) +
                   ",\"action\":" + jsonString(action) + ",\"label\":" + jsonString(label) +
                   ",\"value\":" + std::to_string(value) + "}");
}

void DesktopHost::appEnd() {
    deliver({Answer::CLOSE_APP, 0});
}

std::string DesktopHost::analyticsPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kAnalyticsFile;
}

void DesktopHost::writeAnalytics(const std::string& line) {
    std::string path = analyticsPath();
    const long bytes = static_cast<long>(line.size()) + 1;
    bool append = _analyticsStarted;
    if (append && _analyticsBytes > 0 && _analyticsBytes + bytes > kAnalyticsRotateBytes) {
        // A full file becomes the older one (replacing the one before) and a new one starts.
        std::string old = engine::FileUtils::getInstance()->getWritablePath() + kAnalyticsOldFile;
        if (std::rename(path.c_str(), old.c_str()) != 0)
            engine::warn("DesktopHost: cannot rotate %s", path.c_str());
        append = false;
    }
    // The first line of a session starts the file afresh; later lines append.
    std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file) {
        // Said once while it lasts: an unwritable data folder would fail every event alike.
        if (!_analyticsFailing) engine::warn("DesktopHost: cannot write %s", path.c_str());
        _analyticsFailing = true;
        return;
    }
    _analyticsFailing = false;
    _analyticsStarted = true;
    if (!append) _analyticsBytes = 0;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
    _analyticsBytes += bytes;
}

std::string DesktopHost::jsonString(const char* text) {
    if (!text) return "null";
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}
