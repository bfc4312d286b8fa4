// Inflate: gzip and zlib streams, damaged input, and the output limit against a bomb-like stream.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/io/Inflate.h"

namespace {

// Packs text with zlib itself and feeds the result, whole or damaged, to the engine's inflate
// function. Its result has three parts that the tests read together: ok for a stream without
// errors so far, exceededLimit for output cut at the caller's limit, and the data. The limit cases
// need a stream that expands enormously, which is written bit by bit with a small writer instead
// of being compressed from a gigabyte of input.
std::vector<unsigned char> compress(const std::string& text, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Room for the largest possible result lets a single deflate call with Z_FINISH reach the end
    // of the stream.
    std::vector<unsigned char> out(deflateBound(&zs, text.size()) + 32);
    // zlib declares the input pointer as non-const by default, but deflate only reads through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string sampleText() {
    std::string s;
    // The numbers cycle through 0 to 36, so the text repeats and packs well. It comes to 15458
    // bytes: 54 cycles of 286 bytes and two more entries of 7.
    for (int i = 0; i < 2000; ++i) s += "tile " + std::to_string(i % 37) + ";";
    return s;
}

std::string asString(const engine::InflateResult& r) {
    return std::string(r.data.begin(), r.data.end());
}

TEST(Inflate, AcceptsGzipAndZlibHeaders) {
    const std::string text = sampleText();
    // A window of 15 bits alone asks zlib for its own header; adding 16 asks for a gzip header
    // instead.
    for (int windowBits : {15, 15 + 16}) {
        SCOPED_TRACE(windowBits);
        auto packed = compress(text, windowBits);
        auto r = engine::inflateData(packed.data(), packed.size(), text.size());
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.exceededLimit);
        EXPECT_EQ(asString(r), text);
    }
}

TEST(Inflate, CorruptOrTruncatedStreamsFail) {
    const std::string text = sampleText();
    auto packed = compress(text, 15);

    // The limit of 1 MiB is far above the 15458 bytes of text, so the failure comes from the
    // missing half and not from the limit.
    auto truncated = engine::inflateData(packed.data(), packed.size() / 2, 1 << 20);
    EXPECT_FALSE(truncated.ok);
    EXPECT_TRUE(truncated.data.empty());

    auto corrupt = packed;
    // The damage starts at index 2 to leave the two-byte zlib header intact, so the error has to
    // be found in the compressed data.
    for (size_t i = 2; i < 40 && i < corrupt.size(); ++i) corrupt[i] ^= 0xA5;
    EXPECT_FALSE(engine::inflateData(corrupt.data(), corrupt.size(), 1 << 20).ok);

    const unsigned char garbage[] = "not compressed at all";
    EXPECT_FALSE(engine::inflateData(garbage, sizeof garbage, 1 << 20).ok);
    EXPECT_FALSE(engine::inflateData(nullptr, 0, 1 << 20).ok);

    // A good stream with its checksum damaged.
    auto badCheck = compress(text, 15 + 16);
    // A gzip stream ends with a four-byte CRC and a four-byte length, so the sixth byte from the
    // end is the third byte of the CRC.
    badCheck[badCheck.size() - 6] ^= 0xFF;
    EXPECT_FALSE(engine::inflateData(badCheck.data(), badCheck.size(), 1 << 20).ok);
}

TEST(Inflate, ExactLimitIsNotExceeded) {
    const std::string text = sampleText();
    auto packed = compress(text, 15);
    auto r = engine::inflateData(packed.data(), packed.size(), text.size());
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.exceededLimit);

    // Being cut at the limit is no error: ok stays true, the flag is set and the first 100 bytes
    // are delivered.
    auto small = engine::inflateData(packed.data(), packed.size(), 100);
    EXPECT_TRUE(small.ok);
    EXPECT_TRUE(small.exceededLimit);
    EXPECT_EQ(asString(small), text.substr(0, 100));
}

TEST(Inflate, ALimitOfNothingStillTellsAnEmptyStreamFromAFullOne) {
    auto full = compress(sampleText(), 15);
    // With a limit of 0 there is never any data, so the flag alone tells whether the stream held
    // something.
    auto none = engine::inflateData(full.data(), full.size(), 0);
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.exceededLimit);
    EXPECT_TRUE(none.data.empty());

    auto empty = compress("", 15 + 16);
    auto nothing = engine::inflateData(empty.data(), empty.size(), 0);
    EXPECT_TRUE(nothing.ok);
    EXPECT_FALSE(nothing.exceededLimit);
}

// Writes deflate bits: header fields LSB first, Huffman codes MSB first.
class BitWriter {
public:
    // Sends the lowest bit first: bits(1, 2) pushes 1, then 0.
    void bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i) push((value >> i) & 1);
    }
    // Sends the highest bit first: code(0x30, 8) pushes 0, 0, 1, 1, 0, 0, 0, 0.
    void code(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) push((value >> i) & 1);
    }
    std::vector<unsigned char> bytes;

private:
    // Fills each byte from its lowest bit upwards and starts a new byte when the last one is full.
    void push(unsigned bit) {
        if (_used == 0) bytes.push_back(0);
        bytes.back() |= static_cast<unsigned char>(bit << _used);
        _used = (_used + 1) % 8;
    }
    // Position of the next bit in the last byte, 0 to 7; 0 means that a new byte must be added
    // first.
    int _used = 0;
};

// A zlib stream of a few MB claiming about 1 GB of zeros: one literal, then 258-byte matches.
std::vector<unsigned char> bombStream() {
    BitWriter w;
    // The zlib header is two whole bytes, so it can be assigned directly while the bit position is
    // still 0.
    w.bytes = {0x78, 0x01};
    w.bits(1, 1);         // final block
    w.bits(1, 2);         // fixed Huffman codes
    w.code(0x30 + 0, 8);  // literal 0
    // Each round adds 13 bits and stands for 258 bytes: 6.5 million bytes of input claim about
    // 1.03 billion of output.
    for (int i = 0; i < 4000000; ++i) {
        w.code(0xC0 + 5, 8);  // length symbol 285 = 258 bytes
        w.code(0, 5);         // distance 1
    }
    w.code(0, 7);  // end of block (checksum left out: the reader must stop long before)
    return w.bytes;
}

TEST(Inflate, BombLikeStreamStopsAtTheLimit) {
    auto bomb = bombStream();
    ASSERT_LT(bomb.size(), 8u << 20);
    // 4 MiB is reached during match 16257 of the 4 million, so nearly all of the stream is left
    // unread.
    const size_t limit = 4u << 20;
    auto r = engine::inflateData(bomb.data(), bomb.size(), limit);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.exceededLimit);
    ASSERT_EQ(r.data.size(), limit);
    EXPECT_EQ(r.data[limit - 1], 0);
}

}  // namespace
