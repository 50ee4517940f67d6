/*
 * Static helpers around the debug flag, the rating record, the store link and sharing. The debug
 * override is an atomic, while the link prefix and the opener share one mutex. Sharing is the one
 * helper that needs a live object: it runs as a routine, so it goes through Instance(), which
 * makes the component on demand.
 */
#include "services/Base.h"

#include <atomic>
#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LogEventController.h"
#include "services/Logger.h"

namespace Tonvale {

namespace {

#if !defined(NDEBUG) || defined(BB_DEBUG_BUILD)
constexpr bool kBuildIsDebug = true;
#else
constexpr bool kBuildIsDebug = false;
#endif

constexpr int kNoOverride = -1;
std::atomic<int> debugOverride{kNoOverride};  // read by loggers on worker threads too

Engine::Handle<Base> instance;
// Guards the prefix and the opener. It is not recursive, so nothing that takes it may be called
// while it is held.
std::mutex settingsMutex;
std::string storePagePrefix = "https://apps.tonvale.com/details?id=";
std::function<bool(std::string_view)> linkOpener;

}  // namespace

Base& Base::Instance() {
    if (Base* known = instance.Get()) return *known;
    Engine::GameObject& object = Engine::GameObject::Create("Base");
    Base& made = object.AddComponent<Base>();
    instance = Engine::Handle<Base>(made);
    return made;
}

bool Base::IS_DEBUG() {
    const int forced = debugOverride.load();
    return forced == kNoOverride ? kBuildIsDebug : forced != 0;
}

void Base::SetDebugOverride(std::optional<bool> isDebug) {
    // Packs three states into one int: 1 forces debug, 0 forces release, -1 returns to the build's
    // own flag.
    debugOverride.store(isDebug ? (*isDebug ? 1 : 0) : kNoOverride);
}

bool Base::isRatedMe() { return Engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1; }

void Base::SetIsRatedMe(bool rated) {
    Engine::PlayerPrefs::SetInt(kRatedKey, rated ? 1 : 0);
    Engine::PlayerPrefs::Save();  // the record must outlive a killed process
}

void Base::RateMe() {
    const std::string link = StorePageLink();
    Logger::LogEvent("[Rate]", "Rate me: " + link);
    // Recorded before the link is opened and whatever OpenLink returns, so a failed opening still
    // counts as rated.
    SetIsRatedMe(true);
    OpenLink(link);
    LogEventController::LogEvent("Rate_real_rate", "");
}

bool Base::OpenLink(std::string_view link) {
    std::function<bool(std::string_view)> opener;
    {
        // Copies the opener under the lock and calls it after release, so an opener may itself use
        // StorePageLink or SetLinkOpener without deadlock.
        std::lock_guard lock(settingsMutex);
        opener = linkOpener;
    }
    return opener ? opener(link) : Engine::Device::OpenURL(link);
}

void Base::ShareGame() { Instance().StartRoutine(ShareRoutine()); }

Engine::Routine Base::ShareRoutine() {
    co_await Engine::EndOfFrame{};
    Engine::Debug::Log("Share game");
    // The share sheet takes one text here; title and subject are Android extras of the same intent.
    Engine::Device::ShareText("I just found out this awesome game. Do you want to play this game with me?\n " +
                              StorePageLink());
}

void Base::SetStorePageAddress(std::string prefix) {
    std::lock_guard lock(settingsMutex);
    storePagePrefix = std::move(prefix);
}

std::string Base::StorePageLink() {
    std::lock_guard lock(settingsMutex);
    return storePagePrefix + Engine::Device::AppIdentifier();
}

void Base::SetLinkOpener(std::function<bool(std::string_view)> opener) {
    std::lock_guard lock(settingsMutex);
    linkOpener = std::move(opener);
}

void Base::Awake() {
    // The first live instance stays registered; a later Base neither replaces it nor, in
    // OnDestroy, clears its handle.
    if (!instance.IsValid()) instance = Engine::Handle<Base>(this);
}

void Base::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Tonvale
