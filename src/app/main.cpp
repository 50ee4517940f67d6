// Beatbound: parses the command line, sets up the session (folders, server, audio, the --play song,
// the bot finger, the run report), registers every scene, opens the window (or an offscreen one),
// loads the first scene and runs the frame loop. The report is written at exit in any scene.
#include <SDL2/SDL.h>

#include <cstdio>

#include "app/AppScenes.h"
#include "app/AppSession.h"
#include "app/CommandLine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Application.h"
#include "scenes/InGameScene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/Http.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/UiSystem.h"
#include "player/Localization.h"

namespace {

// The whole font files lie beside the page (the packaged ones are cut to the game's own texts).
// The one fetched stays in the page's memory, not in the player's folder: the browser's cache
// keeps it for a later visit.
void FetchWholeFont(const std::string& address, std::function<void(const std::string&)> done) {
    // A plain path under the page's folder only: the list is packaged, yet nothing reaches past it.
    const bool plain = !address.empty() && address.size() < 200 && address.front() != '/' &&
                       address.find("..") == std::string::npos &&
                       std::all_of(address.begin(), address.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.' || c == '/';
                       });
    if (!plain) {
        Engine::Debug::LogWarning("[Web] not a font address beside the page: " + address);
        done("");
        return;
    }
    const std::string resolve = "new URL('" + address + "', document.baseURI).href";
    const std::string url = emscripten_run_script_string(resolve.c_str());
    const std::string path = "/tmp/" + address.substr(address.rfind('/') + 1);
    Engine::HttpOptions options;
    options.timeoutMs = 300000;
    options.lowSpeedBytesPerSecond = 1024;
    options.lowSpeedSeconds = 30;
    options.maxBytes = 64u << 20;
    options.onComplete = [done, url](Engine::HttpRequest& request) {
        if (request.Succeeded()) {
            Engine::Debug::Log("[Web] whole font fetched: " + url);
            done(request.DestinationPath());
        } else {
            Engine::Debug::LogWarning("[Web] whole font not fetched: " + url + ": " + request.Error());
            done("");
        }
    };
    Engine::Http::Download(url, path, std::move(options));
}

// The player's language, at start and whenever they pick another: a CJK one fetches the whole font
// at once rather than at the first character the cut lacks.
void FollowLanguageForFonts() {
    static std::string seen;
    const std::string& now = Tonvale::Localization::CurrentLanguage();
    if (now == seen) return;
    seen = now;
    if (Engine::TextEngine* engine = Engine::UiSystem::textEngine())
        engine->WantWholeFontsFor(Engine::LanguageTag(now));
}

}  // namespace
#endif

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
    std::string scene = cli.scene;
    if (scene.empty())
        scene = cli.playAudio.empty() ? Beatbound::FirstScene() : std::string(Tonvale::InGameScene::Name);
    if (!Engine::SceneManager::IsRegistered(scene)) {
        Engine::Debug::LogError("No scene named " + scene);
        SDL_Quit();
        return 2;
    }

    Engine::ApplicationOptions options;
    options.video = cli.noRender   ? Engine::VideoMode::NoRender
                    : cli.headless ? Engine::VideoMode::Headless
                                   : Engine::VideoMode::Windowed;
    options.window.width = cli.width;
    options.window.height = cli.height;
    if (cli.sizeGiven) {  // a screen of that shape without drawing (the dump's checks at any aspect)
        options.virtualWidth = cli.width;
        options.virtualHeight = cli.height;
    }
    options.fixedDeltaTime = cli.fixedDt;
    options.realtime = cli.realtime;
    options.maxSeconds = cli.maxSeconds;
    options.screenshotPath = cli.screenshotPath;
    options.screenshotAt = cli.screenshotAt;

#ifdef __EMSCRIPTEN__
    // The page calls the frames after main has returned, so the session and the loop live on past
    // it; the end of the loop (a quit, the time limit) finishes them and tells the page.
    static std::optional<Beatbound::AppSession> session;
    static std::optional<Engine::Application> app;
    Engine::UiSystem::SetFontFetcher(FetchWholeFont);
    Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, FollowLanguageForFonts);
    session.emplace(cli);
    if (!session->Prepare(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    app.emplace(options);
    app->onStarted = [scene] { Engine::SceneManager::LoadScene(scene); };
    app->onSdlEvent = [](const SDL_Event& e) { Engine::TextInput::HandleSdlEvent(e); };
    app->onStopped = [](int stopped) {
        session->Finish();
        const int code = session->ExitCode(stopped);
        Engine::World::Reset();
        Engine::Audio::Shutdown();
        const std::string call = "if (Module.onGameStopped) Module.onGameStopped(" + std::to_string(code) + ");";
        emscripten_run_script(call.c_str());
    };
    if (!app->Initialize()) return 1;
    session->Attach(*app);
    return app->Run();
#else
    int code = 1;
    {
        Beatbound::AppSession session(cli);
        if (!session.Prepare(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (!cli.headless && !cli.noRender)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Beatbound", error.c_str(), nullptr);
            SDL_Quit();
            return 2;
        }
        {
            Engine::Application app(options);
            const bool autoQuality = cli.quality == "auto" || (cli.quality.empty() && !cli.headless && !cli.noRender);
            app.quality().automatic = autoQuality;
            app.quality().SetLevel(autoQuality || cli.quality.empty() ? 0 : cli.quality[0] - '0');
            app.onStarted = [&] { Engine::SceneManager::LoadScene(scene); };
            // Typing and IME composition reach the focused input field.
            app.onSdlEvent = [](const SDL_Event& e) { Engine::TextInput::HandleSdlEvent(e); };
            if (app.Initialize()) {
                session.Attach(app);
                code = app.Run();
            }
            session.Finish();
            code = session.ExitCode(code);
            Engine::World::Reset();
        }
    }
    Engine::Audio::Shutdown();
    SDL_Quit();
    return code;
#endif
}
