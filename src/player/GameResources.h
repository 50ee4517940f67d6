#pragma once
// The game-wide holder of packaged data: the ball catalogue, the effect clips, the text table and
// the values of the packaged game configuration "GameConfig" (content server, catalogue key,
// leaderboard address, links, gem and coin amounts). Reads the configuration when it starts and
// then raises onConfigLoaded, which starts the catalogue loading of the game data.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Tonvale {

class BallData;
class LocalizeConfig;
class SoundEffectData;

class GameResources final : public Engine::PersistentSingleton<GameResources> {
public:
    // Set by the scene; whatever is left empty is loaded from the packaged folder when created.
    std::shared_ptr<const BallData> ballData;
    std::shared_ptr<const SoundEffectData> soundEffects;
    std::shared_ptr<const LocalizeConfig> localizeConfig;

    int groundThemeCount = 0;    // 16 once the configuration is read
    std::string leaderboardUrl;  // LEADERBOARD_URL
    int leaderboardModeId = 0;   // LEADERBOARD_MODE_ID
    std::string policyUrl;       // POLICY_URL
    std::string termsUrl;        // TERM_OF_USE_URL
    std::string fanpageUrl;      // FANPAGE_URL, the profile tab's fan page (empty: no button)
    std::string moreGamesUrl;    // MORE_GAMES_URL, the profile tab's more-games page (empty: no button)
    int GEM_ADS_VALUE = 0;       // gems per gem video
    int GEM_ADS_MAX = 0;         // gem videos per day
    int videoGemsToday = 0;      // gem videos watched today (preferences)
    int COIN_CONVERT_1 = 0, COIN_CONVERT_2 = 0, COIN_CONVERT_3 = 0;  // coins received per exchange
    int GEM_CONVERT_1 = 0, GEM_CONVERT_2 = 0, GEM_CONVERT_3 = 0;     // gems paid per exchange
    std::string LINK_SERVER;                                         // content server base address
    std::string LINK_CONFIG;                                         // catalogue path on the content server
    std::string KEY_CONFIG;                                          // catalogue masking key

    // Addresses given for this start (the command line) take the place of the packaged ones as the
    // configuration is read, before anyone hears that it was: set them before the first scene.
    struct StartOverrides {
        std::string contentServer;  // LINK_SERVER
        std::string leaderboard;    // LEADERBOARD_URL
    };
    static void SetStartOverrides(StartOverrides overrides);

    static inline Engine::Event<> onConfigLoaded;  // raised once the configuration has been read
    static Engine::EventToken AddConfigLoaded(std::function<void()> handler);
    static void RemoveConfigLoaded(Engine::EventToken token);

    static constexpr std::string_view ConfigResource = "GameConfig.txt";  // packaged text resource "GameConfig"
    static constexpr int GroundThemes = 16;
    // The configuration's pass phrase (49 characters), a build setting.
    static std::string_view ConfigPassPhrase();
    // The text mixed into every leaderboard token, shared with the server; a build setting.
    static std::string_view LeaderboardKey();

    static constexpr std::string_view dayWatchAdsOnMapInDay = "dayWatchAdsOnMapInDay";  // day of month of the count
    static constexpr std::string_view numberWatchAdsOnMapInDay = "numberWatchAdsOnMapInDay";  // gem videos that day

    void Start() override;

    // The text table: the one the scene set, else the packaged one, loaded on first use, so texts
    // read while the first scene is still being built find their rows.
    const LocalizeConfig& Texts();

    // The configuration text as packaged: JSON when it starts with "{", otherwise enciphered with
    // StringCipher under ConfigPassPhrase(). Sets groundThemeCount and every configured field; a
    // text that cannot be read leaves the values empty or 0 (and logs why). False in that case.
    bool ReadConfig(std::string_view text);

    // Gem videos of the day: today's stored count, or a fresh count of 0 on a new day of the month.
    // The day is the device clock's day of the month, so a clock shift moves it.
    void LoadVideoGemCount();
    bool HasVideoGemsLeft() const { return videoGemsToday < GEM_ADS_MAX; }
    // The video gem reward: counts from the current day's stored count (a day that began while the
    // app ran starts at 0); shows a ready interstitial, else an available rewarded video, and grants
    // GEM_ADS_VALUE gems at once (gems, day and count stored as one change). callback receives
    // whether video gems are left today; it is not called back later.
    void GrantVideoGems(const std::function<void(bool)>& callback);

    static constexpr int kTextNoVideo = 83;      // "No video is available right now..."
    static constexpr int kTextReceived = 84;     // "You received", then amount and unit
    static constexpr int kTextGems = 24;         // the unit of the video reward
    static constexpr int kTextDailyLimit = 102;  // "You have watched all of today's videos..."
    // Toasts asked for by the reward, already localised; the notice shows them.
    static inline Engine::Event<std::string> noticeRequested;

    // Copies a packaged file into the writable folder when it is missing there (nothing when the
    // packaged file is empty).
    static void CopyPackagedMusic(std::string_view name);

protected:
    void OnCreated() override;

private:
    void ApplyConfig(const nlohmann::json& config);
};

}  // namespace Tonvale
