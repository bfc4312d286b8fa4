// Fuzz target: the settings store opening arbitrary main and backup files. Whatever it finds, it must
// not crash, and a value set afterwards must survive a restart.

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

// Saves go through the real calls except the syncs, which only cost time here.
int noSync(int) {
    return 0;
}
int noDirectorySync(const char*) {
    return 0;
}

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
    static engine::UserDefault::FileOps fastOps = engine::UserDefault::realFileOps();
    fastOps.fsync = noSync;
    fastOps.syncDirectory = noDirectorySync;
    engine::UserDefault::setFileOpsForTesting(&fastOps);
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
