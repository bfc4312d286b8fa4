// Dictionary of Values by name: values contiguous in insertion order beside a list of their keys,
// found by a scan (the engine's dictionaries are small: a map object, a frame of an atlas, the
// settings). A copy shares the key list until either side adds or removes a key, so dictionaries
// copied from one prepared dictionary (the objects of a map) cost one allocation each and keep a
// single list of their keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

/// The part of std::unordered_map's interface the engine uses, iterating in insertion order.
/// An entry is reached as a pair of references (key, value). Like a std::vector (and unlike a node
/// map), adding or removing an entry may move the others: references, pointers and iterators into
/// the dictionary are invalidated by an insertion or an erase.
class ValueMap {
public:
    using key_type = std::string;
    using mapped_type = Value;
    /// What insert and the list constructor take.
    using value_type = std::pair<std::string, Value>;
    using size_type = std::size_t;
    using reference = std::pair<const std::string&, Value&>;
    using const_reference = std::pair<const std::string&, const Value&>;

    template <bool Const>
    class Iterator {
    public:
        using Map = std::conditional_t<Const, const ValueMap, ValueMap>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = ValueMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, ValueMap::const_reference, ValueMap::reference>;
        struct pointer {
            reference entry;
            const reference* operator->() const { return &entry; }
        };

        Iterator() = default;
        Iterator(Map* map, size_type at) : _map(map), _at(at) {}
        /// A const iterator from a mutable one.
        template <bool C = Const, typename = std::enable_if_t<C>>
        Iterator(const Iterator<false>& other) : _map(other._map), _at(other._at) {}

        reference operator*() const { return {_map->_keys->names[_at], _map->_values[_at]}; }
        pointer operator->() const { return {**this}; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) { return {_map, _at++}; }
        Iterator operator+(difference_type n) const { return {_map, _at + static_cast<size_type>(n)}; }
        difference_type operator-(const Iterator& other) const {
            return static_cast<difference_type>(_at) - static_cast<difference_type>(other._at);
        }
        bool operator==(const Iterator& other) const { return _map == other._map && _at == other._at; }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        friend class ValueMap;
        friend class Iterator<!Const>;
        Map* _map = nullptr;
        size_type _at = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ValueMap() = default;
    /// The entries in order; a repeated key keeps its first value.
    ValueMap(std::initializer_list<value_type> entries);

    iterator begin() noexcept { return {this, 0}; }
    iterator end() noexcept { return {this, size()}; }
    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, size()}; }
    size_type size() const noexcept { return _values.size(); }
    bool empty() const noexcept { return _values.empty(); }
    void clear() noexcept;
    void reserve(size_type n);

    iterator find(std::string_view key) { return {this, position(key)}; }
    const_iterator find(std::string_view key) const { return {this, position(key)}; }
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
        if (at < size()) return {{this, at}, false};
        Keys& keys = ownKeys();
        _values.emplace_back(std::forward<Args>(args)...);
        try {
            keys.names.emplace_back(std::forward<K>(key));
        } catch (...) {
            _values.pop_back();
            throw;
        }
        return {{this, at}, true};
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
    struct Keys {
        std::vector<std::string> names;
    };

    /// Where key's entry is, or size() when there is none.
    size_type position(std::string_view key) const;
    /// The key list, made or copied first when it is shared, so that it may change.
    Keys& ownKeys();

    std::vector<Value> _values;
    /// Null while empty; shared with the dictionaries copied from this one until one of them changes it.
    std::shared_ptr<Keys> _keys;
};

}  // namespace engine
