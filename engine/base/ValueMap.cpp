// Dictionary of Values: scan while small, hash index of positions once large.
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
    _entries.reserve(entries.size());
    // insert skips a key already present, which is what makes the first of several repeats win.
    for (const value_type& e : entries) insert(e);
}

void ValueMap::clear() noexcept {
    _entries.clear();
    _slots.clear();
}

// Absence is reported as size(), which find turns into end() and the other callers test for. An
// empty _slots is the sole sign that the scan is in use.
ValueMap::size_type ValueMap::position(std::string_view key) const {
    const size_type n = _entries.size();
    if (_slots.empty()) {
        for (size_type i = 0; i < n; ++i) {
            const std::string& k = _entries[i].first;
            if (k.size() == key.size() && std::memcmp(k.data(), key.data(), key.size()) == 0) return i;
        }
        return n;
    }
    // The table size is a power of two, so masking replaces the modulo and wraps the probe back to
    // slot 0.
    const size_type mask = _slots.size() - 1;
    for (size_type s = hashOf(key) & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = _slots[s];
        if (slot == 0) return n;
        if (_entries[slot - 1].first == key) return slot - 1;
    }
}

// Must run right after an entry is appended, as it indexes only the last one. The 33rd entry
// builds the first table with 256 slots (64 and 128 are below 4 * 33); it serves up to 128
// entries, and the 129th triggers a rebuild to 1024.
void ValueMap::indexLast() {
    const size_type n = _entries.size();
    if (n <= kScanLimit) return;
    // At most half the slots are taken, so probes stay short and always reach a free slot.
    if (_slots.size() < 2 * n) return rebuildIndex();
    const size_type mask = _slots.size() - 1;
    size_type s = hashOf(_entries.back().first) & mask;
    while (_slots[s] != 0) s = (s + 1) & mask;
    _slots[s] = static_cast<std::uint32_t>(n);
}

void ValueMap::rebuildIndex() {
    // Clearing first means a dictionary that has shrunk to kScanLimit entries leaves here with no
    // index and goes back to scanning.
    _slots.clear();
    const size_type n = _entries.size();
    if (n <= kScanLimit) return;
    size_type slots = 64;
    while (slots < 4 * n) slots *= 2;
    _slots.assign(slots, 0);
    const size_type mask = slots - 1;
    for (size_type i = 0; i < n; ++i) {
        size_type s = hashOf(_entries[i].first) & mask;
        while (_slots[s] != 0) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(i + 1);
    }
}

Value& ValueMap::at(std::string_view key) {
    const size_type i = position(key);
    if (i == size()) throw std::out_of_range("ValueMap::at: no such key");
    return _entries[i].second;
}

const Value& ValueMap::at(std::string_view key) const {
    const size_type i = position(key);
    if (i == size()) throw std::out_of_range("ValueMap::at: no such key");
    return _entries[i].second;
}

Value& ValueMap::operator[](std::string_view key) {
    // With no further arguments emplace default-constructs the value, giving the empty Value for a
    // new key.
    return emplace(key).first->second;
}

ValueMap::iterator ValueMap::erase(const_iterator where) {
    // Taken before the erase, which invalidates the iterator passed in.
    const auto offset = where - _entries.cbegin();
    _entries.erase(where);
    // Positions after the erased entry moved down by one: the index is made again.
    if (!_slots.empty()) rebuildIndex();
    return _entries.begin() + offset;
}

ValueMap::size_type ValueMap::erase(std::string_view key) {
    const size_type i = position(key);
    if (i == size()) return 0;
    erase(_entries.cbegin() + static_cast<std::ptrdiff_t>(i));
    return 1;
}

// Equal sizes and unique keys make one direction enough: if each entry here has an equal partner
// in other, other has no room for an extra key.
bool ValueMap::operator==(const ValueMap& other) const {
    if (size() != other.size()) return false;
    for (const value_type& e : _entries) {
        const size_type i = other.position(e.first);
        if (i == other.size() || other._entries[i].second != e.second) return false;
    }
    return true;
}

}  // namespace engine
