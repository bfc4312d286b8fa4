// A recorded run: how the session started (seed, frame size, store, saved settings) and every
// input at the fixed step it took effect, so that the run can be played again step for step.
// The file is text, one line per input, so that it can be read and attached to a bug report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/InputEvent.h"
#include "engine/base/Types.h"

namespace desktop {

struct TimedEvent {
    uint64_t step;  // the session step before which it took effect (HOST: during which)
    InputEvent event;
};

struct Recording {
    uint32_t seed = 0;
    engine::Size frameSize{640.f, 960.f};
    bool sandboxStore = false;
    bool hasSettings = false;
    std::string settings;  // the settings file as the run found it
    std::vector<TimedEvent> events;
    uint64_t steps = 0;   // steps the run took
    uint64_t digest = 0;  // state digest at its end
};

/// A recording ends, with its end line, at the first step at which it holds this much: hours of
/// play (a run's inputs take some 15 bytes a step), and a bound on what one run leaves on the disk.
constexpr uint64_t kMaxRecordingBytes = 64ull << 20;
/// ... or at this step, the most an end line may count (over 19 days of steps at 60 a second).
constexpr uint64_t kMaxRecordingSteps = 100000000;
/// The largest settings file a recording carries.
constexpr std::size_t kMaxRecordedSettings = 1u << 20;

/// Takes the settings file at path into start the way a recording carries it (none when there is
/// no file); false when it is larger than kMaxRecordedSettings, and start then goes without it.
bool takeSettings(const std::string& path, Recording* start);

/// Writes a recording as the run goes: the start at once, the inputs as they come, the end last.
/// A run that stops without finish() leaves a file without its end line, which reading rejects.
class RecordingWriter {
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    /// Opens path (replacing it) and writes the start; false with error set when it cannot.
    bool open(const std::string& path, const Recording& start, std::string* error);
    bool isOpen() const { return _fd >= 0; }
    const std::string& path() const { return _path; }
    void add(uint64_t step, const InputEvent& event);
    /// Whether the recording has reached its bound by this step; the run then ends it with finish()
    /// between two steps, where its state digest is known.
    bool full(uint64_t step) const { return _bytes >= kMaxRecordingBytes || step >= kMaxRecordingSteps; }
    /// Writes the end line and closes the file.
    void finish(uint64_t steps, uint64_t digest);
    /// Why the file could not be written ("" while it could). The recording stopped there, closed
    /// without its end line.
    const std::string& failure() const { return _failure; }

private:
    void append(const std::string& text);
    void writeOut();

    int _fd = -1;
    std::string _path;
    std::string _buffer;  // written out in large pieces, and at the end
    uint64_t _bytes = 0;  // the recording's size so far, written out or not
    std::string _failure;
};

/// Reads a whole recording; false with a message naming the file and line when it is damaged,
/// truncated or not a recording at all.
bool readRecording(const std::string& path, Recording* recording, std::string* error);

/// The digest as the program prints it.
std::string digestText(uint64_t digest);

}  // namespace desktop
