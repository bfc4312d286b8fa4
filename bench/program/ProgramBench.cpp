// The real program, as separate processes: start-up to the game scene's first frame against a
// process that only loads the same pictures and parses the same maps (paired, alternating), the
// peak resident memory of long headless runs with the decoded texture total they report, and that
// of runs drawing every frame by either renderer against the same run not drawn.
// Run with --load-only LIST, this program is that baseline process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "bench/support/PilotedGame.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

const std::string kProgram = std::string(ICICLE_BINARY_DIR) + "/desktop/iciclehopper";
std::string gSelf;  // this program's path, for the baseline processes

struct Child {
    double seconds = 0;
    long peakKb = 0;
    long peakAnonymousKb = 0;  // with watchMemory: the most memory not backed by a file, sampled
    int status = -1;
    std::string output;
};

// The process's resident memory not backed by a file (its heap and mappings, not its libraries' code).
long anonymousKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "RssAnon:") return (status >> kb) ? kb : 0;
        status.ignore(256, '\n');
    }
    return 0;
}

// Runs args to the end; its standard error (where its report goes) is kept, its standard output
// dropped. With watchMemory, its anonymous memory is sampled every few milliseconds meanwhile.
Child run(const std::vector<std::string>& args, bool watchMemory = false) {
    Child c;
    int out[2];
    if (pipe(out) != 0) return c;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char buf[4096];
    ssize_t n = 1;
    while (n > 0) {
        pollfd ready{out[0], POLLIN, 0};
        if (watchMemory && poll(&ready, 1, 5) == 0) {
            c.peakAnonymousKb = std::max(c.peakAnonymousKb, anonymousKb(pid));
            continue;
        }
        if ((n = read(out[0], buf, sizeof buf)) > 0) c.output.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    struct rusage usage {};
    wait4(pid, &c.status, 0, &usage);
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    c.peakKb = usage.ru_maxrss;
    return c;
}

std::string freshDataDir() {
    char dirTemplate[] = "/tmp/icicle-bench-run-XXXXXX";
    return mkdtemp(dirTemplate);
}

// The steps from start to the game scene's first one, and what the game had loaded by then.
struct StartUp {
    int steps = 0;
    std::string list;  // "picture <path>" and "map <path>" lines
};

const StartUp& startUp() {
    static const StartUp s = [] {
        StartUp found;
        bench::PilotedGame game(7, nullptr);
        while (!game.world() && game.advance()) ++found.steps;
        ++found.steps;  // the step in which the game scene is first stepped
        for (const std::string& path : engine::TextureCache::getInstance()->paths())
            found.list += "picture " + path + "\n";
        for (int n = 1; n <= 30; ++n) found.list += "map tiled/ih" + std::to_string(n) + ".tmx\n";
        return found;
    }();
    return s;
}

int loadOnly(const char* listFile) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchRoot(ICICLE_ASSET_DIR);
    std::ifstream list(listFile);
    std::string kind, path;
    int failed = 0;
    while (list >> kind >> path) {
        if (kind == "picture" && !engine::TextureCache::getInstance()->addImage(path)) ++failed;
        if (kind == "map" && !TiledMapInfo::create(path)) ++failed;
    }
    return failed == 0 ? 0 : 1;
}

void BM_StartUpToGameScene(benchmark::State& state) {
    const StartUp& s = startUp();
    const std::string listFile = std::filesystem::temp_directory_path() / "icicle-bench-startup.list";
    std::ofstream(listFile) << s.list;
    // A player's later start: the first one (which writes the settings store durably) is made
    // before timing, and every timed start reuses its data directory.
    const std::string dir = freshDataDir();
    run({kProgram, "--headless", "--mute", "--frames", "1", "--data-dir", dir});
    double game = 0, baseline = 0;
    bool gameFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool isGame = (k == 0) == gameFirst;
            if (isGame) {
                Child c = run({kProgram, "--headless", "--mute", "--frames", std::to_string(s.steps),
                               "--data-dir", dir});
                if (c.status != 0) state.SkipWithError("the program failed");
                game += c.seconds;
            } else {
                Child c = run({gSelf, "--load-only", listFile});
                if (c.status != 0) state.SkipWithError("the baseline failed");
                baseline += c.seconds;
            }
        }
        gameFirst = !gameFirst;
    }
    std::filesystem::remove(listFile);
    std::filesystem::remove_all(dir);
    const double n = static_cast<double>(state.iterations());
    state.counters["steps"] = s.steps;
    state.counters["game_ms"] = game / n * 1000.0;
    state.counters["baseline_ms"] = baseline / n * 1000.0;
    state.counters["game_over_baseline"] = game / baseline;
}
BENCHMARK(BM_StartUpToGameScene)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);

// "textures: N pictures, X MB decoded" from the program's verbose summary.
double decodedMb(const std::string& output, double* pictures) {
    const std::size_t at = output.find("textures: ");
    if (at == std::string::npos) return 0;
    double mb = 0;
    std::sscanf(output.c_str() + at, "textures: %lf pictures, %lf MB", pictures, &mb);
    return mb;
}

// A long seeded autopilot run against one a tenth as long: the same peak means no growth.
void BM_MemoryOfLongRun(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double shortPeak = 0, longPeak = 0, decoded = 0, pictures = 0;
    for (auto _ : state) {
        for (int n : {frames / 10, frames}) {
            const std::string dir = freshDataDir();
            Child c = run({kProgram, "--headless", "--autopilot", "--seed", "7", "--mute", "--verbose",
                           "--frames", std::to_string(n), "--data-dir", dir});
            std::filesystem::remove_all(dir);
            if (c.status != 0) state.SkipWithError("the program failed");
            (n == frames ? longPeak : shortPeak) = static_cast<double>(c.peakKb) / 1024.0;
            if (n == frames) decoded = decodedMb(c.output, &pictures);
        }
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_mb"] = longPeak;
    state.counters["peak_rss_mb_tenth"] = shortPeak;
    state.counters["growth_mb"] = longPeak - shortPeak;
    state.counters["decoded_texture_mb"] = decoded;
    state.counters["pictures"] = pictures;
}
BENCHMARK(BM_MemoryOfLongRun)->Arg(100000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

// The same seeded run of frames steps not drawn, drawn by SDL's renderer, and drawn by the ES 2 one.
// Peaks of all memory, and of the memory not backed by files (no driver's code: llvmpipe maps a
// whole compiler).
void BM_MemoryOfDrawnRun(benchmark::State& state) {
    const std::string frames = std::to_string(state.range(0));
    double peak[3] = {0, 0, 0}, anonymous[3] = {0, 0, 0};
    const std::vector<std::string> drawing[3] = {
        {}, {"--draw-every-frame"}, {"--draw-every-frame", "--renderer", "gles"}};
    for (auto _ : state) {
        for (int way = 0; way < 3; ++way) {
            const std::string dir = freshDataDir();
            std::vector<std::string> args = {kProgram, "--headless", "--autopilot", "--seed",     "7",
                                             "--mute", "--frames",   frames,        "--data-dir", dir};
            args.insert(args.end(), drawing[way].begin(), drawing[way].end());
            Child c = run(args, true);
            std::filesystem::remove_all(dir);
            if (c.status != 0) state.SkipWithError("the program failed");
            peak[way] = static_cast<double>(c.peakKb) / 1024.0;
            anonymous[way] = static_cast<double>(c.peakAnonymousKb) / 1024.0;
        }
    }
    state.counters["frames"] = static_cast<double>(state.range(0));
    state.counters["undrawn_peak_rss_mb"] = peak[0];
    state.counters["sdl_peak_rss_mb"] = peak[1];
    state.counters["gles_peak_rss_mb"] = peak[2];
    state.counters["sdl_over_undrawn"] = peak[1] / peak[0];
    state.counters["gles_over_sdl"] = peak[2] / peak[1];
    state.counters["sdl_anonymous_mb"] = anonymous[1];
    state.counters["gles_anonymous_mb"] = anonymous[2];
    state.counters["gles_over_sdl_anonymous"] = anonymous[2] / anonymous[1];
}
BENCHMARK(BM_MemoryOfDrawnRun)->Arg(3000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    gSelf = std::filesystem::read_symlink("/proc/self/exe").string();
    if (argc == 3 && std::string(argv[1]) == "--load-only") return loadOnly(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
