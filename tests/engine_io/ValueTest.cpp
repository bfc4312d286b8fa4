// Value: conversions between kinds, deep copies and wrong-type container access.
#include <gtest/gtest.h>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Exercises a variant value through its public getters. A table gives one value per row with the
// result expected from each of four conversions, so a further kind or odd text needs only another
// row. The later tests cover clamping of numbers, deep copies, strings of different lengths,
// assignment from a value's own contents, and containers asked of the wrong kind.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

TEST(Value, ConversionTable) {
    // The getters read text by different rules: for "0x10" asInt() stops at the x and gives 0,
    // while asFloat() reads hexadecimal and gives 16. As a bool, text is false only when it is
    // exactly "0" or "false", so "" and "FALSE" are true. The unsigned 3000000000 wraps to
    // -1294967296 as a 32-bit int.
    const ConversionCase cases[] = {
        {"none", Value(), 0, 0.f, false, ""},
        {"int", Value(42), 42, 42.f, true, "42"},
        {"negative int", Value(-7), -7, -7.f, true, "-7"},
        {"zero int", Value(0), 0, 0.f, false, "0"},
        {"unsigned", Value(3000000000u), static_cast<int>(3000000000u), 3e9f, true, "3000000000"},
        {"float truncates", Value(2.75f), 2, 2.75f, true, "2.75"},
        {"double", Value(-1.5), -1, -1.5f, true, "-1.5"},
        {"true", Value(true), 1, 1.f, true, "true"},
        {"false", Value(false), 0, 0.f, false, "false"},
        {"numeric string", Value("123"), 123, 123.f, true, "123"},
        {"string with tail", Value("12abc"), 12, 12.f, true, "12abc"},
        {"real string", Value("3.5"), 3, 3.5f, true, "3.5"},
        {"non-numeric string", Value("abc"), 0, 0.f, true, "abc"},
        {"empty string reads true", Value(""), 0, 0.f, true, ""},
        {"string 0 is false", Value("0"), 0, 0.f, false, "0"},
        {"string false is false", Value("false"), 0, 0.f, false, "false"},
        {"string FALSE is true", Value("FALSE"), 0, 0.f, true, "FALSE"},
        {"string true", Value("true"), 0, 0.f, true, "true"},
        {"hex-looking string", Value("0x10"), 0, 16.f, true, "0x10"},
        {"vector", Value(ValueVector{Value(1)}), 0, 0.f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, OutOfRangeFloatToIntDoesNotWrap) {
    // A plain cast of a double outside the range of int is undefined in C++, so the conversion has
    // to clamp.
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(Value(-1e30).asInt(), -2147483647 - 1);
    EXPECT_EQ(Value(-5.0).asUnsignedInt(), 0u);
}

TEST(Value, CopiesAreDeepAndEqualityIsStructural) {
    ValueMap inner{{"a", Value(1)}, {"s", Value("x")}};
    Value original(ValueVector{Value(inner), Value(2.5)});
    Value copy = original;
    EXPECT_EQ(copy, original);
    // Writes two levels down, into a map inside the vector; a copy shallow at either level would
    // change the original too.
    copy.asValueVector()[0].asValueMap()["a"] = Value(99);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueVector()[0].asValueMap().at("a").asInt(), 1);

    EXPECT_NE(Value(1), Value(1u));  // same number, different kind
    EXPECT_EQ(Value("x"), Value(std::string("x")));
}

// Short strings are held in the value itself and long ones on the heap: both kinds, and the length
// where one becomes the other, survive copies, moves and assignment over each other.
TEST(Value, StringsOfEveryLengthCopyMoveAndCompare) {
    // Each long text has its own letter, so a mix-up shows in the content as well as in the
    // length. The last one needs its length of 6, or it would end at the null.
    const std::string texts[] = {"",
                                 "7",
                                 std::string(23, 'a'),
                                 std::string(24, 'b'),
                                 std::string(300, 'c') + "12",
                                 std::string("0\0tail", 6)};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t.size());
        Value v(t);
        Value copy = v;
        EXPECT_EQ(copy.asString(), t);
        EXPECT_EQ(copy, v);
        Value moved = std::move(copy);
        // A moved-from Value must be null, which is more than C++ asks of moved-from objects in
        // general.
        EXPECT_TRUE(copy.isNull());
        EXPECT_EQ(moved.asString(), t);
        // Puts each of the six texts over each of the six, 36 pairs with short over long and the
        // reverse, first by copy and then by move from a temporary.
        for (const std::string& other : texts) {
            Value target(other);
            target = v;
            EXPECT_EQ(target.asString(), t);
            target = Value(other);
            EXPECT_EQ(target.asString(), other);
        }
        EXPECT_NE(Value(t), Value(t + "x"));
    }
    EXPECT_TRUE(Value(std::string("0\0tail", 6)).asBool());          // only the whole text "0" reads false
    EXPECT_DOUBLE_EQ(Value(std::string(40, '9')).asDouble(), 1e40);  // a long text converts too
}

TEST(Value, AssignFromOwnElementIsSafe) {
    Value v(ValueVector{Value("keep me"), Value(2)});
    // The source lives inside the vector this assignment replaces; freeing the old contents first
    // would leave nothing valid to copy.
    v = v.asValueVector()[0];
    EXPECT_EQ(v.getType(), Value::Type::STRING);
    EXPECT_EQ(v.asString(), "keep me");

    Value moved(ValueMap{{"k", Value(true)}});
    Value target = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_TRUE(target.asValueMap().at("k").asBool());
}

TEST(Value, WrongTypeContainerAccessGivesEmpty) {
    Value number(5);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());
    // Writing into the shared empty one must not leak into the next caller.
    number.asValueMap()["junk"] = Value(1);
    EXPECT_TRUE(Value("s").asValueMap().empty());
    // Being const, it goes through the const getters, and asking it for a container must leave it
    // null.
    const Value& null = Value::Null;
    EXPECT_TRUE(null.asValueVector().empty());
    EXPECT_TRUE(null.isNull());
}

}  // namespace
