// Base64 decoding: whitespace skipping, invalid input and the output bound.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/io/Base64.h"

namespace {

// Runs base64 text through the decoder and compares the bytes, the result and the truncation flag.
// The helper returns the bytes as a string so that they can be compared with literals; its default
// bound of 1 MB is far above what these inputs decode to.
std::string decode(const std::string& in, size_t maxOut = 1 << 20, bool* ok = nullptr,
                   bool* truncated = nullptr) {
    std::vector<unsigned char> out;
    bool result = engine::base64Decode(in.data(), in.size(), out, maxOut, truncated);
    if (ok) *ok = result;
    return std::string(out.begin(), out.end());
}

TEST(Base64, DecodesWithAndWithoutPaddingAndWhitespace) {
    // Four characters carry 24 bits, or three bytes. TWE carries 18, which gives two bytes even
    // without the closing padding.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"TWE", "Ma"},
        {"  T W\nF u\r\n\t", "Man"},
        {"\n   SGVsbG8s\n   IHdvcmxk\n", "Hello, world"},
        {"+/8=", "\xfb\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        bool ok = false;
        EXPECT_EQ(decode(c.in, 1 << 20, &ok), c.out);
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, RejectsInvalidCharacters) {
    // The dash and underscore belong to the URL variant of the alphabet and are refused; TQ==TQ==
    // fails because data follows the padding.
    for (const char* bad : {"TW!u", "TWFu-", "TQ==TQ==", "TW\x80u", "TWF_"}) {
        SCOPED_TRACE(bad);
        bool ok = true;
        decode(bad, 1 << 20, &ok);
        EXPECT_FALSE(ok);
    }
}

TEST(Base64, StopsAtTheBoundAndSaysSo) {
    // 4 KB of 'A' decodes to 3 KB of zero bytes; only 10 may come out.
    std::string big(4096, 'A');
    bool ok = false, truncated = false;
    std::string out = decode(big, 10, &ok, &truncated);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(out.size(), 10u);

    // Preset to true to show that the decoder clears it when the output fits the bound exactly.
    truncated = true;
    EXPECT_EQ(decode("TWFu", 3, &ok, &truncated), "Man");
    EXPECT_FALSE(truncated);
}

TEST(Base64, LittleEndianTileIdsFromEditorOutput) {
    // Two 32-bit GIDs, 1 and 258, as a map editor writes them.
    std::vector<unsigned char> out;
    const char* text = "\n   AQAAAAIBAAA=\n  ";
    ASSERT_TRUE(engine::base64Decode(text, std::strlen(text), out, 8));
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], 1);
    // 258 is 0x0102, stored low byte first as 2, 1, 0, 0, so 2 + (1 << 8) gives it back.
    EXPECT_EQ(out[4] | (out[5] << 8), 258);
}

}  // namespace
