/*
 * Reads and writes the player profile through the preference store. Cached values are filled on
 * first read and replaced by their own setters, so writing one of those keys past its setter
 * leaves a stale copy until ForgetCachedValues. Setters go through WriteInt, WriteBool or a direct
 * SetString, each followed by a Save, and Batch or Grant groups such writes into one transaction.
 * Booleans without a usable stored value take their default from GameConfig's key list.
 */
#include "player/PlayerStore.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"

namespace Tonvale {

using Engine::PlayerPrefs;

namespace {

// Folds the ASCII capitals of text alone, so lower must already be lower-case: "True" equals
// "true", but a capital in the second argument can match nothing.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Matches by prefix, so a key with an id appended finds the entry of its stem. The first match
// wins, which makes order matter where one listed key begins another; an unlisted key is false.
bool DefaultOf(std::string_view key) {
    for (const auto& entry : GameConfig::BoolKeys)
        if (key.starts_with(entry.key)) return entry.defaultValue;
    return false;
}

// Reads once, then serves the copy.
int CachedInt(std::optional<int>& cache, std::string_view key) {
    if (!cache) cache = PlayerPrefs::GetInt(key, 0);
    return *cache;
}

// A default is cached too, without being written to the store.
bool CachedBool(std::optional<bool>& cache, std::string_view key) {
    if (!cache) cache = PlayerStore::ReadBool(key, DefaultOf(key));
    return *cache;
}

// Every profile write is saved at once: a purchase or a setting must survive a killed app.
void WriteInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

}  // namespace

bool PlayerStore::ReadBool(std::string_view key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    const std::string text = PlayerPrefs::GetString(key, "");
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return defaultValue;
}

void PlayerStore::WriteBool(std::string_view key, bool value) {
    PlayerPrefs::SetString(key, value ? "True" : "False");
    PlayerPrefs::Save();
}

// The batch has to end inside the body: members are destroyed after it, so a Flush with batch_
// still set would run before this grant's writes were handed over. Inside an outer batch InBatch
// is still true and the wait is skipped.
PlayerStore::Grant::~Grant() {
    batch_.reset();  // the outermost batch hands its transaction over here
    // Bounded, so a disk that stalls costs the frame a moment and never the game.
    if (!PlayerPrefs::InBatch()) PlayerPrefs::Flush(std::chrono::seconds(5));
}

// Touches neither the store nor the events, so currency displays are not told to read again.
void PlayerStore::ForgetCachedValues() {
    coins_.reset();
    gems_.reset();
    soundOn_.reset();
    musicOn_.reset();
    sensitivity_.reset();
    tutorialCompleted_.reset();
    vibrationOn_.reset();
    reducedFlashing_.reset();
    highContrast_.reset();
    audioOffsetMs_.reset();
}

int PlayerStore::GetCoins() { return CachedInt(coins_, GameConfig::User_Golds); }

// The copy is replaced first and the event raised last, so a listener that calls GetCoins gets the
// new balance.
void PlayerStore::SetCoins(int coins) {
    coins_ = coins;
    WriteInt(GameConfig::User_Golds, coins);
    CoinsChanged.Raise();
}

// The sum starts from the cached balance and saturates: 2147483000 plus 1000 gives 2147483647. A
// negative amount can take the balance below zero, since no floor is applied.
int PlayerStore::AddCoins(int amount) {
    SetCoins(SaturatingAdd(GetCoins(), amount));
    return GetCoins();
}

int PlayerStore::AddGems(int amount) {
    SetGems(SaturatingAdd(GetGems(), amount));
    return GetGems();
}

namespace {

// The bounds are 64-bit so that the comparison happens before the narrowing cast.
int Clamp(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

}  // namespace

// Two ints always fit in 64 bits, sum and product alike.
int PlayerStore::SaturatingAdd(int a, int b) { return Clamp(int64_t{a} + int64_t{b}); }

// Both factors are widened before multiplying: 100000 times 100000 is 10000000000 in 64 bits and
// comes back as 2147483647.
int PlayerStore::SaturatingMultiply(int a, int b) { return Clamp(int64_t{a} * int64_t{b}); }

int PlayerStore::GetGems() { return CachedInt(gems_, GameConfig::User_Gems); }

void PlayerStore::SetGems(int gems) {
    gems_ = gems;
    WriteInt(GameConfig::User_Gems, gems);
    GemsChanged.Raise();
}

bool PlayerStore::IsSoundOn() { return CachedBool(soundOn_, GameConfig::User_Setting_Sound); }

void PlayerStore::SetSoundOn(bool on) {
    soundOn_ = on;
    WriteBool(GameConfig::User_Setting_Sound, on);
}

bool PlayerStore::IsMusicOn() { return CachedBool(musicOn_, GameConfig::User_Setting_Music); }

void PlayerStore::SetMusicOn(bool on) {
    musicOn_ = on;
    WriteBool(GameConfig::User_Setting_Music, on);
}

int PlayerStore::GetSensitivity() { return CachedInt(sensitivity_, GameConfig::User_Sensitive); }

void PlayerStore::SetSensitivity(int sensitivity) {
    sensitivity_ = sensitivity;
    WriteInt(GameConfig::User_Sensitive, sensitivity);
}

bool PlayerStore::IsVibrationOn() { return CachedBool(vibrationOn_, GameConfig::User_Setting_Vibration); }

void PlayerStore::SetVibrationOn(bool on) {
    vibrationOn_ = on;
    WriteBool(GameConfig::User_Setting_Vibration, on);
}

bool PlayerStore::IsReducedFlashing() { return CachedBool(reducedFlashing_, GameConfig::User_Setting_ReducedFlashing); }

void PlayerStore::SetReducedFlashing(bool on) {
    reducedFlashing_ = on;
    WriteBool(GameConfig::User_Setting_ReducedFlashing, on);
}

bool PlayerStore::IsHighContrastTiles() { return CachedBool(highContrast_, GameConfig::User_Setting_HighContrast); }

void PlayerStore::SetHighContrastTiles(bool on) {
    highContrast_ = on;
    WriteBool(GameConfig::User_Setting_HighContrast, on);
}

bool PlayerStore::HasAudioOffset() { return PlayerPrefs::HasKey(GameConfig::User_Audio_Offset); }

// A stored 0 is a real choice and differs from no stored value, which reports the device's latency
// in whole milliseconds: 0.0354 seconds gives 35.
int PlayerStore::GetAudioOffsetMs() {
    if (!audioOffsetMs_) {
        // Not cached while unset: the device may report its latency only once it is open.
        if (!HasAudioOffset()) return static_cast<int>(std::lround(Engine::Audio::OutputLatency() * 1000.0));
        audioOffsetMs_ = PlayerPrefs::GetInt(GameConfig::User_Audio_Offset, 0);
    }
    return *audioOffsetMs_;
}

void PlayerStore::SetAudioOffsetMs(int milliseconds) {
    audioOffsetMs_ = milliseconds;
    WriteInt(GameConfig::User_Audio_Offset, milliseconds);
}

// The copy must go with the key: if it stayed, GetAudioOffsetMs would keep returning the old
// offset.
void PlayerStore::ResetAudioOffset() {
    audioOffsetMs_.reset();
    PlayerPrefs::DeleteKey(GameConfig::User_Audio_Offset);
    PlayerPrefs::Save();
}

int PlayerStore::GetLastPlayedBall() { return PlayerPrefs::GetInt(GameConfig::User_LAST_PLAYED_BALL, 0); }

void PlayerStore::SetLastPlayedBall(int ballKey) { WriteInt(GameConfig::User_LAST_PLAYED_BALL, ballKey); }

bool PlayerStore::IsBallUnlocked(int id) {
    // The default is looked up by the bare stem, so it is the same for each ball.
    return ReadBool(GameConfig::Key(GameConfig::User_Ball_Unlocked_, id), DefaultOf(GameConfig::User_Ball_Unlocked_));
}

void PlayerStore::UnlockBall(int id) { WriteBool(GameConfig::Key(GameConfig::User_Ball_Unlocked_, id), true); }

std::string PlayerStore::GetLastPlayedSong() { return PlayerPrefs::GetString(GameConfig::User_LAST_PLAYEDSONG, ""); }

void PlayerStore::SetLastPlayedSong(std::string_view sourceAudio) {
    PlayerPrefs::SetString(GameConfig::User_LAST_PLAYEDSONG, sourceAudio);
    PlayerPrefs::Save();
}

int PlayerStore::GetScore() { return PlayerPrefs::GetInt(GameConfig::User_Score, 0); }

void PlayerStore::SetScore(int score) { WriteInt(GameConfig::User_Score, score); }

int PlayerStore::GetSongsPlayed() { return PlayerPrefs::GetInt(GameConfig::User_SongsPlayed, 0); }

void PlayerStore::AddSongPlayed() { WriteInt(GameConfig::User_SongsPlayed, SaturatingAdd(GetSongsPlayed(), 1)); }

// A stored empty name counts as a name and is returned as it is, with no draw.
std::string PlayerStore::GetUserName() {
    if (PlayerPrefs::HasKey(GameConfig::User_Name)) return PlayerPrefs::GetString(GameConfig::User_Name, "");
    const int number = Engine::Random::Range("default name", 0, 99998);
    // Six letters, five digits and the terminator take 12 of the 16 bytes; 42 becomes Player00042.
    char name[16];
    std::snprintf(name, sizeof name, "Player%05d", number);
    // Drawn once and kept: a name drawn anew on each read renamed the player's row on the board
    // at every opening.
    SetUserName(name);
    return name;
}

void PlayerStore::SetUserName(std::string_view name) {
    PlayerPrefs::SetString(GameConfig::User_Name, name);
    PlayerPrefs::Save();
}

bool PlayerStore::IS_1st_PLAYGAME() {
    return ReadBool(GameConfig::IS_1st_PLAYGAME, DefaultOf(GameConfig::IS_1st_PLAYGAME));
}

void PlayerStore::SetIS_1st_PLAYGAME(bool firstPlay) { WriteBool(GameConfig::IS_1st_PLAYGAME, firstPlay); }

bool PlayerStore::IsTutorialCompleted() { return CachedBool(tutorialCompleted_, GameConfig::COMPLETED_TUTORIAL); }

void PlayerStore::SetTutorialCompleted(bool completed) {
    tutorialCompleted_ = completed;
    WriteBool(GameConfig::COMPLETED_TUTORIAL, completed);
}

int PlayerStore::GetBestScore(int songId) {
    return PlayerPrefs::GetInt(GameConfig::Key(GameConfig::user_song_best_score_, songId), 0);
}

// Overwrites without comparing, so a lower score replaces a higher one; keeping the best is up to
// the caller.
void PlayerStore::SetBestScore(int songId, int score) {
    WriteInt(GameConfig::Key(GameConfig::user_song_best_score_, songId), score);
}

int PlayerStore::GetStars(int songId) {
    return PlayerPrefs::GetInt(GameConfig::Key(GameConfig::user_song_star_, songId), 0);
}

void PlayerStore::SetStars(int songId, int stars) {
    WriteInt(GameConfig::Key(GameConfig::user_song_star_, songId), stars);
}

// The comparison is exact: an out-of-range count such as 4 does not qualify.
bool PlayerStore::HasThreeStars(int songId) { return GetStars(songId) == 3; }

}  // namespace Tonvale
