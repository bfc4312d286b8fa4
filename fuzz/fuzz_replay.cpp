// Fuzz target: the replay reader on arbitrary bytes. Whatever it accepts must write back out and read
// again to the same recording.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/Recording.h"

namespace {

// Round-trips a recording through two files: the input bytes go to the first and are parsed by
// readRecording, then RecordingWriter writes the result to the second, which is parsed again and
// compared with same. The initializer has to fill in both paths before the first input, and each
// run reuses them. A mismatch ends in abort, which the fuzzer reports as a crash.
std::string g_input;
std::string g_copy;

// NaN differs from itself, so a plain == would call a NaN coordinate that survived the round trip
// a mismatch.
bool sameNumber(double x, double y) {
    return x == y || (std::isnan(x) && std::isnan(y));
}

bool same(const desktop::Recording& a, const desktop::Recording& b) {
    // The event counts are compared here so that the loop below can index both lists with one i.
    if (a.seed != b.seed || !(a.frameSize == b.frameSize) || a.sandboxStore != b.sandboxStore ||
        a.hasSettings != b.hasSettings || a.settings != b.settings || a.steps != b.steps ||
        a.digest != b.digest || a.events.size() != b.events.size())
        return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const desktop::TimedEvent& x = a.events[i];
        const desktop::TimedEvent& y = b.events[i];
        if (x.step != y.step || x.event.kind != y.event.kind || x.event.id != y.event.id ||
            x.event.value != y.event.value || !sameNumber(x.event.at.x, y.event.at.x) ||
            !sameNumber(x.event.at.y, y.event.at.y) || !sameNumber(x.event.tilt, y.event.tilt))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files in memory where there is a /dev/shm: the reader opens a path, not bytes.
    std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    std::string pid = std::to_string(getpid());
    g_input = dir + "/icicle-fuzz-replay-" + pid;
    g_copy = g_input + "-copy";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The enclosing block closes the stream, so the bytes are flushed before readRecording
        // opens the path.
        std::ofstream out(g_input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    desktop::Recording read;
    std::string error;
    if (!desktop::readRecording(g_input, &read, &error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    desktop::RecordingWriter writer;
    if (!writer.open(g_copy, read, &error)) std::abort();
    for (const desktop::TimedEvent& e : read.events) writer.add(e.step, e.event);
    writer.finish(read.steps, read.digest);
    desktop::Recording again;
    if (!desktop::readRecording(g_copy, &again, &error) || !same(read, again)) std::abort();
    return 0;
}
