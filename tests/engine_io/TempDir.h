// Per-test scratch directory (mkdtemp), removed with everything in it when the test ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace iotest {

// Creates a uniquely named directory under the system's temporary path and deletes the whole tree
// on destruction; file() builds paths inside it, and the free functions below write and read whole
// files byte for byte.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "icicle-io-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; a failure leaves
        // _path empty and the destructor removes nothing.
        char* made = ::mkdtemp(&pattern[0]);
        _path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace iotest
