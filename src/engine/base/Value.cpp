// Dynamic value: storage, deep copy and the conversions between kinds.
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

// Default-constructed, so its type is NONE and isNull holds for it.
const Value Value::Null;

// The type is already NONE through its member initializer; the union is still given a value
// because copying a value copies the whole union.
Value::Value() {
    _field.i = 0;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _field.i = v;
}
Value::Value(unsigned v) : _type(Type::UNSIGNED) {
    _field.u = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _field.f = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _field.d = v;
}
Value::Value(bool v) : _type(Type::BOOLEAN) {
    _field.b = v;
}
// A null pointer becomes an empty string, not an empty value: the type is STRING and isNull is
// false. The "" stands in so that memcpy in setText gets a valid pointer even for zero bytes.
Value::Value(const char* v) : _type(Type::STRING) {
    setText(v ? v : "", v ? std::strlen(v) : 0);
}
Value::Value(const std::string& v) : _type(Type::STRING) {
    setText(v.data(), v.size());
}
// Containers live on the heap behind one owning pointer, which keeps the union small and lets a
// move hand over just the pointer. This overload copies every element.
Value::Value(const ValueVector& v) : _type(Type::VECTOR) {
    _field.vec = new ValueVector(v);
}
// Steals the elements of v instead of copying them; the container object itself is still newly
// allocated.
Value::Value(ValueVector&& v) : _type(Type::VECTOR) {
    _field.vec = new ValueVector(std::move(v));
}
Value::Value(const ValueMap& v) : _type(Type::MAP) {
    _field.map = new ValueMap(v);
}
Value::Value(ValueMap&& v) : _type(Type::MAP) {
    _field.map = new ValueMap(std::move(v));
}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP) {
    _field.intMap = new ValueMapIntKey(v);
}
Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP) {
    _field.intMap = new ValueMapIntKey(std::move(v));
}

// Strong in effect for containers: the copy is finished before the old contents go, so an
// exception while copying leaves this value as it was.
Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    if (_type < Type::VECTOR) {
        // Nothing can live inside a number or a string.
        reset();
        // The type is NONE after reset and copyFrom sets it last, so a failed allocation leaves an
        // empty value, not a string without text.
        copyFrom(other);
    } else {
        // Copy first: other may live inside this value's own container.
        Value tmp(other);
        // This may destroy other itself, for example in v = v.asValueVector()[0], so only tmp is
        // used from here on. moveFrom then empties tmp, and its destructor frees nothing.
        reset();
        moveFrom(tmp);
    }
    return *this;
}

// Call only when ownsStorage is true: for a short string the union holds characters, and the
// STRING case would delete them as if they were a pointer. The type and the pointer stay as they
// were, so the caller must overwrite them.
void Value::release() {
    switch (_type) {
        case Type::STRING:
            delete[] _field.longText.data;
            break;
        case Type::VECTOR:
            delete _field.vec;
            break;
        case Type::MAP:
            delete _field.map;
            break;
        case Type::INT_KEY_MAP:
            delete _field.intMap;
            break;
        default:
            break;
    }
}

// Picks the storage by length and leaves _type to the caller. It frees nothing, so the value must
// own no storage on entry. 23 bytes plus the NUL just fill the 24-byte buffer; a text of 24 bytes
// goes to a heap block of 25.
void Value::setText(const char* s, std::size_t n) {
    if (n <= kShortText) {
        std::memcpy(_field.shortText, s, n);
        _field.shortText[n] = '\0';
        // At most 23 here, so a real length cannot be mistaken for the kLongText marker.
        _shortLength = static_cast<unsigned char>(n);
        return;
    }
    _field.longText.data = new char[n + 1];
    std::memcpy(_field.longText.data, s, n);
    _field.longText.data[n] = '\0';
    _field.longText.length = n;
    _shortLength = kLongText;
}

// Expects this value to own nothing, since the union is overwritten without a release. Containers
// are copied through their own copy constructors, so nested values are copied too.
void Value::copyFrom(const Value& other) {
    switch (other._type) {
        case Type::STRING:
            setText(other.text(), other.textLength());
            break;
        case Type::VECTOR:
            _field.vec = new ValueVector(*other._field.vec);
            break;
        case Type::MAP:
            _field.map = new ValueMap(*other._field.map);
            break;
        case Type::INT_KEY_MAP:
            _field.intMap = new ValueMapIntKey(*other._field.intMap);
            break;
        default:
            _field = other._field;
            break;
    }
    // Set only after the allocations have succeeded; until then the destructor must not take the
    // union for owned storage.
    _type = other._type;
}

// There is no conversion between kinds: INTEGER 1 and FLOAT 1.0 are unequal. Floats compare
// exactly, so a NaN is unequal to itself, and so is a container holding one.
bool Value::operator==(const Value& other) const {
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::INTEGER:
            return _field.i == other._field.i;
        case Type::UNSIGNED:
            return _field.u == other._field.u;
        case Type::FLOAT:
            return _field.f == other._field.f;
        case Type::DOUBLE:
            return _field.d == other._field.d;
        case Type::BOOLEAN:
            return _field.b == other._field.b;
        case Type::STRING:
            // Checking the length first keeps memcmp within both texts. Comparing bytes instead of
            // C strings also counts anything after an embedded NUL.
            return textLength() == other.textLength() && std::memcmp(text(), other.text(), textLength()) == 0;
        case Type::VECTOR:
            return *_field.vec == *other._field.vec;
        case Type::MAP:
            return *_field.map == *other._field.map;
        case Type::INT_KEY_MAP:
            return *_field.intMap == *other._field.intMap;
    }
    return false;
}

int Value::asInt() const {
    switch (_type) {
        case Type::INTEGER:
            return _field.i;
        case Type::UNSIGNED:
            return static_cast<int>(_field.u);
        case Type::FLOAT:
            // Truncates toward zero: 3.9 gives 3 and -3.9 gives -3. 1e20 gives the largest int.
            return saturatingCast<int>(_field.f);
        case Type::DOUBLE:
            return saturatingCast<int>(_field.d);
        case Type::BOOLEAN:
            return _field.b ? 1 : 0;
        case Type::STRING:
            // Reads a leading decimal number and ignores the rest: "12px" gives 12 and "abc" gives
            // 0. It relies on the NUL that setText writes after the text.
            return static_cast<int>(std::strtol(text(), nullptr, 10));
        default:
            return 0;
    }
}

unsigned Value::asUnsignedInt() const {
    switch (_type) {
        case Type::INTEGER:
            return static_cast<unsigned>(_field.i);
        case Type::UNSIGNED:
            return _field.u;
        case Type::FLOAT:
            // Negative numbers saturate to 0 here, whereas a negative INTEGER above wraps: -1
            // becomes the largest unsigned.
            return saturatingCast<unsigned>(_field.f);
        case Type::DOUBLE:
            return saturatingCast<unsigned>(_field.d);
        case Type::BOOLEAN:
            return _field.b ? 1u : 0u;
        case Type::STRING:
            return static_cast<unsigned>(std::strtoul(text(), nullptr, 10));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    switch (_type) {
        case Type::FLOAT:
            return _field.f;
        case Type::STRING:
            return std::strtof(text(), nullptr);
        default:
            // The remaining kinds go through asDouble, which holds a 32-bit integer exactly, so
            // rounding happens once, in this cast: 16777217 becomes 16777216.
            return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const {
    switch (_type) {
        case Type::INTEGER:
            return _field.i;
        case Type::UNSIGNED:
            return _field.u;
        case Type::FLOAT:
            return _field.f;
        case Type::DOUBLE:
            return _field.d;
        case Type::BOOLEAN:
            return _field.b ? 1.0 : 0.0;
        case Type::STRING:
            return std::strtod(text(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
        case Type::INTEGER:
            return _field.i != 0;
        case Type::UNSIGNED:
            return _field.u != 0;
        case Type::FLOAT:
            return _field.f != 0.f;
        case Type::DOUBLE:
            return _field.d != 0.0;
        case Type::BOOLEAN:
            return _field.b;
        case Type::STRING:
            // The whole text must match, with case: "0.0", "FALSE" and "no" all read as true.
            return !(textIs("0") || textIs("false"));
        default:
            return false;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (_type) {
        case Type::INTEGER:
            return std::to_string(_field.i);
        case Type::UNSIGNED:
            return std::to_string(_field.u);
        case Type::FLOAT:
            // Seven significant digits hide the binary rounding of a float: 0.1f prints as "0.1".
            // Larger numbers switch to an exponent, so 16777216 prints as "1.677722e+07".
            std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(_field.f));
            return buf;
        case Type::DOUBLE:
            // 17 significant digits are enough to read the same double back, at the price of
            // longer text: 0.1 prints as "0.10000000000000001".
            std::snprintf(buf, sizeof buf, "%.17g", _field.d);
            return buf;
        case Type::BOOLEAN:
            return _field.b ? "true" : "false";
        case Type::STRING:
            // Built with an explicit length, so embedded NULs survive.
            return std::string(text(), textLength());
        default:
            return "";
    }
}

// Wrong-type access hands out a shared empty container; the mutable one is emptied on each hand-out so
// a caller that wrote into it cannot leak data into the next caller.
ValueVector& Value::asValueVector() {
    static ValueVector empty;
    if (_type == Type::VECTOR) return *_field.vec;
    // References handed out earlier point to this same object, so they see it emptied too. Check
    // getType before writing, since anything stored here is lost at the next wrong-type call.
    empty.clear();
    return empty;
}

// Needs no clearing, because callers only get const access to the shared list.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return _type == Type::VECTOR ? *_field.vec : empty;
}

// Has its own shared fallback, separate from those of the list and the int-keyed dictionary.
ValueMap& Value::asValueMap() {
    static ValueMap empty;
    if (_type == Type::MAP) return *_field.map;
    empty.clear();
    return empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _type == Type::MAP ? *_field.map : empty;
}

ValueMapIntKey& Value::asIntKeyMap() {
    static ValueMapIntKey empty;
    if (_type == Type::INT_KEY_MAP) return *_field.intMap;
    empty.clear();
    return empty;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    static const ValueMapIntKey empty;
    return _type == Type::INT_KEY_MAP ? *_field.intMap : empty;
}

}  // namespace engine
