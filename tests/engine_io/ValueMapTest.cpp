// ValueMap: insertion order, lookups and removal, scanned while small and indexed once large.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/ValueMap.h"

using engine::Value;
using engine::ValueMap;

namespace {

std::vector<std::string> keysOf(const ValueMap& m) {
    std::vector<std::string> keys;
    for (const auto& e : m) keys.push_back(e.first);
    return keys;
}

// The list gives "b" twice. The first value, 1, and the first position must win, so the later
// Value(3) is dropped without error.
TEST(ValueMap, KeepsInsertionOrderAndFirstValueOfARepeatedKey) {
    ValueMap m{{"b", Value(1)}, {"a", Value(2)}, {"b", Value(3)}};
    m["c"] = Value(4);
    EXPECT_FALSE(m.emplace("a", 9).second);  // an existing key keeps its value
    EXPECT_TRUE(m.insert({"d", Value("x")}).second);
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(m.at("b").asInt(), 1);
    EXPECT_EQ(m.at("a").asInt(), 2);
    EXPECT_EQ(m.count("c"), 1u);
    EXPECT_EQ(m.count("z"), 0u);
    EXPECT_EQ(m.find("z"), m.end());
    EXPECT_EQ(m.find(std::string("d"))->second.asString(), "x");
    EXPECT_THROW(m.at("z"), std::out_of_range);
    // Looking up "z" with find, count and at above added nothing; this read through operator[]
    // does, which brings the size to 5: b, a, c, d, z.
    EXPECT_TRUE(m["z"].isNull());  // operator[] adds the empty value
    EXPECT_EQ(m.size(), 5u);

    EXPECT_EQ(m.erase("a"), 1u);
    EXPECT_EQ(m.erase("a"), 0u);
    // Erasing "a" from the middle must close the gap without reordering the other keys, and the
    // second erase must change nothing.
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"b", "c", "d", "z"}));
    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.find("b"), m.end());
}

TEST(ValueMap, KeysDifferingOnlyInLengthOrAfterANulAreDistinct) {
    ValueMap m;
    m["ab"] = Value(1);
    m["a"] = Value(2);
    // The explicit length 3 is needed: built from the bare literal, the string would end at the
    // NUL and equal "a", overwriting the entry above.
    m[std::string("a\0b", 3)] = Value(3);
    EXPECT_EQ(m.size(), 3u);
    EXPECT_EQ(m.at("a").asInt(), 2);
    EXPECT_EQ(m.at(std::string("a\0b", 3)).asInt(), 3);
}

// Past the scan limit lookups go through the index; it must follow insertions, removals, copies.
TEST(ValueMap, LargeDictionaryFindsEveryKeyThroughGrowthRemovalAndCopies) {
    ValueMap m;
    const int n = 1000;
    for (int i = 0; i < n; ++i) m["key" + std::to_string(i)] = Value(i);
    for (int i = 0; i < n; ++i) ASSERT_EQ(m.at("key" + std::to_string(i)).asInt(), i);
    // "key1000" is one past the last key and extends the stored "key100", so a match on a prefix
    // would show up here.
    EXPECT_EQ(m.find("key1000"), m.end());
    EXPECT_EQ(m.begin()->first, "key0");

    // Removing the even numbers takes out the first entry too and leaves gaps all through the map,
    // so 500 keys remain, starting with key1.
    for (int i = 0; i < n; i += 2) ASSERT_EQ(m.erase("key" + std::to_string(i)), 1u);
    EXPECT_EQ(m.size(), static_cast<std::size_t>(n / 2));
    EXPECT_EQ(m.begin()->first, "key1");
    // The copy is taken after the removals, so it must find the 500 odd keys and miss the 500
    // erased ones.
    const ValueMap copy = m;
    for (int i = 0; i < n; ++i) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_EQ(copy.count(key), i % 2 ? 1u : 0u) << key;
        if (i % 2) {
            ASSERT_EQ(copy.at(key).asInt(), i);
        }
    }

    // Down to three entries: still complete, still in order.
    while (m.size() > 3) m.erase(m.begin());
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"key995", "key997", "key999"}));
    EXPECT_EQ(m.at("key997").asInt(), 997);
    EXPECT_EQ(m.count("key1"), 0u);
}

// Copies share their list of keys until one adds or removes a key: each must still see only its own.
TEST(ValueMap, CopiesStayIndependentWhenEitherChanges) {
    const ValueMap prepared{{"name", Value("")}, {"x", Value(0.f)}};
    ValueMap a = prepared, b = prepared;
    // Writing through an iterator changes a value but no key, so it must stay private to this copy
    // even while the list of keys is still shared.
    a.begin()->second = Value("rock");
    b["points"] = Value(3);
    a.erase("x");
    EXPECT_EQ(keysOf(prepared), (std::vector<std::string>{"name", "x"}));
    EXPECT_EQ(keysOf(a), (std::vector<std::string>{"name"}));
    EXPECT_EQ(keysOf(b), (std::vector<std::string>{"name", "x", "points"}));
    EXPECT_EQ(prepared.at("name").asString(), "");
    EXPECT_EQ(a.at("name").asString(), "rock");
    EXPECT_EQ(b.count("points"), 1u);
    EXPECT_EQ(prepared.count("points"), 0u);

    ValueMap c = prepared;
    EXPECT_EQ(c, prepared);
    // The same kind of write, this time reached through find: c must stop being equal while
    // prepared keeps 0.
    c.find("x")->second = Value(1.f);
    EXPECT_NE(c, prepared);
    ValueMap moved = std::move(c);
    EXPECT_EQ(moved.at("x").asFloat(), 1.f);
    EXPECT_EQ(prepared.at("x").asFloat(), 0.f);
}

TEST(ValueMap, EqualityIgnoresOrderButNotValuesOrKeys) {
    ValueMap small{{"x", Value(1)}, {"y", Value("s")}};
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(small, (ValueMap{{"y", Value("s")}, {"x", Value(1)}}));
    EXPECT_NE(small, (ValueMap{{"x", Value(1)}, {"y", Value("t")}}));
    EXPECT_NE(small, (ValueMap{{"x", Value(1)}, {"z", Value("s")}}));
    // All entries of the right side occur in small, so only a comparison that also minds the sizes
    // tells them apart.
    EXPECT_NE(small, (ValueMap{{"x", Value(1)}}));

    ValueMap forward, backward;
    for (int i = 0; i < 100; ++i) forward[std::to_string(i)] = Value(i);
    for (int i = 99; i >= 0; --i) backward[std::to_string(i)] = Value(i);
    EXPECT_EQ(forward, backward);
    // "50" already exists, so this replaces its value and both maps keep the same 100 keys; one
    // differing value must be enough.
    backward["50"] = Value(-1);
    EXPECT_NE(forward, backward);
}

}  // namespace
