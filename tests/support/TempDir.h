// A fresh scratch folder for one test (mkdtemp), removed with everything in it when the test ends,
// and the two file helpers the tests that use it need.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Harness.h"

namespace harness {

class TempDir {
public:
    TempDir() : _path(makeTempDir()) {}
    ~TempDir() { removeTree(_path); }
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

}  // namespace harness
