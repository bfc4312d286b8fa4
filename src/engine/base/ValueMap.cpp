// Dictionary of Values: scan while small, hash index of positions once large, key list shared by copies.
#include "engine/base/ValueMap.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace engine {

namespace {

std::size_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

}  // namespace

ValueMap::ValueMap(std::initializer_list<value_type> entries) {
    reserve(entries.size());
    for (const value_type& e : entries) insert(e);
}

void ValueMap::clear() noexcept {
    _values.clear();
    _keys.reset();
}

void ValueMap::reserve(size_type n) {
    _values.reserve(n);
    ownKeys().names.reserve(n);
}

ValueMap::Keys& ValueMap::ownKeys() {
    if (!_keys)
        _keys = std::make_shared<Keys>();
    else if (_keys.use_count() > 1)
        _keys = std::make_shared<Keys>(*_keys);
    return *_keys;
}

ValueMap::size_type ValueMap::position(std::string_view key) const {
    const size_type n = _values.size();
    if (n == 0) return 0;
    const std::vector<std::string>& names = _keys->names;
    if (_keys->slots.empty()) {
        for (size_type i = 0; i < n; ++i) {
            const std::string& k = names[i];
            if (k.size() == key.size() && std::memcmp(k.data(), key.data(), key.size()) == 0) return i;
        }
        return n;
    }
    const std::vector<std::uint32_t>& slots = _keys->slots;
    const size_type mask = slots.size() - 1;
    for (size_type s = hashOf(key) & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = slots[s];
        if (slot == 0) return n;
        if (names[slot - 1] == key) return slot - 1;
    }
}

void ValueMap::indexLast(Keys& keys) {
    const size_type n = keys.names.size();
    if (n <= kScanLimit) return;
    // At most half the slots are taken, so probes stay short and always reach a free slot.
    if (keys.slots.size() < 2 * n) return rebuildIndex(keys);
    const size_type mask = keys.slots.size() - 1;
    size_type s = hashOf(keys.names.back()) & mask;
    while (keys.slots[s] != 0) s = (s + 1) & mask;
    keys.slots[s] = static_cast<std::uint32_t>(n);
}

void ValueMap::rebuildIndex(Keys& keys) {
    keys.slots.clear();
    const size_type n = keys.names.size();
    if (n <= kScanLimit) return;
    size_type slots = 64;
    while (slots < 4 * n) slots *= 2;
    keys.slots.assign(slots, 0);
    const size_type mask = slots - 1;
    for (size_type i = 0; i < n; ++i) {
        size_type s = hashOf(keys.names[i]) & mask;
        while (keys.slots[s] != 0) s = (s + 1) & mask;
        keys.slots[s] = static_cast<std::uint32_t>(i + 1);
    }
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
    return _values[emplace(key).first._at];
}

ValueMap::iterator ValueMap::erase(const_iterator where) {
    const size_type at = where._at;
    Keys& keys = ownKeys();
    keys.names.erase(keys.names.begin() + static_cast<std::ptrdiff_t>(at));
    _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(at));
    // Positions after the erased entry moved down by one: the index is made again.
    if (!keys.slots.empty()) rebuildIndex(keys);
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
    if (_keys == other._keys) return _values == other._values;
    for (size_type i = 0; i < size(); ++i) {
        const size_type j = other.position(_keys->names[i]);
        if (j == other.size() || other._values[j] != _values[i]) return false;
    }
    return true;
}

}  // namespace engine
