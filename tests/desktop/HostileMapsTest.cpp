// The real program on chunk maps that someone edited or damaged: each run plays its frames and ends
// by itself, a map the world cannot lay is refused in one line naming its file, and the game plays
// on with the other maps. The program runs from a copy of itself beside a copy of the asset tree
// whose maps are replaced (it finds its assets next to itself).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "desktop/DesktopPaths.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

using desktop_test::ProgramRun;

constexpr int kFrames = 900;

// A chunk map of the given sizes with a few platforms inside its rows, and `extra` inside <map>.
std::string chunkMap(const std::string& width, const std::string& height, const std::string& tileHeight,
                     const std::string& extra = "") {
    std::string objects;
    for (const char* at : {"x=\"0\" y=\"300\"", "x=\"384\" y=\"150\"", "x=\"192\" y=\"20\""})
        objects += std::string("<object ") + at +
                   " width=\"256\" height=\"48\"><properties><property name=\"special\" value=\"1\"/>"
                   "</properties></object>";
    return "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"" + width +
           "\" height=\"" + height + "\" tilewidth=\"40\" tileheight=\"" + tileHeight + "\">" + extra +
           "<objectgroup name=\"rocks\">" + objects + "</objectgroup></map>";
}

// A map of the shipped maps' shape (the short case aside), so that each case meets its own fault.
std::string twentyRows(const std::string& extra) {
    return chunkMap("16", "20", "40", extra);
}

// Tile GIDs at the top of the 32-bit range, in a tileset tile and in XML layer data.
std::string hugeTileIds() {
    std::string tiles;
    for (int i = 0; i < 320; ++i) tiles += "<tile gid=\"4294967295\"/>";
    return twentyRows(
        "<tileset firstgid=\"4294967295\" name=\"rocks\" tilewidth=\"40\" tileheight=\"40\">"
        "<tile id=\"4294967295\"><properties><property name=\"p\" value=\"1\"/></properties></tile>"
        "</tileset><layer name=\"sketch\" width=\"16\" height=\"20\"><data>" +
        tiles + "</data></layer>");
}

std::string tooManyObjects() {
    std::string objects;
    for (int i = 0; i < 1001; ++i) objects += "<object x=\"0\" y=\"200\" width=\"256\" height=\"48\"/>";
    return twentyRows("<objectgroup name=\"crowd\">" + objects + "</objectgroup>");
}

std::string objectAtNan() {
    return twentyRows(
        "<objectgroup name=\"lost\"><object x=\"0\" y=\"200\" width=\"256\" height=\"48\"><properties>"
        "<property name=\"y\" value=\"nan\"/></properties></object></objectgroup>");
}

ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The chunk maps a run started ("@@ tiled : tiled/ihN.tmx").
std::set<int> mapsLaid(const std::string& output) {
    std::set<int> laid;
    const std::regex line("@@ tiled : tiled/ih([0-9]+)\\.tmx");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        laid.insert(std::stoi((*it)[1]));
    return laid;
}

class HostileMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _root = harness::makeTempDir();
        const std::string exe = ICICLE_DESKTOP_EXE;
        _assets = desktop::assetRootFor(fs::path(exe).parent_path().string());
        fs::create_directories(_root + "/bin");
        fs::create_directories(_root + "/assets/tiled");
        fs::copy_file(exe, _root + "/bin/iciclehopper");
        for (const auto& entry : fs::directory_iterator(_assets))
            if (entry.path().filename() != "tiled")
                fs::create_symlink(entry.path(), _root + "/assets/" + entry.path().filename().string());
    }
    static void TearDownTestSuite() { harness::removeTree(_root); }

    // The shipped maps, with `replaced` swapped for tmx.
    static void layMaps(const std::vector<int>& replaced, const std::string& tmx) {
        for (int n = 1; n <= 30; ++n) {
            const std::string name = "/tiled/ih" + std::to_string(n) + ".tmx";
            fs::copy_file(_assets + name, _root + "/assets" + name, fs::copy_options::overwrite_existing);
        }
        for (int n : replaced) std::ofstream(_root + "/assets/tiled/ih" + std::to_string(n) + ".tmx") << tmx;
    }

    // verbose: the development log too, where the maps a run lays are named.
    static ProgramRun play(const std::string& dataDir, bool verbose) {
        return runCommand("ASAN_OPTIONS=detect_leaks=0 " + _root +
                          "/bin/iciclehopper --headless --mute --autopilot" + (verbose ? " --verbose" : "") +
                          " --seed 7 --frames " + std::to_string(kFrames) + " --data-dir " + _root + "/" +
                          dataDir);
    }

    static std::string _root;
    static std::string _assets;
};

std::string HostileMaps::_root;
std::string HostileMaps::_assets;

const std::vector<int> kEasyMaps = {1, 2, 3, 4, 5};

TEST_F(HostileMaps, EachRunEndsByItselfRefusingWhatTheWorldCannotLay) {
    struct Case {
        const char* name;
        std::vector<int> replaced;
        std::string tmx;
        std::string refusal;  // after "map tiled/ihN.tmx refused: " for each replaced map; empty: laid
    };
    const std::string notWhole = " is not a whole number of tiles from 1 to 10000";
    const Case cases[] = {
        {"ten rows", kEasyMaps, chunkMap("16", "10", "40"), ""},
        {"huge tile ids", kEasyMaps, hugeTileIds(), ""},
        {"height 1.5", kEasyMaps, chunkMap("16", "1.5", "40"), "height 1.5" + notWhole},
        {"height nan", kEasyMaps, chunkMap("16", "nan", "40"), "height nan" + notWhole},
        {"height inf", kEasyMaps, chunkMap("16", "inf", "40"), "height inf" + notWhole},
        {"height 2147483647", kEasyMaps, chunkMap("16", "2147483647", "40"), "height 2147483648" + notWhole},
        {"tile height 2147483647", kEasyMaps, chunkMap("16", "20", "2147483647"),
         "tile height 2147483648 px is not a tile size above 0 and at most 1024"},
        {"too many objects", kEasyMaps, tooManyObjects(), "more than 1000 objects"},
        {"object at y nan", kEasyMaps, objectAtNan(),
         "object 1: y nan is not a distance of at most 16777216 px"},
    };
    int index = 0;
    for (const Case& c : cases) {
        layMaps(c.replaced, c.tmx);
        const ProgramRun run = play("data-" + std::to_string(index++), true);
        if (run.status != 0) {
            ADD_FAILURE() << c.name << ": the run did not end by itself (status " << run.status << ")\n"
                          << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
            continue;
        }
        EXPECT_NE(run.output.find("ran " + std::to_string(kFrames) + " frames headless"), std::string::npos)
            << c.name;
        const std::set<int> laid = mapsLaid(run.output);
        EXPECT_FALSE(laid.empty()) << c.name << ": the run laid no map";
        for (int n : c.replaced) {
            const std::string line = "map tiled/ih" + std::to_string(n) + ".tmx refused: " + c.refusal;
            if (c.refusal.empty()) {
                EXPECT_EQ(run.output.find("refused"), std::string::npos) << c.name << "\n" << run.output;
            } else {
                EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << c.name << ": no line\n" << line;
                EXPECT_EQ(laid.count(n), 0u) << c.name << ": a refused map was laid: " << n;
            }
        }
        if (c.refusal.empty() && !laid.empty()) {
            EXPECT_LE(*laid.rbegin(), 5) << c.name << ": up to 500 m only the first five maps are drawn";
        }
    }
}

TEST_F(HostileMaps, WithNoMapLeftTheGameSaysSoAndStillEnds) {
    std::vector<int> all;
    for (int n = 1; n <= 30; ++n) all.push_back(n);
    layMaps(all, chunkMap("16", "nan", "40"));
    const ProgramRun run = play("data-none", false);  // a warning reaches a plain run too
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no chunk map can be laid: the climb has no platforms\n"), std::string::npos);
    EXPECT_NE(run.output.find("map tiled/ih30.tmx refused: height nan"), std::string::npos);
}

}  // namespace
