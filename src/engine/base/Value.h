// Dynamic value: a number, bool, string, list or dictionary, as read from plists and TMX properties.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// v as the integer type T, saturating at T's range and 0 for NaN (a plain cast would be undefined there).
template <typename T>
T saturatingCast(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type : unsigned char {
        NONE,
        INTEGER,
        UNSIGNED,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    Value();
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    explicit Value(ValueMapIntKey&& v);

    Value(const Value& other) {
        if (other.ownsStorage()) {
            copyFrom(other);
        } else {
            _type = other._type;
            _shortLength = other._shortLength;
            _field = other._field;
        }
    }
    Value(Value&& other) noexcept { moveFrom(other); }
    ~Value() {
        if (ownsStorage()) release();
    }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    /// Deep equality: same type and same contents.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    /// The kind of value held.
    Type getType() const { return _type; }
    /// True for the empty value.
    bool isNull() const { return _type == Type::NONE; }

    /// Integer view: numbers truncated, strings by strtol rules (0 when nothing converts), bool 0/1.
    int asInt() const;
    /// Unsigned view, same rules as asInt.
    unsigned asUnsignedInt() const;
    /// Float view: strings by strtod rules.
    float asFloat() const;
    /// Double view: strings by strtod rules.
    double asDouble() const;
    /// Bool view: numbers nonzero; strings false only for "0" and "false" (empty string reads true).
    bool asBool() const;
    /// String view: numbers printed, bool "true"/"false", containers and NONE "".
    std::string asString() const;

    /// The list held; a shared empty list for any other type.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    /// The dictionary held; a shared empty dictionary for any other type.
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    /// The int-keyed dictionary held; a shared empty one for any other type.
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    /// The empty value.
    static const Value Null;

private:
    // Strings of up to kShortText bytes are held in the value itself, longer ones in a heap block;
    // either way NUL-terminated and never changed in place.
    static constexpr std::size_t kShortText = 23;
    static constexpr unsigned char kLongText = 0xFF;

    // Long strings and containers own storage; the rest is copied as it is.
    bool ownsStorage() const {
        return _type > Type::STRING || (_type == Type::STRING && _shortLength == kLongText);
    }
    // Frees what a long string or container holds (the value is left to be overwritten).
    void release();
    void reset() {
        if (ownsStorage()) release();
        _type = Type::NONE;
        _field.i = 0;
    }
    void setText(const char* s, std::size_t n);
    const char* text() const { return _shortLength == kLongText ? _field.longText.data : _field.shortText; }
    std::size_t textLength() const {
        return _shortLength == kLongText ? _field.longText.length : _shortLength;
    }
    bool textIs(std::string_view s) const { return std::string_view(text(), textLength()) == s; }
    void copyFrom(const Value& other);
    // Takes other's contents into this value, which holds nothing; other is left empty.
    void moveFrom(Value& other) noexcept {
        _type = other._type;
        _shortLength = other._shortLength;
        _field = other._field;
        other._type = Type::NONE;
        other._field.i = 0;
    }

    Type _type = Type::NONE;
    unsigned char _shortLength = 0;  // a string's length in shortText, or kLongText
    union {
        int i;
        unsigned u;
        float f;
        double d;
        bool b;
        char shortText[kShortText + 1];
        struct {
            char* data;
            std::size_t length;
        } longText;
        ValueVector* vec;
        ValueMap* map;
        ValueMapIntKey* intMap;
    } _field;
};

inline Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (_type < Type::VECTOR) {
        // Nothing can live inside a number or a string.
        reset();
        moveFrom(other);
    } else {
        // other may live inside this value's own container.
        Value tmp(std::move(other));
        reset();
        moveFrom(tmp);
    }
    return *this;
}

}  // namespace engine

// The dictionary needs Value complete; every user of Value gets it with it.
#include "engine/base/ValueMap.h"
