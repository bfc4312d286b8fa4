// Reading the generated asset tree in tests: the manifest, PNG sizes, asset paths quoted in source code.
#include "tests/assets/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace assettest {

// Checks asset paths quoted in source code against the generated asset tree. The manifest is read
// into a map by path, the quoted paths are pulled out of source text, and each is then tested
// against that map as a pattern, an exact file or a prefix. PNG sizes are read separately,
// straight from the file header.
std::map<std::string, ManifestEntry> readManifest(const std::string& assetDir) {
    std::map<std::string, ManifestEntry> out;
    std::ifstream in(assetDir + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // With no tab at all, a + 1 wraps to 0 and the second search is still valid; the next line
        // drops such a line.
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        // A path listed twice keeps its last entry.
        out[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    return out;
}

// The first 24 bytes hold the signature, the chunk length and name, then width and height. On
// failure both outputs stay untouched.
bool pngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return false;
    // Bytes run from high to low: 0, 0, 2, 128 gives 2 * 256 + 128 = 640.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

std::vector<std::string> assetLiterals(const std::string& source) {
    // A literal with a backslash in it does not match. The group leaves out the quotes.
    static const std::regex literal(R"re("((?:test/|sound/|fonts/|spinner)[^"\\\n]*)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1].str());
    return out;
}

static bool hasExtension(const std::string& s) {
    // The length test keeps size() - 4 from wrapping and rejects a bare ".png".
    for (const char* ext : {".png", ".wav", ".mp3", ".ttf"})
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0) return true;
    return false;
}

// printf conversions (%d, %02d, %s) become regular-expression wildcards.
static std::regex patternOf(const std::string& literal) {
    std::string re;
    for (size_t i = 0; i < literal.size(); ++i) {
        char c = literal[i];
        if (c == '%') {
            // Skips width digits and l, so %02d and %ld both end at d.
            size_t j = i + 1;
            while (j < literal.size() &&
                   (std::isdigit(static_cast<unsigned char>(literal[j])) || literal[j] == 'l'))
                ++j;
            if (j < literal.size() && (literal[j] == 'd' || literal[j] == 'u' || literal[j] == 'i')) {
                re += "[0-9]+";
                // Stops on the conversion letter, which the loop's own step then passes.
                i = j;
                continue;
            }
            if (j < literal.size() && literal[j] == 's') {
                re += "[^/]+";
                i = j;
                continue;
            }
        }
        // Other percent signs arrive here and match themselves.
        if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos) re += '\\';
        re += c;
    }
    return std::regex(re);
}

std::string checkLiteral(const std::string& literal, const std::map<std::string, ManifestEntry>& manifest,
                         const std::string& assetDir) {
    // Patterns come first: "test/img_bg_velt_%d_1.png" also has an extension and would fail the
    // exact lookup.
    if (literal.find('%') != std::string::npos) {
        std::regex re = patternOf(literal);
        for (const auto& e : manifest)
            if (std::regex_match(e.first, re)) return "";
        return "no asset matches the pattern";
    }
    if (hasExtension(literal)) {
        if (!manifest.count(literal)) return "not in the manifest";
        if (!std::filesystem::exists(assetDir + "/" + literal)) return "listed but missing on disk";
        return "";
    }
    for (const auto& e : manifest)
        if (e.first.compare(0, literal.size(), literal) == 0) return "";
    return "no asset starts with this prefix";
}

}  // namespace assettest
