// KZString: formatting of any length, hashing, searching, replacing and splitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KZEngine/KZString.h"

namespace {

// Checks KZString through its results as std::string, which this helper provides for lists of
// pieces. Formatting and joining are tried with short and long texts, searching and replacing with
// empty patterns, and splitting with separators at either end. The tests share no state, and most
// are small tables of input and expected output.
std::vector<std::string> texts(const std::vector<KZString>& pieces) {
    std::vector<std::string> out;
    for (const KZString& p : pieces) out.push_back(p.str());
    return out;
}

TEST(KZString, WithFormatKeepsTextsOfAnyLength) {
    EXPECT_EQ(KZString::withFormat("%d-%s", 42, "x").str(), "42-x");
    const std::string fits(51, 'a');
    EXPECT_EQ(KZString::withFormat("%s", fits.c_str()).str(), fits);
    const std::string longer(52, 'b');
    EXPECT_EQ(KZString::withFormat("%s", longer.c_str()).str(), longer);
    const std::string huge(5000, 'c');
    EXPECT_EQ(KZString::withFormat("<%s|%d>", huge.c_str(), 7).str(), "<" + huge + "|7>");
}

TEST(KZString, ConcatJoinsLongTextsWhole) {
    const KZString a(std::string(40, 'x')), b(std::string(40, 'y'));
    EXPECT_EQ(a.concat(b).str(), std::string(40, 'x') + std::string(40, 'y'));
    // Formatting the joined text would turn the operand %s into a conversion with no argument.
    EXPECT_EQ(KZString("100%").concat(KZString("%s")).str(), "100%%s");  // operands are not formats
    EXPECT_EQ(KZString("ab").length(), 2u);
}

// Starts at 5381 and takes hash * 33 + byte: "abc" gives 177670, 5863208 and then 193485963.
TEST(KZString, HashIsDjb2OverSignedBytes) {
    EXPECT_EQ(KZString("abc").hash(), 193485963u);
    EXPECT_EQ(KZString("").hash(), 5381u);
    // 0x80 as a signed byte is -128.
    EXPECT_EQ(KZString("\x80").hash(), 5381u * 33u - 128u);
}

struct FloatCase {
    const char* text;
    float expected;
};

// Leading blanks are skipped and parsing ends at the first character that does not fit, so "
// -2e2xyz" is -200; a text with no number gives 0.
TEST(KZString, ToFloatFollowsStrtod) {
    const FloatCase cases[] = {
        {"3.25", 3.25f}, {"  -2e2xyz", -200.f}, {"abc", 0.f}, {"", 0.f}, {"0x10", 16.f}};
    for (const FloatCase& c : cases) EXPECT_EQ(KZString(c.text).toFloat(), c.expected) << c.text;
}

// Here startsWith is true only for a pattern of exactly one character, so "he" fails on "hello",
// while contains accepts the empty pattern.
TEST(KZString, ContainsAndTheOneCharacterStartsWith) {
    const KZString hello("hello");
    EXPECT_TRUE(hello.contains(KZString("ell")));
    EXPECT_TRUE(hello.contains(KZString("")));
    EXPECT_FALSE(hello.contains(KZString("hex")));
    EXPECT_TRUE(hello.startsWith(KZString("h")));
    EXPECT_FALSE(hello.startsWith(KZString("he")));
    EXPECT_FALSE(hello.startsWith(KZString("")));
    EXPECT_FALSE(KZString("").startsWith(KZString("")));
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

// Matches are taken from the left without overlap: "aaaa" holds two of "aa", not three.
TEST(KZString, ReplaceNeverSearchesInsertedText) {
    const ReplaceCase cases[] = {
        {"aXbX", "X", "XX", "aXXbXX"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "b", "", "ac"},
        {"abc", "", "z", "abc"},  // an empty pattern would otherwise never end
        {"", "a", "b", ""},
    };
    for (const ReplaceCase& c : cases) {
        const KZString original(c.text);
        EXPECT_EQ(original.replace(KZString(c.from), KZString(c.to)).str(), c.expected) << c.text;
        EXPECT_EQ(original.str(), c.text);
    }
}

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

// A separator ends a piece and does not open another, so "a,b," has two pieces, "," one empty
// piece and "" none.
TEST(KZString, SplitUsesLineReadingSemantics) {
    const SplitCase cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {",", {""}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(texts(KZString(c.text).split(',')), c.pieces) << c.text;
    EXPECT_EQ(texts(KZString("one\ntwo\n").lines()), (std::vector<std::string>{"one", "two"}));
}

TEST(KZString, ComparesByteWise) {
    EXPECT_TRUE(KZString("abc") == KZString(std::string("abc")));
    EXPECT_TRUE(KZString("abc") != KZString("abd"));
    EXPECT_TRUE(KZString("B") < KZString("a"));
    // Bytes compare as unsigned here, unlike in the hash; as signed ones 127 would come after
    // -128.
    EXPECT_TRUE(KZString("\x7f") < KZString("\x80"));
    KZString copy = KZString("deep");
    EXPECT_EQ(copy.charAt(3), 'p');
    EXPECT_EQ(KZString(static_cast<const char*>(nullptr)).length(), 0u);
}

}  // namespace
