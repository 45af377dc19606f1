// Whole processes, from start to exit: the demonstration's three screens
// of `plotshow 18` on the png device (three PNG files), and the cairo
// yardstick that draws one dashboard and writes its PNG. Each iteration
// starts the program and waits for it; the figure is wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace plotshow::bench {
namespace {

// A scratch folder for the programs' files, removed afterwards.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plotshow-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the program with the arguments and the environment of this one
// less its GRAPHICS_* variables (this program's own device choice) plus
// extra_env; standard input and output from and to /dev/null. True when
// it exits with 0.
bool run(const std::vector<std::string>& args, const std::vector<std::string>& extra_env)
{
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, 9) != "GRAPHICS_")
            env_text.emplace_back(*e);
    env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> envp;
    for (std::string& e : env_text)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_text = args;
    std::vector<char*> argv;
    for (std::string& a : arg_text)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The per-unit figure is wall time: this process's own processor time
// while it waits is next to nothing.
void process(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = run(args, env);
        total += std::chrono::steady_clock::now() - start;
        if (!ran) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["per_run"] =
            std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
}

void demo_png_run(benchmark::State& state)
{
    const Scratch scratch;
    // Quiet, as a script would run it: the benchmark's own output stays readable.
    process(state, {PLOTSHOW_DEMO_PROGRAM, "18"},
            {"GRAPHICS_DEVICE=png", "GRAPHICS_OUTPUT=" + scratch.path(), "GRAPHICS_QUIET=1"});
    if (!std::filesystem::exists(scratch.path() + "/screen-3.png"))
        state.SkipWithError("the run wrote no third screen");
}

void cairo_png_run(benchmark::State& state)
{
    const Scratch scratch;
    process(state, {PLOTSHOW_CAIRO_PROGRAM, scratch.path() + "/dashboard.png"}, {});
}

} // namespace

BENCHMARK(demo_png_run)->Name("process/plotshow_18_png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cairo_png_run)->Name("process/cairo_dashboard_png")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace plotshow::bench
