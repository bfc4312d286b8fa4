// The recording's text form: a header, one "STEP KIND ARGS" line per input, an end line.
// Reading checks every line and every number, and bounds what a line and the whole file may make it
// hold; writing stops at the same bound, with an end line.
#include "desktop/Recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace desktop {

namespace {

// Saves a run's inputs as text and reads them back. In RecordingWriter, open writes the header,
// add queues a line per input, and finish appends the end line and closes; a negative _fd means
// closed or failed, and add and finish then do nothing. readRecording pulls lines from LineReader,
// splits them with words and hands the input lines to parseEvent. Both directions share the magic
// line and the two name tables, so a change to any of these makes existing recordings unreadable.
// takeSettings loads the settings bytes that open can put in the header as hex.
const char* const kMagic = "iciclehopper-replay 1";
// Longer than any line a run writes (the settings line holds the settings file twice over in hex).
constexpr std::size_t kMaxLine = 4u << 20;
// A recording ends at the step where it reaches its bound, so the file may hold that step's inputs
// and the end line beyond it; far fewer than a line's worth.
constexpr uint64_t kMaxReadBytes = kMaxRecordingBytes + kMaxLine;
// Touch coordinates further from zero than this, on either side, are refused before they are
// narrowed to float.
constexpr float kMaxCoordinate = 1e6f;
// Written out in pieces of this size: a recording costs the run few system calls.
constexpr std::size_t kWritePiece = 64u << 10;

// An entry's kind must equal its index in the table: add picks the name by index from the event's
// id, while parseEvent searches by name and stores kind back into the id.
struct HostName {
    int kind;
    const char* name;
};
// In DesktopHost::Answer::Kind order.
const HostName kHostNames[] = {
    {0, "remove-waiting"}, {1, "purchased"}, {2, "purchase-failed"}, {3, "close-app"}};

// Both directions search this table from end to end, so its order is free, but a kind without an
// entry cannot be read back.
struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
const KindName kKindNames[] = {
    {InputEvent::Kind::TOUCH_DOWN, "down"},
    {InputEvent::Kind::TOUCH_MOVE, "move"},
    {InputEvent::Kind::TOUCH_UP, "up"},
    {InputEvent::Kind::BACK_DOWN, "back-down"},
    {InputEvent::Kind::BACK_UP, "back-up"},
    {InputEvent::Kind::TILT, "tilt"},
    {InputEvent::Kind::BACKGROUND, "background"},
    {InputEvent::Kind::FOREGROUND, "foreground"},
    {InputEvent::Kind::HOST, "host"},
};

const char* kindName(InputEvent::Kind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    // Reached for a kind the table lacks; parseEvent refuses such a line as an unknown input.
    return "?";
}

// Shortest text that reads back as the same value.
std::string number(double v, int digits) {
    char text[40];
    // Nine significant digits bring a float back exactly and seventeen a double: the float nearest
    // 0.1 is written as 0.100000001.
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned, or a byte above 0x7f could shift to a negative index. 0xe9 gives digits
    // 14 and 9, so "e9".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes lowercase digits alone, as hex writes them; anything else is -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unhex(const std::string& text, std::string* out) {
    if (text.size() % 2 != 0) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        // The bytes decoded so far stay in *out on failure, so a caller must go by the result.
        if (high < 0 || low < 0) return false;
        *out += static_cast<char>(high * 16 + low);
    }
    return true;
}

bool parseUnsigned(const std::string& text, uint64_t max, uint64_t* out, int base = 10) {
    // strtoull would skip a leading space and accept a sign, turning "-1" into a huge value, so
    // these are refused beforehand.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, base);
    // errno catches a number too big for 64 bits, and *end catches trailing characters: "12x"
    // stops at the x and is refused.
    if (errno != 0 || *end != '\0' || v > max) return false;
    *out = v;
    return true;
}

bool parseReal(const std::string& text, double limit, double* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf". A NaN compares false with the limit, so it takes isfinite
    // to turn it away.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return false;
    *out = v;
    return true;
}

// Splits at runs of whitespace, so no word is empty and a blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Reads the file line by line, never holding more than kMaxLine characters of one line.
class LineReader {
public:
    explicit LineReader(std::istream& in) : _it(in), _end() {}
    // False at the end of the file; *tooLong when the line exceeded the limit, *cut when the file
    // ends inside it.
    bool next(std::string* line, bool* tooLong, bool* cut) {
        line->clear();
        *tooLong = *cut = false;
        // A file whose last character is a newline ends here, without an extra empty line.
        if (_it == _end) return false;
        while (_it != _end) {
            char c = *_it++;
            ++_read;
            if (c == '\n') return true;
            // The rest of an overlong line stays unread, so the caller has to stop here; another
            // call would return the remainder as if it were a new line.
            if (line->size() >= kMaxLine) {
                *tooLong = true;
                return true;
            }
            *line += c;
        }
        *cut = true;
        return true;
    }
    uint64_t bytesRead() const { return _read; }

private:
    std::istreambuf_iterator<char> _it, _end;
    uint64_t _read = 0;
};

// Needs at least two words, the step and the kind; readRecording checks that before calling. On
// failure *why holds the reason and *e may be partly filled.
bool parseEvent(const std::vector<std::string>& w, InputEvent* e, std::string* why) {
    const std::string& kind = w[1];
    const KindName* found = nullptr;
    for (const KindName& k : kKindNames)
        if (kind == k.name) found = &k;
    if (!found) {
        *why = "unknown input \"" + kind + "\"";
        return false;
    }
    e->kind = found->kind;
    auto count = [&](std::size_t n) {
        // The step and the kind come before the values: "120 tilt 0.25" is three words for one
        // value.
        if (w.size() == n + 2) return true;
        *why = "\"" + kind + "\" takes " + std::to_string(n) + " values";
        return false;
    };
    switch (e->kind) {
        case InputEvent::Kind::TOUCH_DOWN:
        case InputEvent::Kind::TOUCH_MOVE:
        case InputEvent::Kind::TOUCH_UP: {
            if (!count(3)) return false;
            uint64_t id = 0;
            double x = 0, y = 0;
            // The id's limit is the largest 32-bit int, so the cast below keeps its value.
            if (!parseUnsigned(w[2], 0x7fffffff, &id) || !parseReal(w[3], kMaxCoordinate, &x) ||
                !parseReal(w[4], kMaxCoordinate, &y)) {
                *why = "bad touch";
                return false;
            }
            e->id = static_cast<int>(id);
            e->at = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            return true;
        }
        case InputEvent::Kind::TILT:
            if (!count(1)) return false;
            if (!parseReal(w[2], 1.0, &e->tilt)) {
                *why = "bad tilt \"" + w[2] + "\" (a reading lies within -1 and 1 g)";
                return false;
            }
            return true;
        case InputEvent::Kind::HOST: {
            if (!count(2)) return false;
            const HostName* host = nullptr;
            for (const HostName& h : kHostNames)
                if (w[2] == h.name) host = &h;
            uint64_t value = 0;
            if (!host || !parseUnsigned(w[3], 0x7fffffff, &value)) {
                *why = "bad host answer";
                return false;
            }
            // The answer's kind travels in the event's id, just as add expects when it writes the
            // line.
            e->id = host->kind;
            e->value = static_cast<int>(value);
            return true;
        }
        default:
            // The remaining kinds carry no values, so extra words make the line an error.
            return count(0);
    }
}

}  // namespace

std::string digestText(uint64_t digest) {
    char text[24];
    // Padded to sixteen hex digits, so 255 becomes 00000000000000ff; readRecording parses it back
    // in base 16.
    std::snprintf(text, sizeof text, "%016" PRIx64, digest);
    return text;
}

bool takeSettings(const std::string& path, Recording* start) {
    start->hasSettings = false;
    start->settings.clear();
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is not an error: hasSettings stays false and the header will
    // say "none". False is returned just for settings over the bound.
    if (!in) return true;
    // Read no further than one byte past the bound: the file is not held whole to be measured.
    std::string bytes(kMaxRecordedSettings + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Getting the one extra byte is what shows that the file exceeds the bound.
    if (bytes.size() > kMaxRecordedSettings) return false;
    start->hasSettings = true;
    start->settings = std::move(bytes);
    return true;
}

RecordingWriter::~RecordingWriter() {
    // Text still in the buffer is not written here. A recording that never reached finish
    // therefore lacks its end line and is read as truncated.
    if (_fd >= 0) ::close(_fd);
}

bool RecordingWriter::open(const std::string& path, const Recording& start, std::string* error) {
    // O_TRUNC empties an existing recording at that path at once, before the header is written.
    _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        *error = "cannot write the recording " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    _path = path;
    _bytes = 0;
    _failure.clear();
    // readRecording expects these lines in this order, each at its fixed line number, so a change
    // here needs the same change there.
    append(std::string(kMagic) + "\n" + "seed " + std::to_string(start.seed) + "\n" + "frame " +
           number(start.frameSize.width, 9) + " " + number(start.frameSize.height, 9) + "\n" + "store " +
           (start.sandboxStore ? "sandbox" : "real") + "\n" + "settings " +
           (start.hasSettings ? hex(start.settings) : std::string("none")) + "\n");
    // The header goes out at once instead of waiting for a full piece, so a disk that takes no
    // data is reported by open. On failure writeOut has already closed the file and set _fd to -1.
    writeOut();
    if (_fd < 0) {
        *error = _failure;
        return false;
    }
    return true;
}

void RecordingWriter::add(uint64_t step, const InputEvent& e) {
    if (_fd < 0) return;
    std::string line = std::to_string(step) + " " + kindName(e.kind);
    switch (e.kind) {
        case InputEvent::Kind::TOUCH_DOWN:
        case InputEvent::Kind::TOUCH_MOVE:
        case InputEvent::Kind::TOUCH_UP:
            line += " " + std::to_string(e.id) + " " + number(e.at.x, 9) + " " + number(e.at.y, 9);
            break;
        case InputEvent::Kind::TILT:
            line += " " + number(e.tilt, 17);
            break;
        case InputEvent::Kind::HOST:
            // The bound is the number of entries in kHostNames and must grow with the table. An id
            // outside it is written as "?", which the reader refuses.
            line += std::string(" ") + (e.id >= 0 && e.id < 4 ? kHostNames[e.id].name : "?") + " " +
                    std::to_string(e.value);
            break;
        default:
            break;
    }
    line += "\n";
    append(line);
    // Up to a piece of text waits in memory, and is lost if the process dies before the next
    // write.
    if (_buffer.size() >= kWritePiece) writeOut();
}

void RecordingWriter::finish(uint64_t steps, uint64_t digest) {
    if (_fd < 0) return;
    append("end " + std::to_string(steps) + " " + digestText(digest) + "\n");
    writeOut();
    // close can still report a failed write. If writeOut failed just before, _fd is already -1, so
    // the file is not closed twice and the first message is kept.
    if (_fd >= 0 && ::close(_fd) != 0 && _failure.empty())
        _failure = "cannot write the recording " + _path + " (" + std::strerror(errno) + ")";
    _fd = -1;
}

void RecordingWriter::append(const std::string& text) {
    _buffer += text;
    // Counts text when it is queued, so the total does not depend on when the buffer is written
    // out.
    _bytes += text.size();
}

// A write that fails (a full disk, above all) ends the recording where it is: what has reached the
// file stays, without an end line, so the file is refused as truncated rather than misread.
void RecordingWriter::writeOut() {
    std::size_t done = 0;
    while (done < _buffer.size()) {
        ssize_t n = ::write(_fd, _buffer.data() + done, _buffer.size() - done);
        // An interrupted call wrote nothing and is simply repeated; a partial write moves done
        // forward and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close, which may change errno. A write of zero bytes
            // sets no errno, so EIO is reported for it.
            _failure = "cannot write the recording " + _path + " (" + std::strerror(n < 0 ? errno : EIO) +
                       "); the run goes on unrecorded";
            ::close(_fd);
            _fd = -1;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Cleared after a failure too, since the text has nowhere left to go.
    _buffer.clear();
}

bool readRecording(const std::string& path, Recording* r, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open the replay " + path;
        return false;
    }
    // A file is measured before it is read; what is not a file is counted as it is read.
    const std::string tooLarge = "replay " + path + ": larger than any recording (a recording ends at " +
                                 std::to_string(kMaxRecordingBytes >> 20) + " MiB)";
    struct stat st;
    // Only a regular file's size is used; for something like a pipe the limit is applied through
    // bytesRead in the loop.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<uint64_t>(st.st_size) > kMaxReadBytes) {
        *error = tooLarge;
        return false;
    }
    *r = Recording();
    LineReader reader(in);
    std::string line, why;
    bool tooLong = false, cut = false, ended = false;
    uint64_t lineNumber = 0, lastStep = 0;
    auto fail = [&](const std::string& message) {
        *error = "replay " + path + ": line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    auto truncated = [&](const std::string& where) {
        *error = "replay " + path + ": truncated " + where;
        return false;
    };
    // The header, in its order.
    const char* const header[] = {"seed", "frame", "store", "settings"};
    while (reader.next(&line, &tooLong, &cut)) {
        ++lineNumber;
        if (reader.bytesRead() > kMaxReadBytes) {
            *error = tooLarge;
            return false;
        }
        if (tooLong) return fail("line too long");
        // The first line names the format; one cut short within it is still a recording, truncated.
        if (lineNumber == 1 && line != kMagic &&
            !(cut && std::string(kMagic).compare(0, line.size(), line) == 0)) {
            *error = "replay " + path + ": not a recording of this program (first line \"" +
                     line.substr(0, 60) + "\")";
            return false;
        }
        // A file that ends inside a line was cut off while it was written (a full disk, a crash).
        if (cut && lineNumber <= 5) return truncated("in its header");
        // Even a last line that looks whole counts as cut without its newline, because digits may
        // be missing from its final number.
        if (cut) return truncated("at line " + std::to_string(lineNumber) + " (the file ends inside it)");
        if (lineNumber == 1) continue;
        std::vector<std::string> w = words(line);
        // Tested before ended, so blank lines after the end line are accepted.
        if (w.empty()) continue;
        if (ended) return fail("input after the end line");
        if (lineNumber <= 5) {
            const char* expected = header[lineNumber - 2];
            if (w[0] != expected) return fail(std::string("expected \"") + expected + "\"");
            uint64_t n = 0, width = 0, height = 0;
            bool ok = false;
            switch (lineNumber) {
                case 2:
                    // The limit is the largest 32-bit value, so the cast to uint32_t loses
                    // nothing.
                    ok = w.size() == 2 && parseUnsigned(w[1], 0xffffffffu, &n);
                    r->seed = static_cast<uint32_t>(n);
                    break;
                case 3:
                    ok = w.size() == 3 && parseUnsigned(w[1], 16384, &width) &&
                         parseUnsigned(w[2], 16384, &height) && width >= 16 && height >= 16;
                    r->frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
                    break;
                case 4:
                    ok = w.size() == 2 && (w[1] == "sandbox" || w[1] == "real");
                    // ok comes first because a line of one word has no w[1].
                    r->sandboxStore = ok && w[1] == "sandbox";
                    break;
                default:
                    // Two hex characters make one byte, so half the length is the decoded size,
                    // known before anything is decoded.
                    if (w.size() == 2 && w[1].size() / 2 > kMaxRecordedSettings)
                        return fail("the settings it carries are larger than a recording may carry (" +
                                    std::to_string(kMaxRecordedSettings >> 20) + " MiB)");
                    // "none" cannot be mistaken for settings, as n is not a hex digit.
                    ok = w.size() == 2 && (w[1] == "none" || unhex(w[1], &r->settings));
                    r->hasSettings = ok && w[1] != "none";
                    break;
            }
            if (!ok) return fail(std::string("bad ") + expected);
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 3 || !parseUnsigned(w[1], kMaxRecordingSteps, &r->steps) ||
                !parseUnsigned(w[2], UINT64_MAX, &r->digest, 16))
                return fail("bad end line");
            // Equal is allowed: the last input may carry the same step number as the end line.
            if (r->steps < lastStep) return fail("the end comes before the last input");
            ended = true;
            continue;
        }
        TimedEvent timed;
        if (w.size() < 2 || !parseUnsigned(w[0], kMaxRecordingSteps, &timed.step))
            return fail("expected \"STEP INPUT\"");
        // Equal steps pass, since several inputs can fall in one step and keep their order in
        // events. Steps 5, 5, 7 are accepted; 5 followed by 4 is not.
        if (timed.step < lastStep) return fail("steps go backwards");
        if (!parseEvent(w, &timed.event, &why)) return fail(why);
        lastStep = timed.step;
        r->events.push_back(timed);
    }
    // Catches a file that stops right after a complete header line, and an empty one, where
    // lineNumber is still 0.
    if (lineNumber < 5) return truncated("in its header");
    if (!ended) return truncated("(no end line; the recorded run did not finish)");
    return true;
}

}  // namespace desktop
