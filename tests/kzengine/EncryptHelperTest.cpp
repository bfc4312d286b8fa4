// KZEncryptHelper: the repeating-key XOR and its round trip through the writable directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KZEngine/KZByteArray.h"
#include "KZEngine/KZEncryptHelper.h"
#include "KZEngine/KZString.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the XOR helper in memory and through files, on small arrays built by arrayOf and read
// back by readable. The file tests use the WritableDir fixture, which points FileUtils at a
// temporary folder, so a bare name such as save.bin lands there and dir.file gives its full path.
// Encoding changes the caller's own array, so the tests compare its contents before and after.
std::unique_ptr<KZByteArray> arrayOf(const std::string& bytes) {
    auto a = std::make_unique<KZByteArray>();
    a->writeBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
    return a;
}

std::string readable(KZByteArray& a) {
    // Pointer and length are both given, so zero bytes in the data are kept.
    return std::string(a.getBuffer() + a.getReaderIndex(), a.readableBytes());
}

class WritableDir : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(dir.path()); }
    // Drops the singleton so that no later test inherits a path to the deleted folder; dir itself
    // goes only after TearDown.
    void TearDown() override { engine::FileUtils::destroyInstance(); }
    harness::TempDir dir;
};

TEST(KZEncryptHelper, KeyRepeatsOverTheData) {
    KZEncryptHelper helper;
    auto data = arrayOf(std::string("\x10\x20\x30\x40\x50", 5));
    auto key = arrayOf(std::string("\x01\x02", 2));
    EXPECT_EQ(helper.encode(data.get(), key.get()), data.get());
    // The key runs 01 02 01 02 01 over the five bytes, for example 0x20 ^ 0x02 = 0x22 and 0x30 ^
    // 0x01 = 0x31.
    EXPECT_EQ(readable(*data), std::string("\x11\x22\x31\x42\x51", 5));
    helper.decode(data.get(), key.get());
    EXPECT_EQ(readable(*data), std::string("\x10\x20\x30\x40\x50", 5));
}

TEST(KZEncryptHelper, EmptyKeyOrDataChangesNothing) {
    KZEncryptHelper helper;
    auto data = arrayOf("plain");
    KZByteArray emptyKey;
    helper.encode(data.get(), &emptyKey);
    EXPECT_EQ(readable(*data), "plain");
    KZByteArray emptyData;
    auto key = arrayOf("k");
    helper.encode(&emptyData, key.get());
    EXPECT_EQ(helper.encode(nullptr, key.get()), nullptr);
}

TEST_F(WritableDir, FileRoundTripGivesPlainLittleEndianData) {
    KZEncryptHelper helper;
    const std::string plain = "The quick brown fox, 300 bytes later." + std::string(300, '\x7f');
    auto data = arrayOf(plain);
    auto key = arrayOf("secret");
    helper.encodeToFile("save.bin", data.get(), key.get());
    EXPECT_NE(readable(*data), plain);  // scrambled in place as it was stored
    // Equal sizes show that the file has no header or padding.
    ASSERT_EQ(std::filesystem::file_size(dir.file("save.bin")), plain.size());

    std::unique_ptr<KZByteArray> loaded(helper.decodeWithFile("save.bin", key.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(readable(*loaded), plain);
    EXPECT_EQ(loaded->getOrder(), KZ_LITTLE_ENDIAN);
    // The text is 37 + 300 = 337 bytes, so the capacity is 338 and index 337 holds the zero byte.
    EXPECT_EQ(loaded->getCapacity(), plain.size() + 1);
    EXPECT_EQ(loaded->getUnsignedChar(static_cast<unsigned>(plain.size())), 0);  // zero byte after the data
}

TEST_F(WritableDir, EmptyFileGivesEmptyArray) {
    harness::writeFile(dir.file("empty.bin"), "");
    KZEncryptHelper helper;
    auto key = arrayOf("k");
    std::unique_ptr<KZByteArray> loaded(helper.decodeWithFile("empty.bin", key.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->readableBytes(), 0u);
    EXPECT_EQ(loaded->getCapacity(), 1u);
}

TEST_F(WritableDir, MissingOrUnreadableFilesGiveNull) {
    KZEncryptHelper helper;
    auto key = arrayOf("k");
    EXPECT_EQ(helper.decodeWithFile("absent.bin", key.get()), nullptr);
    std::filesystem::create_directory(dir.file("folder"));
    // On Linux a folder can be opened for reading and fails only at the read, a different path
    // from the absent file.
    EXPECT_EQ(helper.decodeWithFile("folder", key.get()), nullptr);
    // An unopenable target leaves the data as it was.
    auto data = arrayOf("keep");
    helper.encodeToFile("no-such-dir/x.bin", data.get(), key.get());
    EXPECT_EQ(readable(*data), "keep");
}

TEST_F(WritableDir, FileShorterThanItsMeasuredLengthGivesNull) {
    // Kernel attribute files report a whole page as their size but hold a short text, so a read
    // of the measured length comes up short: that must not be handed back as the file.
    const char* source = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat info;
    // The test needs a size larger than the content; with equal lengths no read could come up
    // short.
    if (stat(source, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) <= KZString::fromFile(source).length()) {
        GTEST_SKIP() << "no file here whose content is shorter than its size";
    }
    std::filesystem::create_symlink(source, dir.file("short.bin"));
    KZEncryptHelper helper;
    auto key = arrayOf("k");
    EXPECT_EQ(helper.decodeWithFile("short.bin", key.get()), nullptr);
}

TEST_F(WritableDir, StringFromFileReadsEveryByte) {
    // The length 12 is needed because a plain literal would end at the \0, after 6 characters.
    harness::writeFile(dir.file("text.txt"), std::string("line1\n\0line2", 12));
    const KZString text = KZString::fromFile(dir.file("text.txt"));
    EXPECT_EQ(text.length(), 12u);
    EXPECT_EQ(text.lines().size(), 2u);
    EXPECT_EQ(KZString::fromFile(dir.file("missing.txt")).length(), 0u);
}

}  // namespace
