/*
 * Loads the packaged game data and configuration into one shared object and hands out a limited
 * number of gem rewards a day. Creation fills whatever data was left unset; the start then turns
 * the configuration text into plain JSON, spreads it over the fields through two key tables, lays
 * the start overrides on top and raises onConfigLoaded. The daily count lives both in
 * videoGemsToday and in the preferences, and a reward reloads it from there before testing it
 * against GEM_ADS_MAX.
 */
#include "player/GameResources.h"

#include <array>
#include <ctime>

#include <nlohmann/json.hpp>

#include "music/StringCipher.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/BallData.h"
#include "player/GroundData.h"
#include "player/Localization.h"
#include "player/LocalizeConfig.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "player/SoundEffectData.h"

#ifndef BB_GAME_CONFIG_PASS
#error "BB_GAME_CONFIG_PASS is set by src/player/CMakeLists.txt"
#endif
#ifndef BB_LEADERBOARD_KEY
#error "BB_LEADERBOARD_KEY is set by src/player/CMakeLists.txt"
#endif

namespace Tonvale {

namespace {

// Pairs a configuration key with the member it fills, so ApplyConfig can loop over a table. A
// member pointer carries the field's type, which is why strings need their own struct.
struct IntKey {
    std::string_view key;
    int GameResources::*field;
};
struct TextKey {
    std::string_view key;
    std::string GameResources::*field;
};

// The array size must match the rows: a row removed without lowering it leaves a last entry with a
// null member pointer, which ApplyConfig would dereference.
constexpr std::array<IntKey, 9> kIntKeys{{
    {"LEADERBOARD_MODE_ID", &GameResources::leaderboardModeId},
    {"GEM_ADS_VALUE", &GameResources::GEM_ADS_VALUE},
    {"GEM_ADS_MAX", &GameResources::GEM_ADS_MAX},
    {"COIN_CONVERT_1", &GameResources::COIN_CONVERT_1},
    {"COIN_CONVERT_2", &GameResources::COIN_CONVERT_2},
    {"COIN_CONVERT_3", &GameResources::COIN_CONVERT_3},
    {"GEM_CONVERT_1", &GameResources::GEM_CONVERT_1},
    {"GEM_CONVERT_2", &GameResources::GEM_CONVERT_2},
    {"GEM_CONVERT_3", &GameResources::GEM_CONVERT_3},
}};

constexpr std::array<TextKey, 8> kTextKeys{{
    {"LEADERBOARD_URL", &GameResources::leaderboardUrl},
    {"POLICY_URL", &GameResources::policyUrl},
    {"TERM_OF_USE_URL", &GameResources::termsUrl},
    {"FANPAGE_URL", &GameResources::fanpageUrl},
    {"MORE_GAMES_URL", &GameResources::moreGamesUrl},
    {"LINK_SERVER", &GameResources::LINK_SERVER},
    {"LINK_CONFIG", &GameResources::LINK_CONFIG},
    {"KEY_CONFIG", &GameResources::KEY_CONFIG},
}};

int DayOfMonth() { return Engine::DeviceClock::LocalNow().tm_mday; }

// A static inside the function exists from its first use, so overrides can be stored before any
// GameResources object is created.
GameResources::StartOverrides& Overrides() {
    static GameResources::StartOverrides overrides;
    return overrides;
}

}  // namespace

std::string_view GameResources::ConfigPassPhrase() { return BB_GAME_CONFIG_PASS; }

std::string_view GameResources::LeaderboardKey() { return BB_LEADERBOARD_KEY; }

Engine::EventToken GameResources::AddConfigLoaded(std::function<void()> handler) {
    return onConfigLoaded.Subscribe(std::move(handler));
}

void GameResources::RemoveConfigLoaded(Engine::EventToken token) { onConfigLoaded.Unsubscribe(token); }

void GameResources::SetStartOverrides(StartOverrides overrides) { Overrides() = std::move(overrides); }

// Data the scene has already set is kept. Texts() is called only for its side effect of loading
// the table.
void GameResources::OnCreated() {
    if (!ballData) ballData = BallData::LoadPackaged();
    if (!soundEffects) soundEffects = SoundEffectData::LoadPackaged();
    Texts();
    GroundData::RegisterPackaged();
}

const LocalizeConfig& GameResources::Texts() {
    if (!localizeConfig) localizeConfig = LocalizeConfig::LoadPackaged();
    return *localizeConfig;
}

void GameResources::Start() {
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Time::SetTargetFrameRate(60);
    Localization::StartUp();
    // The leaderboard client reads leaderboardUrl and leaderboardModeId from here when it starts.
    ReadConfig(Engine::Files::ReadPackagedText(ConfigResource));
    // This must follow ReadConfig, which clears and refills both fields, and precede the raise, so
    // that handlers see the final addresses. An empty override keeps the packaged value.
    if (!Overrides().contentServer.empty()) LINK_SERVER = Overrides().contentServer;
    if (!Overrides().leaderboard.empty()) leaderboardUrl = Overrides().leaderboard;
    onConfigLoaded.Raise();
    LoadVideoGemCount();
}

// Both failure paths still apply an empty object, so values from an earlier read don't survive a
// failed one. groundThemeCount is set before anything can fail.
bool GameResources::ReadConfig(std::string_view text) {
    groundThemeCount = GroundThemes;
    std::string plain;
    if (text.starts_with("{")) {
        plain = std::string(text);
    } else if (auto deciphered = BeatAudio::StringCipher::Decrypt(text, ConfigPassPhrase())) {
        plain = std::move(*deciphered);
    } else {
        Engine::Debug::LogError("GameConfig: cannot decipher the game configuration");
        ApplyConfig(nlohmann::json::object());
        return false;
    }
    std::string error;
    auto parsed = Engine::ParseJson(plain, &error);
    // Valid JSON that is not an object, such as an array, is refused too, because the fields are
    // looked up by key.
    if (!parsed || !parsed->is_object()) {
        Engine::Debug::LogError("GameConfig: unreadable game configuration: " + error);
        ApplyConfig(nlohmann::json::object());
        return false;
    }
    ApplyConfig(*parsed);
    return true;
}

void GameResources::ApplyConfig(const nlohmann::json& config) {
    Engine::JsonReader reader(config);
    for (const auto& entry : kIntKeys) {
        // Reset first, so a key absent from the text leaves 0 and not the value of a previous
        // read.
        this->*entry.field = 0;
        reader.Field(entry.key, this->*entry.field);
    }
    for (const auto& entry : kTextKeys) {
        (this->*entry.field).clear();
        reader.Field(entry.key, this->*entry.field);
    }
    // Only the first reading error is logged; the fields stay as the loops left them.
    if (!reader.Ok()) Engine::Debug::LogError("GameConfig: " + reader.Errors().front());
}

void GameResources::LoadVideoGemCount() {
    const int today = DayOfMonth();
    // The default 0 is no day of the month (those run from 1 to 31), so with nothing stored yet
    // the code goes on to the reset below.
    if (Engine::PlayerPrefs::GetInt(dayWatchAdsOnMapInDay, 0) == today) {
        videoGemsToday = Engine::PlayerPrefs::GetInt(numberWatchAdsOnMapInDay, 0);
        return;
    }
    Engine::PlayerPrefs::SetInt(dayWatchAdsOnMapInDay, today);
    videoGemsToday = 0;
    Engine::PlayerPrefs::SetInt(numberWatchAdsOnMapInDay, 0);
    Engine::PlayerPrefs::Save();
}

void GameResources::GrantVideoGems(const std::function<void(bool)>& callback) {
    // A new day may have begun since the count was loaded (the app stayed open past midnight).
    LoadVideoGemCount();
    // When the configuration could not be read, GEM_ADS_MAX is 0 and 0 >= 0 refuses every request.
    if (videoGemsToday >= GEM_ADS_MAX) {
        if (callback) callback(false);
        noticeRequested.Raise(Localization::Text(kTextDailyLimit));
        return;
    }
    if (Engine::AdNetwork::IsInterstitialReady()) {
        Engine::AdNetwork::ShowInterstitial();
    } else if (Engine::AdNetwork::IsRewardedVideoAvailable()) {
        Engine::AdNetwork::ShowRewardedVideo();
    } else {
        // Nothing was shown, so nothing is counted or granted; the limit test above has already
        // established that videos are left.
        if (callback) callback(true);
        noticeRequested.Raise(Localization::Text(kTextNoVideo));
        return;
    }
    // Granted as soon as the video starts. The gems and the day's count are one store change, so
    // a killed app never keeps the gems without the count, or the count without the gems.
    ++videoGemsToday;
    {
        // The braces end the grant's lifetime before the sound and the notice, so keep both
        // preference writes and AddGems inside them.
        PlayerStore::Grant grant;  // on disk before the notice shows the gems
        Engine::PlayerPrefs::SetInt(dayWatchAdsOnMapInDay, DayOfMonth());
        Engine::PlayerPrefs::SetInt(numberWatchAdsOnMapInDay, videoGemsToday);
        PlayerStore::AddGems(GEM_ADS_VALUE);
    }
    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect("Gem_Eat");
    noticeRequested.Raise(Localization::Text(kTextReceived) + " " + std::to_string(GEM_ADS_VALUE) + " " +
                          Localization::Text(kTextGems));
    // With GEM_ADS_MAX at 3, the second video passes true, while the third brings the count to 3
    // and passes false.
    if (callback) callback(videoGemsToday < GEM_ADS_MAX);
}

void GameResources::CopyPackagedMusic(std::string_view name) {
    const auto target = Engine::Files::WritableFolder() / std::string(name);
    // An existing file is never overwritten, even when the packaged one differs.
    if (Engine::Files::Exists(target)) return;
    Engine::Debug::Log("Database not in Persistent path");
    auto bytes = Engine::Files::ReadPackagedBytes(name);
    if (!bytes || bytes->empty()) return;
    Engine::Files::CreateFolder(Engine::Files::WritableFolder() / "music");
    Engine::Debug::Log("Copy file from streammingassets to persistenPath");
    Engine::Files::WriteBytes(target, *bytes);
}

}  // namespace Tonvale
