/*
 * Turns the parsed command line into one running session. Prepare claims the data folder, opens
 * the preferences and audio, and builds whichever of the bot, script and report the options ask
 * for; Attach then ties the script and report to the application, and Finish writes the results
 * and takes them down. Per-frame work runs in BeforeUpdate hooks, and the loop log in an event
 * subscription; the destructor removes them all. The calls must come in that order, since Attach
 * uses what Prepare made and the destructor closes the store that Finish still saves.
 */
#include "app/AppSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "app/MenuAutopilot.h"
#include "app/RunReport.h"
#include "app/UiDump.h"
#include "endrun/EndRunAutopilot.h"
#include "import/SongImporter.h"
#include "level/Autoplay.h"
#include "level/GameController.h"
#include "music/BeatMapCheck.h"
#include "music/SongData.h"
#include "music/engine/ContentCheck.h"
#include "music/engine/FileController.h"
#include "music/engine/LoadMusicData.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/Files.h"
#include "platform/storage/InstanceLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Screen.h"
#include "platform/window/Application.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/LanguageRow.h"
#include "player/Localization.h"
#include "scenes/InGameScene.h"
#include "services/Base.h"

namespace Beatbound {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so both callers test
// that the path exists first. Binary mode keeps the bytes exact, which an encrypted beat map
// needs.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seconds with three decimals for the log, so 12.3456 reads "12.346"; "-1.000" means no
// GameController is in the world.
std::string SongTimeText() {
    char text[32];
    const auto* game = Engine::World::FindObjectOfType<Tonvale::GameController>();
    std::snprintf(text, sizeof(text), "%.3f", game ? static_cast<double>(game->songTime) : -1.0);
    return text;
}

}  // namespace

AppSession::AppSession(const CommandLineOptions& options) : options_(options) {}

AppSession::~AppSession() {
    // A clean exit: every save written and the last-good copy refreshed, then the folder let go.
    // (A refused start never opened the store: it belongs to the other game.)
    if (instanceLock_) {
        // The lock is released last: let go earlier, a second game could open prefs.db while this
        // one still writes it.
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Close();
        instanceLock_.reset();
    }
    // The focus and import hooks and the stats subscription capture this, so left in place they
    // would call into a destroyed session. A zero handle means Prepare returned before installing
    // that one, or the option was not given.
    if (audioHook_) Engine::World::RemoveHook(audioHook_);
    if (focusHook_) Engine::World::RemoveHook(focusHook_);
    if (importHook_) Engine::World::RemoveHook(importHook_);
    if (statsToken_) Tonvale::GameController::runStatsChanged.Unsubscribe(statsToken_);
}

// Each stage relies on the ones before it, and the first failure returns false with its message in
// error. What was set up by then stays for the destructor, which tests each piece before releasing
// it.
bool AppSession::Prepare(std::string& error) {
    // Before anything is built: every generator of the game derives its stream from this seed.
    if (options_.seed != 0)
        Engine::Random::Seed(options_.seed);
    else
        Engine::Random::SeedFromEntropy();
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(options_.dataDir, ec);
        Engine::Files::SetWritableFolder(options_.dataDir);
    }
    // One game per data folder, before anything reads or writes the store there.
    const fs::path folder = Engine::Files::WritableFolder();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    instanceLock_ = Engine::InstanceLock::Acquire(folder, error);
    if (!instanceLock_) return false;
    Engine::PlayerPrefs::Open(folder / "prefs.db");
    if (!options_.server.empty()) Engine::RemoteConfig::SetServerAddress(options_.server);
    // The addresses of this start are in place before the configuration's listeners hear of it.
    Tonvale::GameResources::SetStartOverrides({.contentServer = options_.server, .leaderboard = options_.leaderboard});
    Engine::EventOrder::shuffleSeed = options_.shuffleEvents;

    // --headless alone gets the virtual device, --headless --realtime the real one, and a windowed
    // run the real one as well.
    const bool virtualAudio = (options_.headless || options_.noRender) && !options_.realtime;
    Engine::Audio::Init(virtualAudio ? Engine::AudioMode::Virtual : Engine::AudioMode::Device);
    // On the virtual device the music plays exactly as far as the game clock moves.
    audioHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [] {
        // The clock is moved before Audio::Update, so the update works on this frame's position
        // and not the last one's.
        if (Engine::Audio::Mode() == Engine::AudioMode::Virtual)
            Engine::Audio::AdvanceVirtual(Engine::Time::unscaledDeltaTime());
        Engine::Audio::Update();
    });

    // Held by reference, so the answer and seed are stored in the pending launch itself;
    // PreparePlay adds the song through the same NextLaunch.
    Tonvale::InGameScene::Launch& launch = Tonvale::InGameScene::NextLaunch();
    launch.continueAnswer = options_.autoplayContinue == "watch" ? Tonvale::DefaultEndRunPopups::Answer::Watch
                                                                 : Tonvale::DefaultEndRunPopups::Answer::Decline;
    launch.randomSeed = options_.seed;
    if (!options_.playAudio.empty() && !PreparePlay(error)) return false;

    if (!options_.autoplay.empty()) {
        // The command line lets through any text after "miss:", so the count is judged here, and a
        // value Parse refuses stops the start.
        auto parsed = Tonvale::Autoplay::Parse(options_.autoplay);
        if (!parsed) {
            error = "bad value for --autoplay: '" + options_.autoplay + "'";
            return false;
        }
        autoplay_ = std::make_unique<Tonvale::Autoplay>(*parsed);
        // The bot also answers the real continue offer. A --play session is one run: it stays on
        // the results, so it ends where its report says it ended. Otherwise it plays the whole
        // loop: home from the first results, a song to download from the list, then next song.
        Tonvale::EndRunAutopilot::Options bot;
        bot.continueAnswer = options_.autoplayContinue == "watch" ? Tonvale::EndRunAutopilot::ContinueAnswer::Watch
                                                                  : Tonvale::EndRunAutopilot::ContinueAnswer::Decline;
        // Without --play the results screens are answered by the end-of-run bot and the menus by
        // MenuAutopilot, so both are needed for the loop to go round.
        if (options_.playAudio.empty()) {
            bot.resultsActions = {Tonvale::EndRunAutopilot::ResultsAction::Home,
                                  Tonvale::EndRunAutopilot::ResultsAction::NextSong};
            menuBot_ = std::make_unique<MenuAutopilot>(MenuAutopilot::Options{});
        } else {
            bot.resultsActions.clear();
        }
        Tonvale::EndRunAutopilot::Configure(bot);
    }
    if (options_.loseFocusAt >= 0) InstallFocusLoss();
    if (!options_.importFiles.empty()) InstallImports();
    if (!PrepareDriving(error)) return false;

    // The number of frames the report is built for. With --max-seconds 10 and --fixed-dt 1/64 it
    // is 640 + 1024 = 1664, the extra covering frames beyond the exact quotient; without a time
    // limit the fixed 200000 stands.
    size_t frames = 200000;
    if (options_.maxSeconds > 0 && options_.fixedDt > 0)
        frames = static_cast<size_t>(options_.maxSeconds / options_.fixedDt) + 1024;
    report_ = std::make_unique<RunReport>(frames);
    // Each endless loop names the source the music went on with, so a cross-fade shows in the log.
    statsToken_ = Tonvale::GameController::runStatsChanged.Subscribe([this](const Tonvale::RunStats& s) {
        // The event fires for other changes to the stats too; comparing with the last logged count
        // gives one line per loop.
        if (s.loopsCompleted == loopsLogged_) return;
        loopsLogged_ = s.loopsCompleted;
        const auto* music = Engine::World::FindObjectOfType<Tonvale::BeatAudio::LoadMusicData>();
        const char* source = !music ? "none" : music->currentSource == &music->musicSourceA ? "A" : "B";
        char text[96];
        std::snprintf(text, sizeof(text), "[App] loop %d speed %.1f music source %s", s.loopsCompleted,
                      static_cast<double>(s.speedFactor), source);
        Engine::Debug::Log(text);
    });
    return true;
}

// Checks both files completely before copying either, so a refused pair leaves the store as it
// was. On success the song waits in NextLaunch for the play scene to pick up.
bool AppSession::PreparePlay(std::string& error) {
    const fs::path audio = options_.playAudio, beat = options_.playBeatMap;
    if (!fs::exists(audio) || !fs::exists(beat)) {
        error = "--play needs a readable audio file and beat map: " + audio.string() + " " + beat.string();
        return false;
    }
    // Refused here with the reason, instead of a level that never starts or lands nothing.
    const std::string beatText = Tonvale::BeatAudio::FileController::DecryptIfNeeded(ReadWhole(beat));
    if (std::string problem = Tonvale::BeatAudio::BeatMapCheck::TextProblem(beatText); !problem.empty()) {
        error = "--play: " + beat.string() + ": " + problem;
        return false;
    }
    // Only the minimum length is lifted, so a short test clip can be played; the other limits keep
    // their defaults.
    Tonvale::BeatAudio::ContentLimits anyLength;
    anyLength.minAudioSeconds = 0;
    if (std::string problem = Tonvale::BeatAudio::ContentCheck::AudioProblem(audio, anyLength); !problem.empty()) {
        error = "--play: " + audio.string() + ": " + problem;
        return false;
    }
    // Text that passes the check above can still fail to parse as a record, and Id and Name are
    // read from the result below.
    const auto song = Tonvale::BeatAudio::Data::SongData::FromText(beatText);
    if (!song) {
        error = "--play: " + beat.string() + ": the beat map is not a beat-map record";
        return false;
    }
    // The song is played from the writable store, where downloaded songs live.
    const fs::path store = Engine::Files::WritableFolder();
    std::error_code ec;
    fs::create_directories(store, ec);
    for (const fs::path& file : {audio, beat}) {
        const fs::path target = store / file.filename();
        // When --play names a file already in the store, source and target are the same file.
        // copy_file reports an error for that, so it is skipped.
        if (fs::exists(target, ec) && fs::equivalent(target, file, ec)) continue;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + file.string() + " into " + store.string() + ": " + ec.message();
            return false;
        }
    }
    Tonvale::LevelSong level;
    level.id = song->Id;
    level.name = song->Name;
    // File names without folders, because the copies lie directly in the store.
    level.sourceAudio = audio.filename().string();
    level.sourceBeat = beat.filename().string();
    // The cast relies on the command line having held --difficulty to 0 through 3.
    level.hard = static_cast<Tonvale::BeatAudio::Data::HardSong>(options_.difficulty);
    Tonvale::InGameScene::NextLaunch().song = level;
    return true;
}

// Applies the options that steer a run from outside. Each one not given leaves its service alone
// or passes on its default, and a bad language or script ends the start with a message.
bool AppSession::PrepareDriving(std::string& error) {
    if (!options_.debugBuild.empty()) Tonvale::Base::SetDebugOverride(options_.debugBuild == "on");
    Tonvale::GameData::storagePartDelayMs = options_.slowStorageMs;
    if (options_.ads) {
        Engine::AdNetwork::SetRewardedAvailability(*options_.ads);
        Engine::AdNetwork::SetInterstitialAvailability(*options_.ads);
    }
    // A simulated notch and home bar on a desktop or headless screen.
    Engine::Screen::SetSafeInsets(static_cast<float>(options_.safeArea[0]), static_cast<float>(options_.safeArea[1]),
                                  static_cast<float>(options_.safeArea[2]), static_cast<float>(options_.safeArea[3]));
    // Fractions of an hour are kept to the nearest second: 1.5 becomes 5400 s and -0.25 becomes
    // -900 s.
    if (options_.clockShiftHours != 0)
        Engine::DeviceClock::SetShift(std::chrono::seconds(std::llround(options_.clockShiftHours * 3600.0)));
    if (!options_.language.empty()) {
        std::string_view name;
        // Gathers every language name during the search, so that the error can list the valid
        // choices.
        std::string known;
        for (const auto& language : Tonvale::LanguageRow::Languages) {
            known += (known.empty() ? "" : ", ") + std::string(language.name);
            // The table's own spelling is kept, not the typed one, so SetLanguage receives a name
            // exactly as the rows hold it.
            if (Engine::SceneManager::NamesEqual(language.name, options_.language)) name = language.name;
        }
        if (name.empty()) {
            error = "bad value for --language: '" + options_.language + "' (one of " + known + ")";
            return false;
        }
        Tonvale::Localization::SetLanguage(name);
    }
    // The script comes last: a step added below this return would run only when a script is given.
    if (options_.inputScript.empty()) return true;
    if (!fs::exists(options_.inputScript)) {
        error = "input script " + options_.inputScript + ": cannot read the file";
        return false;
    }
    std::vector<ScriptStep> steps;
    // The parser leaves its own message in error, and the file name is then put in front of it.
    if (!ParseInputScript(ReadWhole(options_.inputScript), steps, error)) {
        error = "input script " + options_.inputScript + ": " + error;
        return false;
    }
    // Found before the run starts, so a script does not play for minutes and then fail at a
    // screenshot step.
    if (options_.noRender)
        for (const ScriptStep& step : steps)
            if (step.kind == ScriptStep::Kind::Screenshot) {
                error = "input script " + options_.inputScript + ": line " + std::to_string(step.line) +
                        ": screenshot needs rendered frames (--headless or a window), not --no-render";
                return false;
            }
    InputScriptRunner::Options run;
    // The parser accepts only values from 0 up for --max-seconds, so a negative one means the
    // option was not given. A windowed run stays open after the last step.
    run.quitWhenDone = (options_.headless || options_.noRender) && options_.maxSeconds < 0;
    script_ = std::make_unique<InputScriptRunner>(std::move(steps), run);
    return true;
}

void AppSession::Attach(Engine::Application& app) {
    if (script_) script_->Attach(app);
    if (report_) {
        // onChanged tells of later changes only, so the level in force now is recorded by hand
        // first.
        report_->OnQualityLevel(app.quality().level());
        app.quality().onChanged = [this](int level) {
            // Finish destroys the report while the application may still hold this callback, hence
            // the second test.
            if (report_) report_->OnQualityLevel(level);
        };
    }
}

// Gives the same answer before and after Finish, which copies the script's result into
// scriptFailed_ before destroying it. A failed script outranks whatever code the loop returned.
int AppSession::ExitCode(int loopCode) const {
    if (scriptFailed_ || (script_ && script_->failed())) return InputScriptRunner::kFailedExitCode;
    return loopCode;
}

// The files go to the importer once the start-up has made it, as if dropped onto the window.
void AppSession::InstallImports() {
    importHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [this] {
        // Exists is asked first so that this hook does not reach for an importer the start-up has
        // not made yet. It tries again every frame until then, and after the hand-over it stays
        // installed but does nothing.
        if (importsGiven_ || !Tonvale::Import::SongImporter::Exists()) return;
        Tonvale::Import::SongImporter* importer = Tonvale::Import::SongImporter::Instance();
        if (!importer) return;
        importsGiven_ = true;
        for (const std::string& file : options_.importFiles) {
            std::error_code ignored;
            // A relative path on the command line is resolved against the process's working folder
            // before the importer sees it.
            const fs::path path = fs::absolute(file, ignored);
            Engine::Debug::Log("[App] --import " + path.string());
            importer->Add(path.string());
        }
    });
}

// A small state machine that takes at most one step per call, kept in focusStage_. It waits for
// the song time, takes focus away, gives it back on the next call, then watches for play to resume
// and logs where. Stage 3 falls to the default case, so the loss happens once per session.
void AppSession::InstallFocusLoss() {
    focusHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [this] {
        const auto* game = Engine::World::FindObjectOfType<Tonvale::GameController>();
        switch (focusStage_) {
            // The 1e-6 absorbs rounding in the song clock: with --lose-focus-at 5, a songTime of
            // 4.9999995 already counts as reached.
            case 0:
                // Counted on the run's own clock, so a level that loads slowly cannot make it come early.
                if (!game || !game->isPlaying || game->songTime + 1e-6 < options_.loseFocusAt) return;
                Engine::Debug::Log("[App] focus lost at song time " + SongTimeText());
                Engine::World::SendApplicationFocus(false);
                focusStage_ = 1;
                return;
            case 1:
                Engine::World::SendApplicationFocus(true);
                focusStage_ = 2;
                return;
            case 2:
                // The clock as it stood when the tap resumed play (the frame of the tap moves it on).
                if (game && !game->isPlaying) pausedAt_ = SongTimeText();
                if (game && game->isPlaying) {
                    Engine::Debug::Log("[App] resumed at song time " + pausedAt_);
                    focusStage_ = 3;
                }
                return;
            default: return;
        }
    });
}

// The order matters. Counting stops first, so the dump and the teardown stay out of the report's
// figures; the script's failure is read before the script is destroyed; and the report is written
// once script and bots are gone. Preferences are saved here but stay open until the destructor.
void AppSession::Finish() {
    if (report_) report_->StopCounting();
    if (!options_.dumpUiPath.empty()) WriteUiDump(options_.dumpUiPath);
    scriptFailed_ = script_ && script_->failed();
    script_.reset();
    autoplay_.reset();
    menuBot_.reset();
    if (report_ && !options_.reportPath.empty()) report_->Write(options_.reportPath);
    report_.reset();
    Engine::PlayerPrefs::Save();
    Engine::RemoteConfig::Shutdown();
}

}  // namespace Beatbound
