#pragma once
// What one process of the game sets up around the scenes, from its command line: folders, content
// server, audio device (a virtual one in headless runs), the --play song, the bot finger, the
// scripted focus loss, the input script, the device clock's shift, the language and the run report.
// With --autoplay and no --play the bot plays the whole loop through the menus as well.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Event.h"

namespace Engine {
class Application;
class InstanceLock;
}  // namespace Engine

namespace Tonvale {
class Autoplay;
}

namespace Beatbound {

class InputScriptRunner;
class MenuAutopilot;
class RunReport;

class AppSession {
public:
    explicit AppSession(const CommandLineOptions& options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Before the first scene: false (and a message) when another game holds the data folder or
    // the --play files cannot be used.
    bool Prepare(std::string& error);
    // The loop is initialised (the renderer installed): the input script plays through it.
    void Attach(Engine::Application& app);
    // At exit, whatever scene is active: the UI dump, the report, then the services that must stop.
    void Finish();
    // The process's exit code given the loop's: a failed script step makes the run fail.
    int ExitCode(int loopCode) const;

private:
    bool PreparePlay(std::string& error);
    bool PrepareDriving(std::string& error);
    void InstallFocusLoss();
    void InstallImports();

    CommandLineOptions options_;
    std::unique_ptr<Engine::InstanceLock> instanceLock_;  // held until the store is closed
    std::unique_ptr<Tonvale::Autoplay> autoplay_;
    std::unique_ptr<MenuAutopilot> menuBot_;  // the menus' part of the bot, when not --play
    std::unique_ptr<RunReport> report_;
    std::unique_ptr<InputScriptRunner> script_;  // --input-script only: nothing runs without one
    bool scriptFailed_ = false;
    int audioHook_ = 0, focusHook_ = 0, importHook_ = 0;
    bool importsGiven_ = false;
    Engine::EventToken statsToken_ = 0;
    int loopsLogged_ = 0;
    std::string pausedAt_;
    int focusStage_ = 0;  // 0 waiting, 1 focus lost, 2 given back, 3 resume seen
};

}  // namespace Beatbound
