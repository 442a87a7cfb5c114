// Hollowtide 2: the game's entry point.
#include "app/GameScenes.h"
#include "platform/engine/App.h"

#ifndef HT_VERSION
// Used only when the build defines no HT_VERSION itself, so a value given to the compiler wins.
#define HT_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    ht::AppConfig config;
    config.registerGame = hollowtide::RegisterGame;
    config.firstScene = "StartScene";
    config.version = HT_VERSION;
    return ht::RunApp(argc, argv, config);
}
