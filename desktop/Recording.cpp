// The recording's text form: a header, one "STEP KIND ARGS" line per input, an end line.
// Reading checks every line and every number, and bounds what a line may make it hold.
#include "desktop/Recording.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace desktop {

namespace {

// The reader compares the whole first line with this, so changing it makes every earlier recording
// unreadable.
const char* const kMagic = "iciclehopper-replay 1";
// Longer than any line a run writes (the settings line holds the settings file twice over in hex).
constexpr std::size_t kMaxLine = 4u << 20;
// Settings of this size take 2097152 hex digits, half of kMaxLine, so a settings line within this
// limit is never refused as too long.
constexpr std::size_t kMaxSettings = 1u << 20;
// The command line's --frames limit: a run no longer than that can be recorded.
constexpr uint64_t kMaxSteps = 100000000;
// Applies to the absolute value and is inclusive: -1000000 passes, 1000001 does not.
constexpr float kMaxCoordinate = 1e6f;

// Used in both directions: writing indexes the table by the event's id, reading searches it by
// name and stores kind as the id. An entry's position must therefore equal its kind.
struct HostName {
    int kind;
    const char* name;
};
// In DesktopHost::Answer::Kind order.
const HostName kHostNames[] = {
    {0, "remove-waiting"}, {1, "purchased"}, {2, "purchase-failed"}, {3, "close-app"}};

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Searched by value or by name, so the order of rows is free. The names are part of the file
// format: renaming one makes older recordings that use it unreadable.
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
    // A kind without a row is written as a name that parseEvent does not know, so reading the file
    // back fails at that line.
    return "?";
}

// Shortest text that reads back as the same value.
std::string number(double v, int digits) {
    // Callers pass 9 digits for a float and 17 for a double, the counts that bring every finite
    // value back exactly; 0.1 with 17 becomes 0.10000000000000001.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, because a plain char above 127 may be negative and would index before the digits.
    // The byte 0xe9 gives 14 and 9, so "e9".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes lower case only, which is what hex() writes; -1 marks anything else.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unhex(const std::string& text, std::string* out) {
    // An even length keeps text[i + 1] inside the string, and the size is checked before anything
    // is decoded. When a later digit is bad, out keeps the bytes decoded so far.
    if (text.size() % 2 != 0 || text.size() / 2 > kMaxSettings) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        *out += static_cast<char>(high * 16 + low);
    }
    return true;
}

bool parseUnsigned(const std::string& text, uint64_t max, uint64_t* out, int base = 10) {
    // strtoull itself accepts a sign and wraps "-1" round to the largest value, which would pass
    // as a digest, where max is UINT64_MAX.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || v > max) return false;
    *out = v;
    return true;
}

bool parseReal(const std::string& text, double limit, double* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf". The finite check is needed for NaN, since comparing it
    // with the limit is false and would let it through.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return false;
    *out = v;
    return true;
}

// Splits at any run of white space, so doubled blanks and a carriage return at the line's end do
// not matter.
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
    // False at the end of the file; *tooLong when the line exceeded the limit.
    bool next(std::string* line, bool* tooLong) {
        line->clear();
        *tooLong = false;
        // A file ending in a newline gives no extra empty line here, while a last line without a
        // newline is still returned below.
        if (_it == _end) return false;
        while (_it != _end) {
            char c = *_it++;
            if (c == '\n') return true;
            if (line->size() >= kMaxLine) {
                *tooLong = true;
                // The rest of the long line stays unread and the next call would start in its
                // middle, so the caller has to give up once tooLong is set.
                return true;
            }
            *line += c;
        }
        return true;
    }

private:
    std::istreambuf_iterator<char> _it, _end;
};

// Needs at least two words, which the caller checks: w[0] is the step, already parsed there, w[1]
// the kind, and the values start at w[2].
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
        // The 2 stands for the step and the kind: a touch has three values, so its line has five
        // words.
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
            // The id's limit is the largest 32-bit int, so the cast below cannot overflow.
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
            e->id = host->kind;
            e->value = static_cast<int>(value);
            return true;
        }
        // The back button and the background and foreground changes carry no values, so their
        // lines are exactly two words.
        default:
            return count(0);
    }
}

}  // namespace

std::string digestText(uint64_t digest) {
    char text[24];
    // Padded to 16 digits, so 255 becomes 00000000000000ff; with the terminator that is 17 of the
    // 24 characters.
    std::snprintf(text, sizeof text, "%016" PRIx64, digest);
    return text;
}

bool RecordingWriter::open(const std::string& path, const Recording& start, std::string* error) {
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        *error = "cannot write the recording " + path;
        return false;
    }
    _out << kMagic << "\n"
         << "seed " << start.seed << "\n"
         << "frame " << number(start.frameSize.width, 9) << " " << number(start.frameSize.height, 9) << "\n"
         << "store " << (start.sandboxStore ? "sandbox" : "real") << "\n"
         << "settings " << (start.hasSettings ? hex(start.settings) : std::string("none")) << "\n";
    // Puts the header in the file at once; later lines may wait in the stream's buffer until
    // finish().
    _out.flush();
    return true;
}

// Steps must not decrease from call to call, or readRecording refuses the file; several inputs may
// share a step. Without an open file, before open() or after finish(), the call does nothing.
void RecordingWriter::add(uint64_t step, const InputEvent& e) {
    if (!_out.is_open()) return;
    _out << step << " " << kindName(e.kind);
    switch (e.kind) {
        case InputEvent::Kind::TOUCH_DOWN:
        case InputEvent::Kind::TOUCH_MOVE:
        case InputEvent::Kind::TOUCH_UP:
            _out << " " << e.id << " " << number(e.at.x, 9) << " " << number(e.at.y, 9);
            break;
        case InputEvent::Kind::TILT:
            _out << " " << number(e.tilt, 17);
            break;
        case InputEvent::Kind::HOST:
            // The 4 is the length of kHostNames and has to grow with it, or a new answer is
            // written as "?", which the reader rejects.
            _out << " " << (e.id >= 0 && e.id < 4 ? kHostNames[e.id].name : "?") << " " << e.value;
            break;
        default:
            break;
    }
    _out << "\n";
}

// The end line is what marks a recording as complete. steps must be no lower than the last step
// added, or reading fails.
void RecordingWriter::finish(uint64_t steps, uint64_t digest) {
    if (!_out.is_open()) return;
    _out << "end " << steps << " " << digestText(digest) << "\n";
    _out.close();
}

// Fills r while it reads, so after a failure r may hold part of the recording and only error is
// meaningful.
bool readRecording(const std::string& path, Recording* r, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open the replay " + path;
        return false;
    }
    *r = Recording();
    LineReader reader(in);
    std::string line, why;
    bool tooLong = false, ended = false;
    uint64_t lineNumber = 0, lastStep = 0;
    auto fail = [&](const std::string& message) {
        *error = "replay " + path + ": line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    // The header, in its order.
    const char* const header[] = {"seed", "frame", "store", "settings"};
    while (reader.next(&line, &tooLong)) {
        ++lineNumber;
        if (tooLong) return fail("line too long");
        if (lineNumber == 1) {
            // Compared before any splitting into words, so even a trailing blank or carriage
            // return makes the file foreign.
            if (line != kMagic) {
                *error = "replay " + path + ": not a recording of this program (first line \"" +
                         line.substr(0, 60) + "\")";
                return false;
            }
            continue;
        }
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (ended) return fail("input after the end line");
        if (lineNumber <= 5) {
            const char* expected = header[lineNumber - 2];
            if (w[0] != expected) return fail(std::string("expected \"") + expected + "\"");
            uint64_t n = 0, width = 0, height = 0;
            bool ok = false;
            switch (lineNumber) {
                case 2:
                    ok = w.size() == 2 && parseUnsigned(w[1], 0xffffffffu, &n);
                    r->seed = static_cast<uint32_t>(n);
                    break;
                case 3:
                    // Only whole numbers from 16 to 16384 pass, and a float holds each of them
                    // exactly.
                    ok = w.size() == 3 && parseUnsigned(w[1], 16384, &width) &&
                         parseUnsigned(w[2], 16384, &height) && width >= 16 && height >= 16;
                    r->frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
                    break;
                case 4:
                    ok = w.size() == 2 && (w[1] == "sandbox" || w[1] == "real");
                    r->sandboxStore = ok && w[1] == "sandbox";
                    break;
                default:
                    ok = w.size() == 2 && (w[1] == "none" || unhex(w[1], &r->settings));
                    r->hasSettings = ok && w[1] != "none";
                    break;
            }
            if (!ok) return fail(std::string("bad ") + expected);
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 3 || !parseUnsigned(w[1], kMaxSteps, &r->steps) ||
                !parseUnsigned(w[2], UINT64_MAX, &r->digest, 16))
                return fail("bad end line");
            if (r->steps < lastStep) return fail("the end comes before the last input");
            ended = true;
            continue;
        }
        // Made anew for each line, so no value of the previous input carries over into a kind that
        // does not set it.
        TimedEvent timed;
        if (w.size() < 2 || !parseUnsigned(w[0], kMaxSteps, &timed.step))
            return fail("expected \"STEP INPUT\"");
        // Equal steps are allowed, and such inputs keep their order in the file.
        if (timed.step < lastStep) return fail("steps go backwards");
        if (!parseEvent(w, &timed.event, &why)) return fail(why);
        lastStep = timed.step;
        r->events.push_back(timed);
    }
    // An empty file also ends here, with lineNumber still 0.
    if (lineNumber < 5) {
        *error = "replay " + path + ": truncated in its header";
        return false;
    }
    if (!ended) {
        *error = "replay " + path + ": truncated (no end line; the recorded run did not finish)";
        return false;
    }
    return true;
}

}  // namespace desktop
