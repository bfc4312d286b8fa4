// Small immutable string value: formatting, file loading, searching, replacing, splitting, hashing.
#pragma once

#include <string>
#include <vector>

class KZString {
public:
    KZString() = default;
    KZString(const std::string& text);
    KZString(const char* text);
    virtual ~KZString() = default;
    KZString(const KZString&) = default;
    KZString& operator=(const KZString&) = default;

    /// printf-style formatting; the result holds the whole formatted text however long it is.
    static KZString withFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// The whole file's bytes read through the engine's file utilities; empty when unreadable.
    static KZString fromFile(const std::string& path);

    const char* c_str() const { return text.c_str(); }
    std::string str() const { return text; }
    /// Number of bytes.
    std::size_t length() const { return text.length(); }
    /// The byte at i; callers keep i below length().
    char charAt(std::size_t i) const { return text[i]; }

    bool operator==(const KZString& o) const { return text == o.text; }
    bool operator!=(const KZString& o) const { return text != o.text; }
    bool operator<(const KZString& o) const { return text < o.text; }

    /// djb2 over the bytes read as signed 8-bit values, in 32-bit arithmetic.
    unsigned int hash() const;
    /// The text as a decimal floating-point number (strtod rules; 0 when nothing converts).
    float toFloat() const;
    /// The two texts joined, formatted with "%s%s" (so each stops at its first zero byte).
    KZString concat(const KZString& other) const;
    /// Whether other occurs anywhere in the text; the empty text always does.
    bool contains(const KZString& other) const;
    /// Whether other is exactly the text's first character (false for an empty text).
    bool startsWith(const KZString& other) const;
    /// Every occurrence of from replaced by to, left to right, never searching inserted text;
    /// an empty from leaves the text as it is.
    KZString replace(const KZString& from, const KZString& to) const;
    /// Pieces between the separator bytes; no empty last piece after a trailing separator.
    std::vector<KZString> split(char separator) const;
    /// split at the newline byte.
    std::vector<KZString> lines() const;

private:
    std::string text;
};
