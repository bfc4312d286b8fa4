// Dictionary of Values by name: entries contiguous in insertion order, found by a scan while the
// dictionary is small (most are: a map object, a frame of an atlas) and through a hash index of
// entry positions once it is large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

/// The part of std::unordered_map's interface the engine uses, iterating in insertion order.
/// Like a std::vector (and unlike a node map), adding an entry may move the others: references,
/// pointers and iterators into the dictionary are invalidated by an insertion or an erase.
/// Keys must not be changed through an iterator.
class ValueMap {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<std::string, Value>;
    using size_type = std::size_t;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    /// Entries up to which lookups scan instead of hashing.
    static constexpr size_type kScanLimit = 32;

    ValueMap() = default;
    /// The entries in order; a repeated key keeps its first value.
    ValueMap(std::initializer_list<value_type> entries);

    iterator begin() noexcept { return _entries.begin(); }
    iterator end() noexcept { return _entries.end(); }
    const_iterator begin() const noexcept { return _entries.begin(); }
    const_iterator end() const noexcept { return _entries.end(); }
    size_type size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }
    void clear() noexcept;
    void reserve(size_type n) { _entries.reserve(n); }

    iterator find(std::string_view key) { return _entries.begin() + position(key); }
    const_iterator find(std::string_view key) const { return _entries.begin() + position(key); }
    size_type count(std::string_view key) const { return position(key) < size() ? 1 : 0; }
    /// The value of key; throws std::out_of_range when there is none.
    Value& at(std::string_view key);
    const Value& at(std::string_view key) const;
    /// The value of key, added as the empty value when there is none.
    Value& operator[](std::string_view key);

    /// Adds key with a value made from args unless key is there already (then nothing is made).
    template <typename K, typename... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const size_type at = position(std::string_view(key));
        if (at < size()) return {_entries.begin() + at, false};
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        indexLast();
        return {_entries.end() - 1, true};
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert(value_type&& entry) {
        return emplace(std::move(entry.first), std::move(entry.second));
    }
    /// Removes the entry (the later ones keep their order); the iterator after it.
    iterator erase(const_iterator where);
    /// Removes key's entry; how many were removed (0 or 1).
    size_type erase(std::string_view key);

    /// Same keys with equal values, in any order.
    bool operator==(const ValueMap& other) const;
    bool operator!=(const ValueMap& other) const { return !(*this == other); }

private:
    /// Where key's entry is, or size() when there is none.
    size_type position(std::string_view key) const;
    /// Adds the newest entry to the index (making the index when the dictionary outgrows a scan).
    void indexLast();
    void rebuildIndex();

    std::vector<value_type> _entries;
    /// Open-addressing table of entry positions + 1 (0 is a free slot); empty while scanning.
    std::vector<std::uint32_t> _slots;
};

}  // namespace engine
