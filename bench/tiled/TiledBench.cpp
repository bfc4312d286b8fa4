// Reading TMX maps with our reader against bare expat (empty handlers) over the same bytes, paired:
// each repetition reads the whole set both ways, the first way alternating, and the ratio is taken
// in the same run. Two sets: the game's thirty chunk maps, and Tiled's own example maps (from the
// tiled package; skipped where it is not installed). Our SAX layer alone is timed the same way.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/SAXParser.h"
#include "engine/platform/FileUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

struct MapText {
    std::string text;
    std::string folder;  // where its external tilesets and images are
};

std::vector<MapText> readMaps(const std::vector<std::string>& paths) {
    std::vector<MapText> out;
    for (const std::string& p : paths)
        out.push_back({engine::FileUtils::getInstance()->getStringFromFile(p), engine::folderOf(p)});
    return out;
}

const std::vector<MapText>& chunkMaps() {
    static const std::vector<MapText> maps = [] {
        std::vector<std::string> paths;
        for (int n = 1; n <= 30; ++n)
            paths.push_back(std::string(ICICLE_SOURCE_DIR) + "/assets/tiled/ih" + std::to_string(n) + ".tmx");
        return readMaps(paths);
    }();
    return maps;
}

// Every .tmx under the tiled package's examples folder, in a fixed order.
const std::vector<MapText>& tiledExamples() {
    static const std::vector<MapText> maps = [] {
        std::vector<std::string> paths;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it("/usr/share/doc/tiled/examples", error), end;
             !error && it != end; it.increment(error))
            if (it->path().extension() == ".tmx") paths.push_back(it->path().string());
        std::sort(paths.begin(), paths.end());
        return readMaps(paths);
    }();
    return maps;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

// Bare expat over these bytes, empty handlers: what a common SAX reader pays to read them, not a
// floor (our own XML layer alone takes about an eighth of it).
void readWithExpat(const std::vector<MapText>& maps) {
    for (const MapText& m : maps) {
        XML_Parser p = XML_ParserCreate("UTF-8");
        XML_SetElementHandler(p, noStart, noEnd);
        XML_SetCharacterDataHandler(p, noText);
        bool ok = XML_Parse(p, m.text.data(), static_cast<int>(m.text.size()), XML_TRUE) == XML_STATUS_OK;
        benchmark::DoNotOptimize(ok);
        XML_ParserFree(p);
    }
}

// The whole description built, tile data decoded and inflated, external tilesets read.
void readWithOurReader(const std::vector<MapText>& maps) {
    for (const MapText& m : maps) benchmark::DoNotOptimize(TiledMapInfo::createWithXML(m.text, m.folder));
    engine::AutoreleasePool::getInstance()->clear();
}

// Our SAX layer with no delegate: the parse and its checks, nothing built.
void readWithOurSaxLayer(const std::vector<MapText>& maps) {
    for (const MapText& m : maps) {
        engine::SAXParser p;
        p.init("UTF-8");
        benchmark::DoNotOptimize(p.parse(m.text.data(), m.text.size()));
    }
}

void runPaired(benchmark::State& state, const std::vector<MapText>& maps,
               void (*ours)(const std::vector<MapText>&)) {
    if (maps.empty()) {
        state.SkipWithError("no maps (Tiled's examples come with the tiled package)");
        return;
    }
    engine::setLogSink([](const std::string&) {});
    double oursTime = 0, expatTime = 0;
    bool expatFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool expat = (k == 0) == expatFirst;
            const auto t0 = Clock::now();
            if (expat)
                readWithExpat(maps);
            else
                ours(maps);
            (expat ? expatTime : oursTime) +=
                std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        expatFirst = !expatFirst;
    }
    engine::setLogSink({});
    std::size_t bytes = 0;
    for (const MapText& m : maps) bytes += m.text.size();
    const double n = static_cast<double>(state.iterations());
    state.counters["maps"] = static_cast<double>(maps.size());
    state.counters["kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["ours_us"] = oursTime / n;
    state.counters["expat_us"] = expatTime / n;
    state.counters["ours_over_expat"] = oursTime / expatTime;
}

void BM_ChunkMapsReader(benchmark::State& state) {
    runPaired(state, chunkMaps(), readWithOurReader);
}
BENCHMARK(BM_ChunkMapsReader)->Unit(benchmark::kMicrosecond);

void BM_ChunkMapsSaxLayer(benchmark::State& state) {
    runPaired(state, chunkMaps(), readWithOurSaxLayer);
}
BENCHMARK(BM_ChunkMapsSaxLayer)->Unit(benchmark::kMicrosecond);

void BM_TiledExamplesReader(benchmark::State& state) {
    runPaired(state, tiledExamples(), readWithOurReader);
}
BENCHMARK(BM_TiledExamplesReader)->Unit(benchmark::kMicrosecond);

// What the map cache does: create from the file name, file reads included (no baseline).
void BM_ChunkMapsFromFiles(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int n = 1; n <= 30; ++n)
        paths.push_back(std::string(ICICLE_SOURCE_DIR) + "/assets/tiled/ih" + std::to_string(n) + ".tmx");
    for (auto _ : state) {
        for (const auto& p : paths) benchmark::DoNotOptimize(TiledMapInfo::create(p));
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_ChunkMapsFromFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
