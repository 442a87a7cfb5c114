// Starts the game from its command line: the user data folder, preferences, string tables, the backend, sound,
// the scenes, and then the window loop or a headless run.
#pragma once

#include <functional>

namespace ht {

struct AppConfig {
    /// Registers the game's scenes (SceneManager::Register) and its driver commands and options.
    std::function<void()> registerGame;
    /// The scene opened when the command line names none.
    const char* firstScene = "StartScene";
    const char* version = "0.0.0";
};

int RunApp(int argc, char** argv, const AppConfig& config);

/// Makes memory freed by large blocks (a picture's pixels once its texture is made, a finished sound) go back to
/// the system at once instead of staying with the process. RunApp calls it; so do benchmarks that measure memory.
void ReturnLargeFreesToTheSystem();

}  // namespace ht
