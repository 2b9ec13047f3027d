// Idle cost: the real program in a window on its own virtual display, left at the still title,
// against a process that only opens a window and sleeps on its events. CPU time of each over
// the same ten seconds, both running at once so they see the same load; once with SDL's
// software renderer and once with its GL one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kSettleSeconds = 4;  // splash, document, the fade to the title
constexpr double kMeasureSeconds = 10;

// Started with an environment of our choosing; killed and reaped on destruction.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool running() const { return pid_ > 0 && kill(pid_, 0) == 0; }
    // User and system time of every thread so far, in seconds.
    double cpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto close = text.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stod(field);
            if (i == 15) stime = std::stod(field);
        }
        return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = -1;
};

// A virtual display of its own (Xvfb picks a free number); empty when Xvfb cannot start.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> argv = {"Xvfb", "-displayfd",   fd,          "-screen",
                                         "0",    "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[16] = {};
        const ssize_t n = pid_ > 0 ? read(fds[0], number, sizeof number - 1) : 0;
        close(fds[0]);
        if (n > 0) name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

void BM_IdleTitle(benchmark::State& state, const char* renderer) {
    VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed: no display for the window");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() /
                      ("quillmark-idle-" + std::to_string(getpid()) + "-" + renderer);
    std::filesystem::remove_all(data);
    const std::vector<std::string> env = {
        "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
        std::string("SDL_RENDER_DRIVER=") + renderer, "HOME=" + data.string()};
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        Process game({QUILLMARK_BINARY, "--data-dir", data.string()}, env);
        Process sleeper({"/proc/self/exe", "--sleeper"}, env);
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const double game0 = game.cpuSeconds(), sleeper0 = sleeper.cpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        if (!game.running() || !sleeper.running()) {
            state.SkipWithError("a window did not stay open");
            break;
        }
        ours = (game.cpuSeconds() - game0) / kMeasureSeconds;
        baseline = (sleeper.cpuSeconds() - sleeper0) / kMeasureSeconds;
    }
    std::filesystem::remove_all(data);
    state.counters["ours_percent"] = ours * 100;
    state.counters["baseline_percent"] = baseline * 100;
}

// What the baseline runs: a window and nothing but waiting for its events.
int sleepOnEvents() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("sleeper", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          360, 640, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_Quit();
    return 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_IdleTitle, software, "software")
    ->Name("idle/title/software")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleTitle, opengl, "opengl")
    ->Name("idle/title/opengl")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--sleeper") == 0) return sleepOnEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
