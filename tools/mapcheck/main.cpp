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

// Command-line driver that loads chunk maps, tests each one under and over all the others, and
// reports what cannot be climbed. Arguments become a file list, loadChunk turns each file into a
// Chunk, and the position in that list then serves as the map's identity everywhere: for
// gentleness, fault keys and the summary. Faults from loading, first-chunk checks and seams gather
// in one problems list, which is printed last and decides the exit code. Loading must finish
// before the seam loop, because every pair needs both chunks.
void usage() {
    std::fprintf(stderr,
                 "usage: mapcheck [--count N] [--gentle N] [--speed PX_PER_S] [--no-second-jump] <map folder "
                 "| map files...>\n"
                 "  A folder is read as ih1.tmx .. ih<count>.tmx (count 30). The first <gentle> maps (5)\n"
                 "  open every run: they are checked from the floor, and among themselves with a 160-px cap\n"
                 "  on one climb and no second jump. Every map must be climbable after every map, with\n"
                 "  every rock that may break broken after one landing and at most one second jump per\n"
                 "  climb, and no platform may lead nowhere. --no-second-jump checks without it.\n");
}

// A path that stat cannot read counts as no directory, so main goes on to treat it as a map file.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    int count = GameTiledLayer::kMapCount, gentle = GameTiledLayer::kEasyMapCount;
    mapcheck::Physics physics;
    bool secondJump = true;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last fails the i + 1 test and falls through to
        // the usage branch, since it starts with a dash. A value that is not a number becomes 0
        // through atoi.
        if ((arg == "--count" || arg == "--gentle" || arg == "--speed") && i + 1 < argc) {
            int v = std::atoi(argv[++i]);
            if (arg == "--count")
                count = v;
            else if (arg == "--gentle")
                gentle = v;
            else
                physics.sideSpeed = static_cast<float>(v);
        } else if (arg == "--no-second-jump") {
            secondJump = false;
        } else if (arg == "-h" || arg == "--help" || arg[0] == '-') {
            usage();
            return 2;
        } else if (isDirectory(arg)) {
            // The folder is expanded as soon as it is met, so --count only affects folders named
            // after it. --gentle and --speed work in any position because they are read after the
            // loop.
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
        // With a null buffer realpath allocates the result, which must be freed here. It returns
        // null for a path that does not exist, and the name then stays as typed.
        char* full = realpath(file.c_str(), nullptr);
        if (full) {
            file = full;
            std::free(full);
        }
    }

    std::vector<mapcheck::Chunk> chunks;
    std::vector<std::string> problems;
    for (const auto& file : files) {
        chunks.push_back(mapcheck::loadChunk(file, physics));
        problems.insert(problems.end(), chunks.back().errors.begin(), chunks.back().errors.end());
    }
    // No frame loop runs in this tool, so objects autoreleased during loading are released by
    // hand. The chunks hold only strings and numbers and outlive them.
    engine::AutoreleasePool::getInstance()->clear();

    // Gentle maps follow one another with a 160-px cap on a bounce and never need the second jump.
    mapcheck::Limits any, easy;
    any.secondJump = secondJump;
    easy.maxRise = 160.f;
    easy.secondJump = false;
    // One line per platform at fault, naming the maps next to it that fail it.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::string>> unreached, deadEnds;
    std::vector<int> secondJumps(chunks.size(), 0);
    std::vector<std::string> worstBelow(chunks.size());
    for (std::size_t a = 0; a < chunks.size(); ++a) {
        // Gentleness goes by list position, not file name: with gentle at 5, the first five files
        // given are the ones checked from the floor.
        if (static_cast<int>(a) < gentle) {
            auto first = mapcheck::checkFirstChunk(physics, chunks[a], easy);
            problems.insert(problems.end(), first.begin(), first.end());
        }
        // All ordered pairs are tested, including a map stacked on itself, so n maps cost n * n
        // seam checks.
        for (std::size_t b = 0; b < chunks.size(); ++b) {
            bool bothGentle = static_cast<int>(a) < gentle && static_cast<int>(b) < gentle;
            mapcheck::Seam seam = mapcheck::checkSeam(physics, chunks[a], chunks[b], bothGentle ? easy : any);
            // Unreached platforms belong to the upper map and dead ends to the lower one, so the
            // first half of the key is b here and a below.
            for (std::size_t i : seam.unreached) unreached[{b, i}].push_back(chunks[a].name);
            for (std::size_t i : seam.deadEnds) deadEnds[{a, i}].push_back(chunks[b].name);
            // Keeps the worst case over all maps below, not a sum; on a tie the first map found
            // stays named.
            if (seam.secondJumps > secondJumps[b]) {
                secondJumps[b] = seam.secondJumps;
                worstBelow[b] = chunks[a].name;
            }
        }
    }
    // Generic because it serves both fault maps. A platform that fails with five maps gives one
    // problem with the count 5, three names and an ellipsis.
    auto report = [&](const auto& faults, const char* what, const char* side) {
        for (const auto& fault : faults) {
            const mapcheck::Chunk& c = chunks[fault.first.first];
            std::string names;
            for (std::size_t k = 0; k < fault.second.size() && k < 3; ++k)
                names += (k ? ", " : "") + fault.second[k];
            if (fault.second.size() > 3) names += ", ...";
            problems.push_back(c.name + ": " + c.platforms[fault.first.second].label + " " + what + " " +
                               std::to_string(fault.second.size()) + " map(s) " + side + ": " + names);
        }
    };
    report(unreached, "cannot be reached after", "below");
    report(deadEnds, "leads nowhere under", "above");

    int totalSecond = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const mapcheck::Chunk& c = chunks[i];
        int moving = 0, breaking = 0, chance = 0;
        for (const auto& p : c.platforms) {
            moving += p.moving();
            breaking += p.breaking;
            chance += p.byChance;
        }
        // Adds up the per-map worst cases, so the total is not a count over all pairs.
        totalSecond += secondJumps[i];
        std::printf(
            "%-10s %2d rows  %2zu platforms (%d moving, %d breaking, %d by chance)  %2d coin grids  "
            "%d chance objects  hardest climb %3.0f px  %d overhang(s)  second jump for %d climb(s)%s%s\n",
            c.name.c_str(), c.rows, c.platforms.size(), moving, breaking, chance, c.coinGrids,
            c.chanceObjects, mapcheck::hardestClimb(c), mapcheck::overhangs(c), secondJumps[i],
            worstBelow[i].empty() ? "" : " after ", worstBelow[i].c_str());
    }
    for (const auto& p : problems) std::printf("error: %s\n", p.c_str());
    std::printf("%zu maps, %d climbs that need the second jump, %zu problems\n", chunks.size(), totalSecond,
                problems.size());
    // Exit code 0 means no problems and 1 means at least one; 2 is kept for wrong usage.
    return problems.empty() ? 0 : 1;
}
