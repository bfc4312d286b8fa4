// A recorded run: how the session started (seed, frame size, store, saved settings) and every
// input at the fixed step it took effect, so that the run can be played again step for step.
// The file is text, one line per input, so that it can be read and attached to a bug report.
#pragma once

#include <cstdint>
#include <fstream>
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

/// Writes a recording as the run goes: the start at once, each input as it comes, the end last.
/// A run that stops without finish() leaves a file without its end line, which reading rejects.
class RecordingWriter {
public:
    /// Opens path (replacing it) and writes the start; false with error set when it cannot.
    bool open(const std::string& path, const Recording& start, std::string* error);
    bool isOpen() const { return _out.is_open(); }
    void add(uint64_t step, const InputEvent& event);
    /// Writes the end line and closes the file.
    void finish(uint64_t steps, uint64_t digest);

private:
    std::ofstream _out;
};

/// Reads a whole recording; false with a message naming the file and line when it is damaged,
/// truncated or not a recording at all.
bool readRecording(const std::string& path, Recording* recording, std::string* error);

/// The digest as the program prints it.
std::string digestText(uint64_t digest);

}  // namespace desktop
