// KZString operations.
#include "KZEngine/KZString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtils.h"

// Wraps a std::string and builds new values from it: the operations are const and return fresh
// results instead of changing the text. Formatting goes through withFormat, which concat also
// uses, and lines relies on split.
KZString::KZString(const std::string& t) : text(t) {}

KZString::KZString(const char* t) : text(t ? t : "") {}

KZString KZString::withFormat(const char* format, ...) {
    // Short texts are formatted on the stack in one pass; longer ones get a second pass into a
    // block of the exact size, so no text is ever cut or written past its buffer.
    char small[52];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so the second pass needs its own copy, ended on each path
    // out.
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    KZString result;
    if (needed < 0) {
        va_end(again);
        return result;
    }
    // Strictly less, because the zero byte needs a place too: 51 characters fit in small, 52 take
    // the second pass.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        result.text.assign(small, static_cast<std::size_t>(needed));
    } else {
        result.text.resize(static_cast<std::size_t>(needed));
        std::vsnprintf(result.text.data(), static_cast<std::size_t>(needed) + 1, format, again);
    }
    va_end(again);
    return result;
}

KZString KZString::fromFile(const std::string& path) {
    std::vector<unsigned char> data;
    if (!engine::FileUtils::getInstance()->getFileData(path, data)) return KZString();
    // Built from the byte range, so zero bytes inside the file are kept.
    return KZString(std::string(data.begin(), data.end()));
}

unsigned int KZString::hash() const {
    unsigned int h = 5381u;
    // The signed cast makes byte 0xE9 add -23 whether plain char is signed or not. For "a" the
    // result is 5381 * 33 + 97 = 177670.
    for (char c : text)
        h = h * 33u + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
    return h;
}

float KZString::toFloat() const {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

KZString KZString::concat(const KZString& other) const {
    return withFormat("%s%s", text.c_str(), other.text.c_str());
}

bool KZString::contains(const KZString& other) const {
    return text.find(other.text) != std::string::npos;
}

bool KZString::startsWith(const KZString& other) const {
    if (text.empty()) return false;
    return text.substr(0, 1) == other.text;
}

KZString KZString::replace(const KZString& from, const KZString& to) const {
    KZString result(text);
    // An empty from would match at every position and the loop would never end.
    if (from.text.empty()) return result;
    std::string& s = result.text;
    std::size_t pos = 0;
    while ((pos = s.find(from.text, pos)) != std::string::npos) {
        s.replace(pos, from.text.length(), to.text);
        // Steps over the inserted text: replacing "a" by "aa" in "aba" gives "aabaa" and stops.
        pos += to.text.length();
    }
    return result;
}

std::vector<KZString> KZString::split(char separator) const {
    std::vector<KZString> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) pieces.emplace_back(piece);
    // "a,,b" split at the comma gives "a", an empty piece and "b"; an empty text gives no pieces.
    return pieces;
}

std::vector<KZString> KZString::lines() const {
    return split('\n');
}
