// mapcheck: validates the chunk maps (format, properties, slots, reachability within and across maps).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "tools/mapcheck/MapCheck.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: mapcheck [--count N] [--gentle N] [--speed PX_PER_S] <map folder | map files...>\n"
                 "  A folder is read as ih1.tmx .. ih<count>.tmx (count 30). The first <gentle> maps (5)\n"
                 "  open every run: they are checked from the floor, and among themselves with a 160-px cap\n"
                 "  on one climb. Every map must be climbable after every map.\n");
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    int count = GameTiledLayer::kMapCount, gentle = GameTiledLayer::kEasyMapCount;
    mapcheck::Physics physics;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--count" || arg == "--gentle" || arg == "--speed") && i + 1 < argc) {
            int v = std::atoi(argv[++i]);
            if (arg == "--count")
                count = v;
            else if (arg == "--gentle")
                gentle = v;
            else
                physics.sideSpeed = static_cast<float>(v);
        } else if (arg == "-h" || arg == "--help" || arg[0] == '-') {
            usage();
            return 2;
        } else if (isDirectory(arg)) {
            for (int n = 1; n <= count; ++n) files.push_back(arg + "/ih" + std::to_string(n) + ".tmx");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        usage();
        return 2;
    }

    // The engine resolves relative names against its asset root; the tool takes them from the shell.
    for (auto& file : files) {
        char* full = realpath(file.c_str(), nullptr);
        if (full) {
            file = full;
            std::free(full);
        }
    }

    std::vector<mapcheck::Chunk> chunks;
    std::vector<std::string> problems;
    for (const auto& file : files) {
        chunks.push_back(mapcheck::loadChunk(file));
        problems.insert(problems.end(), chunks.back().errors.begin(), chunks.back().errors.end());
    }
    engine::AutoreleasePool::getInstance()->clear();

    mapcheck::Limits any, easy;
    easy.maxRise = 160.f;
    // One line per unreachable platform, naming the maps below it that fail it.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::string>> seams;
    for (std::size_t a = 0; a < chunks.size(); ++a) {
        if (static_cast<int>(a) < gentle) {
            auto first = mapcheck::checkFirstChunk(physics, chunks[a], easy);
            problems.insert(problems.end(), first.begin(), first.end());
        }
        for (std::size_t b = 0; b < chunks.size(); ++b) {
            bool bothGentle = static_cast<int>(a) < gentle && static_cast<int>(b) < gentle;
            for (std::size_t i : mapcheck::checkSeam(physics, chunks[a], chunks[b], bothGentle ? easy : any))
                seams[{b, i}].push_back(chunks[a].name);
        }
    }
    for (const auto& seam : seams) {
        const mapcheck::Chunk& c = chunks[seam.first.first];
        std::string below;
        for (std::size_t k = 0; k < seam.second.size() && k < 3; ++k)
            below += (k ? ", " : "") + seam.second[k];
        if (seam.second.size() > 3) below += ", ...";
        problems.push_back(c.name + ": " + c.platforms[seam.first.second].label +
                           " cannot be reached after " + std::to_string(seam.second.size()) +
                           " map(s): " + below);
    }

    for (const auto& c : chunks) {
        int moving = 0, brittle = 0, chance = 0;
        for (const auto& p : c.platforms) {
            moving += p.moving;
            brittle += p.brittle;
            chance += p.byChance;
        }
        std::printf(
            "%-10s %2d rows  %2zu platforms (%d moving, %d brittle, %d by chance)  %d coin grids  "
            "%d sparks  hardest climb %3.0f px\n",
            c.name.c_str(), c.rows, c.platforms.size(), moving, brittle, chance, c.coinGrids, c.sparks,
            mapcheck::hardestClimb(physics, c));
    }
    for (const auto& p : problems) std::printf("error: %s\n", p.c_str());
    std::printf("%zu maps, %zu problems\n", chunks.size(), problems.size());
    return problems.empty() ? 0 : 1;
}
