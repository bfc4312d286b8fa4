// Says at which meter each fever starts (--verbose), so that long autopilot runs show how often
// the chunk maps lead to one.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

class KZEvent;

namespace desktop {

class FeverLog : public engine::Ref {
public:
    /// Listens for fever starts until destroyed; say receives one line per fever.
    explicit FeverLog(std::function<void(const std::string&)> say);
    ~FeverLog() override;
    FeverLog(const FeverLog&) = delete;
    FeverLog& operator=(const FeverLog&) = delete;

private:
    void feverStarted(KZEvent* event);

    std::function<void(const std::string&)> _say;
};

}  // namespace desktop
