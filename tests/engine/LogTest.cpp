// The engine log: lines reach stderr and the sink, and stderr can be turned off without losing the sink.
#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

// Runs formatted lines through the log while a LogCapture listens and gtest holds stderr, then
// compares the two records. The capture is built first and lives to the end of its test, so it
// hears the lines of every phase. The stderr switch and the router are set through free functions
// and stay set until changed, so each test puts back the one it altered.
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

TEST(Log, ARouterTakesEachLineWithItsLevelInsteadOfStderr) {
    engine::LogCapture capture;
    std::vector<std::pair<engine::LogLevel, std::string>> routed;
    engine::setLogRouter(
        [&](engine::LogLevel level, const std::string& line) { routed.emplace_back(level, line); });
    testing::internal::CaptureStderr();
    engine::log("detail %d", 1);
    engine::warn("problem %d", 2);
    // The router holds the local vector by reference, so it has to be cleared before the test
    // returns.
    engine::setLogRouter(nullptr);
    engine::warn("problem %d", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "problem 3\n");
    EXPECT_EQ(routed,
              (std::vector<std::pair<engine::LogLevel, std::string>>{
                  {engine::LogLevel::DEVELOPMENT, "detail 1"}, {engine::LogLevel::WARNING, "problem 2"}}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"detail 1", "problem 2", "problem 3"}));
}

}  // namespace
