// Dictionary of Values: entries found by a scan, key list shared by copies.
#include "engine/base/ValueMap.h"

#include <cstring>
#include <stdexcept>

namespace engine {

// Goes through insert so that repeated keys are dropped: {a:1, a:2} keeps a single entry with 1.
ValueMap::ValueMap(std::initializer_list<value_type> entries) {
    reserve(entries.size());
    for (const value_type& e : entries) insert(e);
}

void ValueMap::clear() noexcept {
    _values.clear();
    // Drops only this dictionary's hold on the key list; copies sharing it keep their keys.
    _keys.reset();
}

void ValueMap::reserve(size_type n) {
    _values.reserve(n);
    ownKeys().names.reserve(n);
}

// Copy on write: call it before any change to the names, or copies sharing the list would change
// their keys while their values stay put.
ValueMap::Keys& ValueMap::ownKeys() {
    if (!_keys)
        _keys = std::make_shared<Keys>();
    else if (_keys.use_count() > 1)
        _keys = std::make_shared<Keys>(*_keys);
    return *_keys;
}

// Linear scan; the index found serves both names and _values, which must stay parallel. An empty
// dictionary may have a null _keys, which the loop then never touches.
ValueMap::size_type ValueMap::position(std::string_view key) const {
    const size_type n = _values.size();
    for (size_type i = 0; i < n; ++i) {
        const std::string& k = _keys->names[i];
        if (k.size() == key.size() && std::memcmp(k.data(), key.data(), key.size()) == 0) return i;
    }
    return n;
}

Value& ValueMap::at(std::string_view key) {
    const size_type i = position(key);
    if (i == size()) throw std::out_of_range("ValueMap::at: no such key");
    return _values[i];
}

const Value& ValueMap::at(std::string_view key) const {
    const size_type i = position(key);
    if (i == size()) throw std::out_of_range("ValueMap::at: no such key");
    return _values[i];
}

Value& ValueMap::operator[](std::string_view key) {
    // Returns the existing or new slot; a later insertion may move it.
    return _values[emplace(key).first._at];
}

ValueMap::iterator ValueMap::erase(const_iterator where) {
    const size_type at = where._at;
    Keys& keys = ownKeys();
    keys.names.erase(keys.names.begin() + static_cast<std::ptrdiff_t>(at));
    _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(at));
    // The later entries have shifted down, so the same index is now the next one: erasing index 1
    // of a, b, c returns c.
    return {this, at};
}

ValueMap::size_type ValueMap::erase(std::string_view key) {
    const size_type i = position(key);
    if (i == size()) return 0;
    erase(const_iterator(this, i));
    return 1;
}

bool ValueMap::operator==(const ValueMap& other) const {
    if (size() != other.size()) return false;
    // A shared key list means the same keys in the same order, so comparing values by position is
    // enough.
    if (_keys == other._keys) return _values == other._values;
    // Keys are unique and the sizes match, so finding each of these keys in other proves that
    // other has no extra ones.
    for (size_type i = 0; i < size(); ++i) {
        const size_type j = other.position(_keys->names[i]);
        if (j == other.size() || other._values[j] != _values[i]) return false;
    }
    return true;
}

}  // namespace engine
