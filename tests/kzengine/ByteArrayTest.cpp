// KZByteArray and KZMemory: growth, byte order, indexes, buffer-to-buffer copies and bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "KZEngine/KZByteArray.h"
#include "KZEngine/KZMemory.h"

namespace {

// Pins down KZByteArray through its public calls: sequential writes and reads move a writer and a
// reader index, while absolute gets and sets take a position and leave both alone. blockBytes
// looks at the raw block from its start, whatever the reader index, and writeRaw puts in exact
// bytes, so the layout is checked apart from the typed calls. The Bounds tests use lengths and
// positions that do not fit and expect zeros, dropped writes, clamped indexes or growth. The
// resizing of KZMemory comes last.
std::vector<unsigned char> blockBytes(KZByteArray& a, unsigned from, unsigned n) {
    const auto* p = reinterpret_cast<const unsigned char*>(a.getBuffer());
    return std::vector<unsigned char>(p + from, p + from + n);
}

void writeRaw(KZByteArray& a, std::initializer_list<unsigned char> bytes) {
    std::vector<char> raw(bytes.begin(), bytes.end());
    a.writeBytes(raw.data(), static_cast<unsigned>(raw.size()));
}

TEST(KZByteArray, NewArrayHas256WriteableBytes) {
    KZByteArray a;
    EXPECT_EQ(a.getCapacity(), 256u);
    EXPECT_EQ(a.readableBytes(), 0u);
    EXPECT_EQ(a.writeableBytes(), 256u);
    EXPECT_EQ(a.getOrder(), KZ_BIG_ENDIAN);
    EXPECT_FALSE(a.isReadabled());
    EXPECT_TRUE(a.isWriteable(256));
    // This speaks of the present block only. A longer write still succeeds by growing it, as the
    // next test shows.
    EXPECT_FALSE(a.isWriteable(257));
}

TEST(KZByteArray, GrowsByRequestPlus256AndKeepsContents) {
    KZByteArray a;
    a.writeInt(0x0A0B0C0D);
    std::vector<char> big(300, 'x');
    a.writeBytes(big.data(), 300);
    // The int and the 300 bytes need 304, more than the block holds, so it grows by the 300
    // requested plus 256 spare, to 812.
    EXPECT_EQ(a.getCapacity(), 256u + 300u + 256u);
    EXPECT_EQ(a.readInt(), 0x0A0B0C0D);
    EXPECT_EQ(a.readableBytes(), 300u);
}

struct OrderCase {
    const char* name;
    _enByteOrder order;
    // How 0x01020304 must lie in the block under this order.
    std::vector<unsigned char> intBytes;
};

class ByteOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ByteOrder, StoresAndReadsBackEveryWidth) {
    KZByteArray a;
    a.setOrder(GetParam().order);
    a.writeInt(0x01020304);
    EXPECT_EQ(blockBytes(a, 0, 4), GetParam().intBytes);
    a.writeShort(-2);
    // 65534 has the same two bytes as the -2 before it, so only the type used for reading tells
    // them apart.
    a.writeUnsignedShort(65534);
    a.writeFloat(1.5f);
    a.writeDouble(-0.125);
    a.writeUnsignedInt(0xFFFFFFFFu);
    a.writeChar(-5);
    a.writeBoolean(true);
    // No types are stored with the data, so the reads must repeat the order of the writes.
    EXPECT_EQ(a.readInt(), 0x01020304);
    EXPECT_EQ(a.readShort(), -2);
    EXPECT_EQ(a.readUnsignedShort(), 65534);
    EXPECT_EQ(a.readFloat(), 1.5f);
    EXPECT_EQ(a.readDouble(), -0.125);
    EXPECT_EQ(a.readUnsignedInt(), 0xFFFFFFFFu);
    EXPECT_EQ(a.readChar(), -5);
    EXPECT_TRUE(a.readBoolean());
    EXPECT_FALSE(a.isReadabled());
    // Absolute access agrees with the sequential form.
    EXPECT_EQ(a.getInt(0), 0x01020304);
    // The offsets follow from the widths written: int 0 to 3, the two shorts 4 to 7, float 8 to
    // 11, double 12 to 19.
    EXPECT_EQ(a.getShort(4), -2);
    EXPECT_EQ(a.getFloat(8), 1.5f);
    EXPECT_EQ(a.getDouble(12), -0.125);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ByteOrder,
    ::testing::Values(OrderCase{"big", KZ_BIG_ENDIAN, {1, 2, 3, 4}},
                      OrderCase{"little", KZ_LITTLE_ENDIAN, {4, 3, 2, 1}},
                      OrderCase{"otherNonZeroIsLittle", static_cast<_enByteOrder>(7), {4, 3, 2, 1}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(KZByteArray, ShortOfFfFeIsMinusTwoSignedAnd65534Unsigned) {
    KZByteArray a;
    writeRaw(a, {0xFF, 0xFE, 0xFF, 0xFE});
    EXPECT_EQ(a.readShort(), -2);
    EXPECT_EQ(a.readUnsignedShort(), 65534);
    EXPECT_EQ(a.getBoolean(0), 0xFF);  // the raw byte
}

TEST(KZByteArray, FloatIsIeeeSingle) {
    KZByteArray a;
    a.writeFloat(1.0f);
    // 1.0f has sign 0, stored exponent 127 and fraction 0, which makes 0x3F800000, laid out in the
    // default big-endian order.
    EXPECT_EQ(blockBytes(a, 0, 4), (std::vector<unsigned char>{0x3F, 0x80, 0x00, 0x00}));
}

TEST(KZByteArray, ReadBytesWithZeroCountTakesEverything) {
    KZByteArray a;
    writeRaw(a, {1, 2, 3, 4, 5});
    a.readUnsignedChar();
    char out[8] = {};
    // One of the five bytes is already read, so a count of 0 takes the remaining four.
    a.readBytes(out, 0);
    EXPECT_EQ(std::string(out, 4), std::string("\x02\x03\x04\x05", 4));
    EXPECT_EQ(a.readableBytes(), 0u);
}

TEST(KZByteArray, WriteUtfStoresLengthWithTerminator) {
    KZByteArray a;
    a.writeUTF("ab");
    // The four-byte length is 3 because it includes the terminator, so "ab" takes 7 bytes in all.
    // readUTF returns the same 3.
    EXPECT_EQ(blockBytes(a, 0, 7), (std::vector<unsigned char>{0, 0, 0, 3, 0x61, 0x62, 0}));
    char out[16];
    EXPECT_EQ(a.readUTF(out, sizeof out), 3u);
    EXPECT_STREQ(out, "ab");
    EXPECT_FALSE(a.isReadabled());
}

TEST(KZByteArray, DiscardReadBytesMovesUnreadToStart) {
    KZByteArray a;
    writeRaw(a, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    a.readInt();
    // Four of the ten bytes are read, so the other six move to the front and the writer index
    // drops from 10 to 6.
    a.discardReadBytes();
    EXPECT_EQ(a.getReaderIndex(), 0u);
    EXPECT_EQ(a.getWriterIndex(), 6u);
    EXPECT_EQ(blockBytes(a, 0, 6), (std::vector<unsigned char>{4, 5, 6, 7, 8, 9}));
}

TEST(KZByteArray, ShrinkingCapacityTruncatesAndClampsIndexes) {
    KZByteArray a;
    writeRaw(a, {1, 2, 3, 4, 5, 6, 7, 8});
    a.setReaderIndex(7);
    // Both indexes lie beyond the new end, the reader at 7 and the writer at 8, so both are pulled
    // back to 5.
    a.setCapacity(5);
    EXPECT_EQ(a.getCapacity(), 5u);
    EXPECT_EQ(a.getWriterIndex(), 5u);
    EXPECT_EQ(a.getReaderIndex(), 5u);
    EXPECT_EQ(blockBytes(a, 0, 5), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    a.setCapacity(9);  // growing keeps the contents
    EXPECT_EQ(blockBytes(a, 0, 5), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    a.clear();
    EXPECT_EQ(a.getReaderIndex(), 0u);
    EXPECT_EQ(a.getWriterIndex(), 0u);
    // clear resets the indexes but leaves the bytes in the block.
    EXPECT_EQ(a.getUnsignedChar(0), 1);
}

TEST(KZByteArray, ReadIntoAnotherArrayGrowsItByTheShortfall) {
    KZByteArray src, dst;
    std::vector<char> payload(10);
    for (int i = 0; i < 10; ++i) payload[i] = static_cast<char>('a' + i);
    src.writeBytes(payload.data(), 10);
    dst.setWriterIndex(250);  // six writeable bytes left
    src.readBytes(&dst, 10);
    // Ten bytes into six free ones leaves four missing, and the block grows by just those to 260,
    // without the 256 spare that writeBytes adds.
    EXPECT_EQ(dst.getCapacity(), 256u + 10u - 6u);
    EXPECT_EQ(dst.getWriterIndex(), 260u);
    EXPECT_EQ(src.readableBytes(), 0u);
    EXPECT_EQ(std::string(dst.getBuffer() + 250, 10), "abcdefghij");
    src.readBytes(static_cast<KZIByteBuffer*>(nullptr), 0);  // ignored
}

TEST(KZByteArray, WriteFromAnotherArrayTakesItsReadableBytes) {
    KZByteArray src, dst;
    src.writeUTF("hello");
    dst.writeChar('>');
    // A count of 0 takes everything readable in src: the 4 length bytes and the 6 of "hello" with
    // its terminator. They land after the '>'.
    dst.writeBytes(&src, 0);
    EXPECT_EQ(dst.readChar(), '>');
    char out[8];
    dst.readUTF(out, sizeof out);
    EXPECT_STREQ(out, "hello");
    EXPECT_FALSE(src.isReadabled());
}

TEST(KZByteArray, AbsoluteCopiesBetweenArraysLeaveIndexesAlone) {
    KZByteArray a, b;
    writeRaw(a, {9, 8, 7, 6});
    b.writeInt(0);
    // Arguments are the position in a, the target, the count and the position in the target, so
    // bytes 1 and 2 of a go to 100 and 101 of b.
    a.getBytes(1, &b, 2, 100);
    EXPECT_EQ(blockBytes(b, 100, 2), (std::vector<unsigned char>{8, 7}));
    b.setUnsignedChar(50, 42);
    a.setBytes(0, &b, 1, 50);
    EXPECT_EQ(a.getUnsignedChar(0), 42);
    EXPECT_EQ(b.getWriterIndex(), 4u);
    EXPECT_EQ(b.getReaderIndex(), 0u);
    a.getBytes(0, static_cast<KZIByteBuffer*>(nullptr), 1, 0);
    a.setBytes(0, static_cast<KZIByteBuffer*>(nullptr), 1, 0);
    EXPECT_EQ(a.getUnsignedChar(0), 42);
    char out[4] = {};
    a.getBytes(1, out, 3, 1);
    EXPECT_EQ(std::string(out + 1, 3), std::string("\x08\x07\x06", 3));
    const char in[] = "xyz";
    // The last argument skips the 'x', so 'y' and 'z' go to positions 2 and 3.
    a.setBytes(2, in, 2, 1);
    EXPECT_EQ(a.getChar(2), 'y');
    EXPECT_EQ(a.getChar(3), 'z');
}

// --- reads and writes that would leave the block ---

TEST(KZByteArrayBounds, ShortSequentialReadsGiveZeroAndStayPut) {
    KZByteArray a;
    writeRaw(a, {0x11, 0x22, 0x33});
    // Three bytes are too few for an int. The read gives 0 and leaves the reader index, so a
    // narrower read can still use them.
    EXPECT_EQ(a.readInt(), 0);
    EXPECT_EQ(a.readDouble(), 0.0);
    EXPECT_EQ(a.getReaderIndex(), 0u);
    char out[8];
    std::memset(out, 'q', sizeof out);
    a.readBytes(out, 8);
    // A request that is too long fills the destination with zeros instead of copying the three
    // bytes there are.
    EXPECT_EQ(std::string(out, 8), std::string(8, '\0'));
    EXPECT_EQ(a.getReaderIndex(), 0u);
    EXPECT_EQ(a.readShort(), 0x1122);  // what is there is still read
    EXPECT_EQ(a.readShort(), 0);
    EXPECT_EQ(a.readUnsignedChar(), 0x33);
    EXPECT_EQ(a.readUnsignedChar(), 0);
    EXPECT_FALSE(a.readBoolean());
}

TEST(KZByteArrayBounds, IndexSettersClampToTheBlock) {
    KZByteArray a;
    a.setReaderIndex(100000);
    a.setWriterIndex(0xFFFFFFF0u);
    EXPECT_EQ(a.getReaderIndex(), 256u);
    EXPECT_EQ(a.getWriterIndex(), 256u);
    EXPECT_EQ(a.readInt(), 0);
    // The writer index was clamped to 256, the very end, so these four bytes make the block grow
    // to 516.
    a.writeInt(7);  // grows to hold it instead of writing past the block
    EXPECT_EQ(a.getCapacity(), 256u + 4u + 256u);
    EXPECT_EQ(a.getInt(256), 7);
}

struct AbsoluteCase {
    const char* name;
    unsigned pos;
};

// Lets the test framework print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const AbsoluteCase& c) {
    return os << c.name;
}

class AbsoluteOutside : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsoluteOutside, ReadsZeroAndDropsWrites) {
    KZByteArray a;
    a.setCapacity(8);
    for (unsigned i = 0; i < 8; ++i) a.setUnsignedChar(i, 0xAB);
    const unsigned pos = GetParam().pos;
    EXPECT_EQ(a.getInt(pos), 0);
    EXPECT_EQ(a.getDouble(pos), 0.0);
    // One further on, because at position 6 a two-byte value would fit exactly into the block of
    // 8.
    EXPECT_EQ(a.getShort(pos + 1), 0);
    a.setInt(pos, 0x01020304);
    a.setDouble(pos, 1.0);
    char out[8];
    std::memset(out, 'q', sizeof out);
    a.getBytes(pos, out, 8, 0);
    EXPECT_EQ(std::string(out, 8), std::string(8, '\0'));
    a.setBytes(pos, "12345678", 8, 0);
    KZByteArray other;
    a.getBytes(pos, &other, 8, 0);
    // Here the target range is valid and the source offset is not: 0xFFFFFFFC + 8 wraps to 4, so a
    // plain 32-bit sum would seem to fit.
    a.setBytes(0, &other, 8, 0xFFFFFFFCu);
    // Every byte must be unchanged. For position 6 this means that a write is dropped whole,
    // without storing the two bytes that would fit.
    EXPECT_EQ(std::string(a.getBuffer(), 8), std::string(8, '\xAB'));
}

INSTANTIATE_TEST_SUITE_P(Positions, AbsoluteOutside,
                         ::testing::Values(AbsoluteCase{"straddlingTheEnd", 6}, AbsoluteCase{"atTheEnd", 8},
                                           AbsoluteCase{"farBeyond", 1000000},
                                           AbsoluteCase{"wrappingWhenWidthIsAdded", 0xFFFFFFFEu}),
                         [](const ::testing::TestParamInfo<AbsoluteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KZByteArrayBounds, ReadUtfStopsAtTheDestinationCapacity) {
    KZByteArray a;
    a.writeUTF("abcdefgh");
    a.writeChar('!');
    char out[4];
    // The result is the size of out: three characters and the terminator.
    EXPECT_EQ(a.readUTF(out, sizeof out), 4u);
    EXPECT_STREQ(out, "abc");      // cut short and terminated
    EXPECT_EQ(a.readChar(), '!');  // the rest of the text was still consumed
}

TEST(KZByteArrayBounds, ReadUtfTrustsNoLengthBeyondTheReadableBytes) {
    KZByteArray a;
    // A length prefix that claims far more than the two bytes written after it.
    a.writeUnsignedInt(1000000);
    writeRaw(a, {'x', 'y'});
    char out[64];
    std::memset(out, 'q', sizeof out);
    // The length is cut to the two readable bytes. They carry no terminator, so readUTF adds one
    // at out[2].
    EXPECT_EQ(a.readUTF(out, sizeof out), 2u);
    EXPECT_STREQ(out, "xy");
    EXPECT_EQ(a.readableBytes(), 0u);
    EXPECT_EQ(out[3], 'q');  // nothing written beyond the text and its terminator

    KZByteArray lengthOnly;
    writeRaw(lengthOnly, {0, 0});
    // Two bytes cannot hold the four-byte length, so the result is empty text and the reader index
    // stays at 0.
    EXPECT_EQ(lengthOnly.readUTF(out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(lengthOnly.getReaderIndex(), 0u);
}

TEST(KZMemory, ResizesKeepingOrDroppingContents) {
    KZMemory m(4);
    m.copy("wxyz-too-long", 13);  // only the block's four bytes are written
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m.buffer), 4), "wxyz");
    // The argument is added to the present length: 4 + 4 gives 8.
    m.enlarge(4);
    EXPECT_EQ(m.len, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m.buffer), 4), "wxyz");
    // With true the contents survive as far as the new length allows. With false they need not, so
    // only the length and the pointer are checked below.
    m.realloc(2, true);
    EXPECT_EQ(m.len, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m.buffer), 2), "wx");
    m.realloc(16, false);
    EXPECT_EQ(m.len, 16u);
    EXPECT_NE(m.buffer, nullptr);
}

}  // namespace
