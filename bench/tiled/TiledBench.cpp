// Parsing the thirty chunk maps with the TMX reader, against expat alone over the same bytes.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>
#include <vector>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

namespace {

const std::string kMapDir = std::string(ICICLE_SOURCE_DIR) + "/assets/tiled";

const std::vector<std::string>& mapTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int n = 1; n <= 30; ++n)
            out.push_back(engine::FileUtils::getInstance()->getStringFromFile(kMapDir + "/ih" +
                                                                              std::to_string(n) + ".tmx"));
        return out;
    }();
    return texts;
}

std::size_t totalBytes() {
    std::size_t n = 0;
    for (const auto& t : mapTexts()) n += t.size();
    return n;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

// Baseline: expat with empty handlers, the least any SAX reader of these bytes must pay.
void BM_ExpatOnly(benchmark::State& state) {
    const auto& texts = mapTexts();
    for (auto _ : state) {
        for (const auto& t : texts) {
            XML_Parser p = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(p, noStart, noEnd);
            XML_SetCharacterDataHandler(p, noText);
            bool ok = XML_Parse(p, t.data(), static_cast<int>(t.size()), XML_TRUE) == XML_STATUS_OK;
            benchmark::DoNotOptimize(ok);
            XML_ParserFree(p);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_ExpatOnly);

// The reader over the same bytes in memory: descriptions built, tile data decoded and inflated.
void BM_TiledMapInfo(benchmark::State& state) {
    const auto& texts = mapTexts();
    engine::setLogSink([](const std::string&) {});
    for (auto _ : state) {
        for (const auto& t : texts) {
            TiledMapInfo* info = TiledMapInfo::createWithXML(t, kMapDir);
            benchmark::DoNotOptimize(info);
        }
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::setLogSink({});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_TiledMapInfo);

// What the map cache does: create from the file name, file reads included.
void BM_TiledMapInfoFromFiles(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int n = 1; n <= 30; ++n) paths.push_back(kMapDir + "/ih" + std::to_string(n) + ".tmx");
    for (auto _ : state) {
        for (const auto& p : paths) benchmark::DoNotOptimize(TiledMapInfo::create(p));
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}
BENCHMARK(BM_TiledMapInfoFromFiles);

}  // namespace
