// Fuzz target: the settings store opening arbitrary main and backup files. Whatever it finds, it must
// not crash, and a value set afterwards must survive a restart.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string g_dir;

// Saves go through the real calls except fsync, which only costs time here.
int noFsync(int) {
    return 0;
}
int realOpen(const char* p, int f, mode_t m) {
    return ::open(p, f, m);
}
ssize_t realWrite(int fd, const void* b, size_t n) {
    return ::write(fd, b, n);
}
int realClose(int fd) {
    return ::close(fd);
}
int realRename(const char* a, const char* b) {
    return ::rename(a, b);
}
const engine::UserDefault::FileOps kFastOps = {realOpen, realWrite, noFsync, realClose, realRename};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "icicle-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(&pattern[0])) std::abort();
    g_dir = pattern;
    engine::FileUtils::getInstance()->setWritablePath(g_dir);
    engine::UserDefault::setFileOpsForTesting(&kFastOps);
    // Every damaged file logs its lines; millions of them would only bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

// Input: one byte saying where the main file ends (as a fraction of the rest), then main file bytes,
// then backup file bytes (no backup when the split leaves none).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(g_dir, ec))
        std::filesystem::remove(e.path(), ec);
    if (size == 0) return 0;
    const size_t rest = size - 1;
    const size_t split = data[0] == 255 ? rest : rest * data[0] / 255;
    writeFile(g_dir + "/UserDefault.xml", data + 1, split);
    if (split < rest) writeFile(g_dir + "/UserDefault.xml.bak", data + 1 + split, rest - split);

    auto* ud = engine::UserDefault::getInstance();
    (void)ud->getIntegerForKey("KEY_0");
    (void)ud->getBoolForKey("KEY_9");
    (void)ud->getStringForKey("name");
    ud->setIntegerForKey("fuzz <&\"key%n>", 12345);
    engine::UserDefault::destroyInstance();
    ud = engine::UserDefault::getInstance();
    if (ud->getIntegerForKey("fuzz <&\"key%n>") != 12345) std::abort();
    engine::UserDefault::destroyInstance();
    return 0;
}
