// The engine log: lines reach stderr and the sink, and stderr can be turned off without losing the sink.
#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

TEST(Log, StderrCopyCanBeTurnedOffWhileTheSinkStillHearsEveryLine) {
    engine::LogCapture capture;
    testing::internal::CaptureStderr();
    engine::log("heard %d", 1);
    engine::setLogToStderr(false);
    engine::log("heard %d", 2);
    engine::setLogToStderr(true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "heard 1\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"heard 1", "heard 2"}));
}

}  // namespace
