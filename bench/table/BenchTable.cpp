// The figures of the whole game beside their floors, measured in one run: processes of the
// built game, its tools and the floor programs, and the in-process benchmarks' results.
// Usage: cropfit_bench_table BIN_DIR BENCHMARK_JSON
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Run {
    double untilLine = -1;  // seconds from the start to the first line holding the marker
    double total = -1;      // seconds from the start to the exit
    double peakMb = 0;      // from a "peak memory: N MB, M MB held at the end" line
    double heldMb = 0;      // M from that line
    std::string renderer;   // from a "Window renderer: NAME" line
    bool ok = false;
};

// Runs `args` in `dir`, reading its error output line by line; `stopAtMarker` ends the process
// once the marker has been seen, `limit` (seconds, 0 = none) once that long has passed.
// `onDisplay` lets SDL open its window on $DISPLAY instead of the off-screen driver.
Run Spawn(const std::vector<std::string>& args, const std::string& marker = "", const fs::path& dir = ".",
          bool stopAtMarker = false, double limit = 0, bool onDisplay = false) {
    int out[2];
    if (pipe(out) != 0) return {};
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(out[0]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (onDisplay) unsetenv("SDL_VIDEODRIVER");
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::thread timer;
    if (limit > 0)
        timer = std::thread([pid, limit] {
            std::this_thread::sleep_for(std::chrono::duration<double>(limit));
            kill(pid, SIGTERM);  // the game quits cleanly on it
        });
    Run run;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (!marker.empty() && run.untilLine < 0 && line.find(marker) != std::string::npos) {
                run.untilLine = std::chrono::duration<double>(Clock::now() - start).count();
                if (stopAtMarker) kill(pid, SIGTERM);
            }
            if (auto at = line.find("peak memory: "); at != std::string::npos) {
                run.peakMb = std::stod(line.substr(at + 13));
                if (auto held = line.find(", ", at); held != std::string::npos)
                    run.heldMb = std::stod(line.substr(held + 2));
            }
            if (auto at = line.find("Window renderer: "); at != std::string::npos) run.renderer = line.substr(at + 17);
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (timer.joinable()) timer.join();
    run.total = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = stopAtMarker ? run.untilLine >= 0 : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Medians over `times` rounds of the measures, taken in turn within each round so that a
// shared machine's load falls on all of them alike; a negative measure is left out.
std::vector<double> Medians(int times, const std::vector<std::function<double()>>& measures) {
    std::vector<std::vector<double>> samples(measures.size());
    for (int i = 0; i < times; ++i)
        for (size_t m = 0; m < measures.size(); ++m)
            if (double x = measures[m](); x >= 0) samples[m].push_back(x);
    std::vector<double> medians;
    for (auto& v : samples) medians.push_back(Median(v));
    return medians;
}

// The in-process results: median real time (in the benchmark's own unit) and counters.
class Results {
public:
    explicit Results(const std::string& file) {
        std::ifstream in(file);
        std::string text(std::istreambuf_iterator<char>(in), {});
        // A counter that divides by zero writes nan or inf, which JSON has no word for.
        for (const char* bad : {"-NaN", "NaN", "-Infinity", "Infinity", "-nan", "nan", "-inf", "inf"})
            for (size_t at; (at = text.find(std::string(": ") + bad)) != std::string::npos;)
                text.replace(at + 2, std::strlen(bad), "null");
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) return;
        for (auto& b : j["benchmarks"]) {
            std::string name = b.value("run_name", b.value("name", ""));
            if (b.value("aggregate_name", "") != "median" && b.value("run_type", "") == "aggregate") continue;
            mRows[name] = b;
        }
    }
    std::optional<double> Time(const std::string& name) const {
        auto it = mRows.find(name);
        if (it == mRows.end()) return std::nullopt;
        return it->second.value("real_time", 0.0);
    }
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = mRows.find(name);
        return it == mRows.end() ? 0 : it->second.value(counter, 0.0);
    }

private:
    std::map<std::string, nlohmann::json> mRows;
};

void Row(const std::string& figure, const std::string& now, const std::string& floor, const std::string& ratio,
         const std::string& goal) {
    std::printf("| %s | %s | %s | %s | %s |\n", figure.c_str(), now.c_str(), floor.c_str(), ratio.c_str(),
                goal.c_str());
}

std::string Num(double v, const char* unit = "") {
    if (v < 0) return "failed";
    char text[64];
    std::snprintf(text, sizeof text, v < 10 ? "%.2f%s" : "%.1f%s", v, unit);
    return text;
}

std::string Ms(double seconds) { return Num(seconds < 0 ? -1 : seconds * 1000, " ms"); }

std::string Ratio(double a, double b) { return a < 0 || b <= 0 ? "-" : Num(a / b, "x"); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BIN_DIR BENCHMARK_JSON\n", argv[0]);
        return 2;
    }
    const fs::path bin = fs::absolute(argv[1]);
    const Results results(argv[2]);
    const std::string game = (bin / "cropfit").string(), tools = (bin / "cropfit-tools").string();
    const fs::path work = fs::temp_directory_path() / ("cropfit-table-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string data = (work / "data").string();
    constexpr int REPEATS = 9;

    std::printf("Medians of %d runs (whole processes, or the benchmarks' medians); the machine may be shared.\n\n",
                REPEATS);
    Row("figure", "now", "floor measured beside it", "ratio", "goal");
    Row("---", "---", "---", "---", "---");

    // A returning player: the first run creates the install.
    Spawn({game, "--headless", "--frames", "1", "--data-dir", data});
    const fs::path script = work / "main-view.txt";
    // Quit in the frame that first has the game started and the main view open: that frame is
    // still drawn and shown before the loop ends.
    std::ofstream(script) << "wait-started\nwait-open MainView\nquit\n";
    bool scripted = true;
    // Each until its frame is shown: the game logs its peak memory as its frames end, before it
    // closes its stores and its sound device (which alone waits out two audio buffers).
    const char* frameShown = "peak memory: ";
    auto mainView = [&] {
        if (scripted) {
            Run run = Spawn({game, "--data-dir", data, "--script", script.string()}, frameShown);
            if (run.ok) return run.untilLine;
            scripted = false;  // a build without the command: until the start is logged
        }
        return Spawn({game, "--data-dir", data}, "StartGame", ".", true).untilLine;
    };
    auto window = Medians(REPEATS, {mainView,
                                    [&] {
                                        Run run = Spawn({game, "--frames", "1", "--data-dir", data}, frameShown);
                                        return run.ok ? run.untilLine : -1;
                                    },
                                    [&] {
                                        Run run = Spawn({(bin / "bench_floor_window").string()}, "frame shown");
                                        return run.ok ? run.untilLine : -1;
                                    }});
    Row(std::string("window: process start → the main view drawn") + (scripted ? "" : " (until StartGame is logged)"),
        Ms(window[0]), "game's first frame " + Ms(window[1]) + "; minimal SDL2 window, one frame " + Ms(window[2]),
        Ratio(window[0], window[1]) + " of the first frame", "≤ 1.3× and < 150 ms");

    fs::create_directories(work / "store");
    const std::string store = (bin / "bench_floor_store").string(), storeDir = (work / "store").string();
    Spawn({store, storeDir});
    auto headless =
        Medians(REPEATS, {[&] {
                              return Spawn({game, "--headless", "--frames", "30", "--data-dir", data}).total;
                          },
                          [&] {
                              return Spawn({game, "--version"}).total;
                          },
                          [&] {
                              return Spawn({store, storeDir}).total;
                          }});
    Row("headless start → 30 frames → exit", Ms(headless[0]) + " (--version alone " + Ms(headless[1]) + ")",
        "two WAL databases + 50 keys read " + Ms(headless[2]), Ratio(headless[0], headless[2]), "< 6 ms");

    auto canvas = results.Time("BM_SoftwareCanvasDragFrame/0"), blit = results.Time("BM_SoftwareCanvasDragFrame/1");
    Row("a frame drawn by the software canvas, level screen while dragging", canvas ? Num(*canvas, " ms") : "not run",
        blit ? "SDL's software blit of the same pixel area " + Num(*blit, " ms") : "not run",
        canvas && blit ? Ratio(*canvas, *blit) : "-", "≤ 2×");

    auto drag = results.Time("BM_WindowFrame/0"), idle = results.Time("BM_WindowFrame/1");
    const double shown = results.Counter("BM_WindowFrame/1", "shown");
    Row("an idle frame (nothing moves) in the window",
        idle ? Num(*idle / 1000, " ms") + (shown > 0 ? ", drawn and shown" : ", neither drawn nor shown") +
                   "; CPU of the idle window's loop " + Num(results.Counter("BM_WindowFrame/1", "cpu_percent"), " %")
             : "not run",
        drag ? "a dragging frame " + Num(*drag / 1000, " ms") : "not run", idle && drag ? Ratio(*idle, *drag) : "-",
        "no draw, no present; CPU < 2 %");

    auto headlessDrag = results.Time("BM_DragFrame");
    Row("headless frame while dragging",
        headlessDrag
            ? Num(*headlessDrag, " µs") + ", the piece moved " + Num(results.Counter("BM_DragFrame", "moved_px"), " px")
            : "not run",
        "-", "-", "half of 2.9 µs");

    auto few = results.Time("BM_PagingScrollFrame/60"), many = results.Time("BM_PagingScrollFrame/600");
    Row("level selection with N levels (frame and its draw list)",
        few && many ? "N = 60: " + Num(*few, " µs") + ", N = 600: " + Num(*many, " µs") : "not run", "-",
        few && many ? Ratio(*many, *few) + " for 10× the levels" : "-", "flat in N");

    // Sixty small boards, laid out and exported with their screenshots.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::ofstream(work / "mask.txt") << ".ooo.\nooooo\nooooo\n.ooo.\n";
    std::vector<std::string> generate{tools, "generate"};
    for (int i = 0; i < 60; ++i) {
        const std::string board = "b" + std::to_string(i);
        Spawn({tools, "board", board, "--rows", "4", "--cols", "5", "--mask", "mask.txt", "--no-screenshot"}, "", work);
        generate.push_back(board);
    }
    for (const char* a : {"--seed", "1", "--rounds", "2", "--piece-weights", "0,1,1,0,0,0,0,0,0,0", "--type-weights",
                          "1,2,2,1,1", "--deviation", "2", "--jobs"})
        generate.push_back(a);
    auto batch = [&](int jobs) {
        auto args = generate;
        args.push_back(std::to_string(jobs));
        return Spawn(args, "", work).total;
    };
    // Pure-CPU tasks of the same size: 60 of them take as long as the boards on one worker. Two
    // kinds, since cores shared underneath (a virtual machine's) slow busy code more than code
    // that mostly waits.
    const std::string cpu = (bin / "bench_floor_cpu").string();
    const double one0 = batch(1);
    auto iterations = [&](const char* kind) {
        const double probe = Spawn({cpu, "60", "1", "1000000", kind}).total;
        return std::to_string(static_cast<long long>(1e6 * std::max(0.01, one0) / probe));
    };
    const std::string chainSteps = iterations("chain"), wideSteps = iterations("wide");
    auto cpuFloor = [&](const std::string& steps, const char* kind, int jobs) {
        return [&, steps, kind, jobs] { return Spawn({cpu, "60", std::to_string(jobs), steps, kind}).total; };
    };
    auto times = Medians(
        5, {[&] { return batch(1); }, [&] { return batch(cores); }, cpuFloor(chainSteps, "chain", 1),
            cpuFloor(chainSteps, "chain", cores), cpuFloor(wideSteps, "wide", 1), cpuFloor(wideSteps, "wide", cores)});
    auto speedUp = [&](size_t one) { return times[one] > 0 && times[one + 1] > 0 ? times[one] / times[one + 1] : -1; };
    const double batchUp = speedUp(0), chainUp = speedUp(2), wideUp = speedUp(4);
    Row("batch generation, 60 boards, --jobs 1 vs --jobs " + std::to_string(cores),
        Num(batchUp, "×") + " (" + Ms(times[0]) + " vs " + Ms(times[1]) + ")",
        "pure-CPU tasks of the same size: eight independent chains each " + Num(wideUp, "×") +
            ", one dependency chain each " + Num(chainUp, "×"),
        Ratio(batchUp, wideUp) + " of the eight-chain floor, " + Ratio(batchUp, chainUp) + " of the one-chain",
        "≥ 0.9×");

    // Peak memory in the window, on a display with an accelerated renderer as a player's (the GL
    // driver's own memory is in the floor too): the first frame, then a session of the first two
    // minutes of the road of the first chapter (the selection screens, the tutorial and levels)
    // with its screenshots. The rows above stay off screen.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        Row("peak RSS in the window (needs a display: scripts/bench runs the table under xvfb-run)",
            "not run: no DISPLAY", "-", "-", "< 1.2×");
    } else {
        Run first, bare, quad;
        auto peaks =
            Medians(3, {[&] {
                            first = Spawn({game, "--frames", "1", "--data-dir", data}, "", ".", false, 0, true);
                            return first.ok ? first.peakMb : -1;
                        },
                        [&] {
                            bare = Spawn({(bin / "bench_floor_window").string()}, "", ".", false, 0, true);
                            return bare.ok ? bare.peakMb : -1;
                        },
                        [&] {
                            quad = Spawn({(bin / "bench_floor_window").string(), "quad"}, "", ".", false, 0, true);
                            return quad.ok ? quad.peakMb : -1;
                        }});
        const fs::path road = fs::path(CROPFIT_SOURCE_DIR) / "scripts/demo/road.txt";
        // With no ads, as the road is played everywhere: an interstitial over a result board
        // would take the script's tap and end the session early.
        fs::create_directories(work / "road/data");
        std::ofstream(work / "road/data/AdNetwork.json") << R"({"fillRate": 0})";
        Run session = Spawn({game, "--data-dir", (work / "road/data").string(), "--script", road.string()}, "",
                            work / "road", false, 120, true);
        const double sessionMb = session.peakMb > 0 ? session.peakMb : -1;
        const double heldMb = session.heldMb > 0 ? session.heldMb : -1;
        size_t shots = 0;
        for (auto& e : fs::directory_iterator(work / "road")) shots += e.path().extension() == ".png";
        const std::string drawnBy = session.renderer.empty() ? "not logged" : session.renderer;
        const std::string renderers =
            session.renderer == quad.renderer ? "both " + drawnBy : "game " + drawnBy + ", floor " + quad.renderer;
        Row("peak RSS in the window, on a display (" + renderers + ")",
            "first frame " + Num(peaks[0], " MB") + "; two minutes of the road with " + std::to_string(shots) +
                " screenshots: peak " + Num(sessionMb, " MB") + ", held at the end " + Num(heldMb, " MB"),
            "minimal SDL2 window, one frame with a textured quad " + Num(peaks[2], " MB") + " (cleared only " +
                Num(peaks[1], " MB") + ")",
            "peak " + Ratio(sessionMb, peaks[2]) + ", held at the end " + Ratio(heldMb, peaks[2]) + " (" +
                Ratio(sessionMb, peaks[1]) + ", " + Ratio(heldMb, peaks[1]) + " of the cleared window)",
            "< 1.2× after a whole session");
    }

    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
