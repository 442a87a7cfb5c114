// A whole headless process: from its start to the end of the first frame of the start screen, and exit.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

void BM_HeadlessProcessFirstFrame(benchmark::State& state) {
    // One folder serves all iterations, so a later launch finds whatever an earlier one left
    // there.
    const std::string dataDir = (std::filesystem::temp_directory_path() / "hollowtide-bench-start").string();
    std::filesystem::create_directories(dataDir);
    const std::string game = HT_GAME_BINARY;
    // The pointers borrow the buffers of `game` and `dataDir`, which must outlive the loop; the
    // final nullptr ends the list.
    char* argv[] = {const_cast<char*>(game.c_str()), const_cast<char*>("--headless"), const_cast<char*>("--scene"),
                    const_cast<char*>("StartScene"), const_cast<char*>("--data-dir"),
                    const_cast<char*>(dataDir.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        // Blocks until the child ends, so an iteration spans its whole life, and reaps it.
        waitpid(pid, &status, 0);
        // The exit code means something only after a normal exit, hence the order; death by a
        // signal also fails.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    std::filesystem::remove_all(dataDir);
}
// Real time, because the work happens in the child while this process mostly waits.
BENCHMARK(BM_HeadlessProcessFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
