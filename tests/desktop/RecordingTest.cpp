// A recording's bound: written as a run writes it, one reading of the tilt a step, it ends at the
// step where it reaches its bound, with its end line, and reads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/Recording.h"
#include "tests/support/Harness.h"

namespace {

TEST(Recording, EndsAtItsBoundWithItsEndLineAndReadsBackWhole) {
    const std::string dir = harness::makeTempDir();
    const std::string path = dir + "/long.replay";
    desktop::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, desktop::Recording(), &error)) << error;
    desktop::InputEvent tilt;
    tilt.kind = desktop::InputEvent::Kind::TILT;
    uint64_t step = 0;
    // As the session does: the inputs of a step, then the bound is looked at between steps.
    while (!writer.full(step)) {
        tilt.tilt = -0.123456789012345 + static_cast<double>(step % 1000) * 1e-4;
        writer.add(step, tilt);
        ++step;
    }
    writer.finish(step, 0x1ce);
    EXPECT_TRUE(writer.failure().empty()) << writer.failure();
    const uint64_t size = std::filesystem::file_size(path);
    EXPECT_GE(size, desktop::kMaxRecordingBytes);
    EXPECT_LT(size, desktop::kMaxRecordingBytes + 128) << "one step's input and the end line beyond it";

    desktop::Recording read;
    ASSERT_TRUE(desktop::readRecording(path, &read, &error)) << error;
    EXPECT_EQ(read.steps, step);
    EXPECT_EQ(read.digest, 0x1ceu);
    EXPECT_EQ(read.events.size(), step);
    harness::removeTree(dir);
}

}  // namespace
