// Dynamic value: a number, bool, string, list or dictionary, as read from plists and TMX properties.
#pragma once

#include <cmath>
#include <limits>
#include <string>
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
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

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

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();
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
    void reset();
    std::string& str() { return *reinterpret_cast<std::string*>(_field.s); }
    const std::string& str() const { return *reinterpret_cast<const std::string*>(_field.s); }
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type _type = Type::NONE;
    union {
        int i;
        unsigned u;
        float f;
        double d;
        bool b;
        alignas(
            std::string) unsigned char s[sizeof(std::string)];  // strings live inline (no extra allocation)
        ValueVector* vec;
        ValueMap* map;
        ValueMapIntKey* intMap;
    } _field;
};

}  // namespace engine
