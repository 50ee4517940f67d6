/*
 * Waits for the song list to settle, then presses one play button by sending it a click. Two
 * subscriptions feed Tick: the ready event opens the gate and restarts the frame count, and a
 * scene change closes it. Tick, hooked before each frame's updates, counts frames without a
 * loading overlay, asks ChooseCell for a target and clicks it. The hook and both subscriptions
 * capture this object, so the destructor removes them.
 */
#include "app/MenuAutopilot.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "frontend/music/CellBaiHat.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/music/UISongList.h"
#include "frontend/splash/LoadingScreen.h"
#include "music/engine/FileController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "player/SongUserState.h"

namespace Beatbound {

namespace {

// True when either folder has the file. The writable path is optional, so it is tested before it
// is dereferenced, and the packaged folder is the fallback.
bool Stored(const std::string& name) {
    const auto writable = Tonvale::BeatAudio::FileController::PersistentPath(name);
    if (writable && Engine::Files::Exists(*writable)) return true;
    return Engine::Files::Exists(Engine::Files::PackagedFolder() / std::filesystem::path(name));
}

}  // namespace

MenuAutopilot::MenuAutopilot(Options options) : options_(options) {
    readyToken_ = Tonvale::Menu_TabMusic::ListReady.Subscribe([this] {
        listReady_ = true;
        readyFrames_ = 0;
    });
    // A list is ready only in the scene that filled it.
    sceneToken_ = Engine::SceneManager::activeSceneChanged.Subscribe([this](Engine::Scene&) { listReady_ = false; });
    hook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [this] { Tick(); });
}

MenuAutopilot::~MenuAutopilot() {
    if (hook_) Engine::World::RemoveHook(hook_);
    if (readyToken_) Tonvale::Menu_TabMusic::ListReady.Unsubscribe(readyToken_);
    if (sceneToken_) Engine::SceneManager::activeSceneChanged.Unsubscribe(sceneToken_);
}

// Both files must be absent: a song with its audio stored but no beat map returns false, as does a
// cell with no song.
bool MenuAutopilot::NeedsDownload(const Tonvale::CellBaiHat& cell) {
    return cell.song && !Stored(cell.song->info.source_Audio) && !Stored(cell.song->info.source_Beat);
}

Tonvale::CellBaiHat* MenuAutopilot::ChooseCell() const {
    const auto* tab = Engine::World::FindObjectOfType<Tonvale::Menu_TabMusic>();
    const Tonvale::UISongList* list = tab ? tab->songList.Get() : nullptr;
    if (!list) return nullptr;
    // The cell on screen whose song comes first in the list, so every run picks the same one.
    Tonvale::CellBaiHat* chosen = nullptr;
    // Starts one past the last valid index. A song that std::find cannot locate also gets this
    // value, so the strict comparison below rejects its cell.
    size_t chosenIndex = list->shownSongs.size();
    Engine::World::ForEachObject([&](Engine::GameObject& object) {
        if (!object.activeInHierarchy() || object.IsDestroying()) return;
        auto* cell = object.GetComponent<Tonvale::CellBaiHat>();
        if (!cell || cell->isDownloading || !NeedsDownload(*cell)) return;
        const Engine::Button* play = cell->playButton.Get();
        if (!play || !play->gameObject().activeInHierarchy() || !play->IsInteractable()) return;
        const auto at = std::find(list->shownSongs.begin(), list->shownSongs.end(), cell->song);
        const auto index = static_cast<size_t>(at - list->shownSongs.begin());
        if (index < chosenIndex) {
            chosen = cell;
            chosenIndex = index;
        }
    });
    return chosen;
}

void MenuAutopilot::Tick() {
    if (tapped_ || !listReady_) return;
    // The list shows once the loading overlay has gone.
    if (Tonvale::LoadingScreen::Existing()) {
        readyFrames_ = 0;
        return;
    }
    // With settleFrames at 30, ready frames 1 to 30 return here and frame 31 goes on. If no cell
    // qualifies then, the count stays past the limit and every later frame tries again.
    if (++readyFrames_ <= options_.settleFrames) return;
    Tonvale::CellBaiHat* cell = ChooseCell();
    if (!cell) return;
    Engine::Button& play = *cell->playButton.Get();
    Engine::PointerEventData tap;
    tap.pressed = Engine::Handle<Engine::GameObject>(&play.gameObject());
    tap.hit = tap.pressed;
    tap.eligibleForClick = true;
    // Set before the click is delivered, so nothing the click triggers can lead to a second tap.
    tapped_ = true;
    Engine::Debug::Log("[MenuBot] play: " + cell->song->info.Name + " (not downloaded yet)");
    play.OnPointerClick(tap);
}

}  // namespace Beatbound
