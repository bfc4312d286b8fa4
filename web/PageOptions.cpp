// The page's address options: a few names and one number, read strictly.
#include "web/PageOptions.h"

#include <set>

namespace web {

namespace {

// A decimal seed within 32 bits, digits only (no sign, no spaces, no leading plus).
bool readSeed(std::string_view text, uint32_t* seed) {
    // Ten digits are enough for 4294967295, and even 9999999999 fits in 64 bits, so the sum below
    // cannot overflow before the range check. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return false;
    *seed = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

PageOptions readPageOptions(std::string_view query) {
    PageOptions options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::set<std::string> seen;
    while (!query.empty()) {
        const size_t end = query.find('&');
        std::string_view part = query.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last part would be read forever.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (part.empty()) continue;
        const size_t equals = part.find('=');
        const std::string name(part.substr(0, equals));
        // A missing "=" and an empty value look the same from here on: "autopilot=" works like
        // "autopilot", while "autopilot=1" is refused.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
        // The name is recorded before its value is judged, so a later seed cannot replace a
        // refused one.
        if (!seen.insert(name).second) {
            options.ignored.push_back("\"" + name + "\" is given more than once; the first is taken");
            continue;
        }
        if (name == "autopilot" && value.empty()) {
            options.autopilot = true;
        } else if (name == "sandbox-store" && value.empty()) {
            // readSeed writes only on success, so a refused seed leaves options.seed at 0 and
            // seeded false.
            options.sandboxStore = true;
        } else if (name == "seed" && readSeed(value, &options.seed)) {
            options.seeded = true;
        } else if (name == "seed") {
            options.ignored.push_back("the seed must be a number from 0 to 4294967295");
        } else {
            options.ignored.push_back("\"" + std::string(part) + "\" means nothing here");
        }
    }
    return options;
}

}  // namespace web
