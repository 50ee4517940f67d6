// Beatbound: parses the command line, opens the window (or an offscreen one), loads the first scene
// and runs the frame loop.
#include <SDL2/SDL.h>

#include <cstdio>

#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/window/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Beatbound::CommandLineOptions cli;
    std::string error;
    if (!Beatbound::ParseCommandLine(args, cli, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Beatbound::CommandLineUsage().c_str());
        return 2;
    }
    if (cli.showHelp) {
        std::printf("%s", Beatbound::CommandLineUsage().c_str());
        return 0;
    }
    SDL_SetHint(SDL_HINT_APP_NAME, "Beatbound");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    Beatbound::RegisterScenes();
    const std::string scene = cli.scene.empty() ? Beatbound::FirstScene() : cli.scene;
    if (!Engine::SceneManager::IsRegistered(scene)) {
        Engine::Debug::LogError("No scene named " + scene);
        SDL_Quit();
        return 2;
    }

    Engine::ApplicationOptions options;
    options.video = cli.noRender ? Engine::VideoMode::NoRender
                    : cli.headless ? Engine::VideoMode::Headless : Engine::VideoMode::Windowed;
    options.window.width = cli.width;
    options.window.height = cli.height;
    options.fixedDeltaTime = cli.fixedDt;
    options.maxSeconds = cli.maxSeconds;
    options.screenshotPath = cli.screenshotPath;
    options.screenshotAt = cli.screenshotAt;
    int code = 1;
    {
        Engine::Application app(options);
        app.onStarted = [&] { Engine::SceneManager::LoadScene(scene); };
        if (app.Initialize()) code = app.Run();
    }
    SDL_Quit();
    return code;
}
