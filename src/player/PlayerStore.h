#pragma once
// The player profile over the preference store. Coins, gems, the two sound settings, the
// sensitivity and the tutorial flag are read once and then kept in memory; every setter updates
// that copy and saves at once (the store writes behind, never holding up the frame). The other
// accessors go to the store on every call.
// Spending is the caller's business: read, compare, write the new balance; nothing is checked here.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/storage/PlayerPrefs.h"

namespace Tonvale {

class PlayerStore {
public:
    // Parameterless notices for the currency displays, raised after the value is written.
    static inline Engine::Event<> CoinsChanged;
    static inline Engine::Event<> GemsChanged;

    // Several profile writes as ONE store transaction: every setter called while a Batch lives
    // is committed together when the outermost one ends (all of it survives a kill, or none).
    //     { PlayerStore::Batch batch; PlayerStore::AddGems(-cost); PlayerStore::AddCoins(amount); }
    using Batch = Engine::PlayerPrefs::Batch;

    // A grant the player is about to see (coins, gems, a daily claim): one transaction like Batch,
    // and the outermost one's end waits until it is on disk (a commit takes milliseconds), so what
    // the next frame shows a kill cannot take back. A full disk does not wait (nothing lands).
    class Grant {
    public:
        Grant() { batch_.emplace(); }
        ~Grant();
        Grant(const Grant&) = delete;
        Grant& operator=(const Grant&) = delete;

    private:
        std::optional<Batch> batch_;
    };

    static int GetCoins();
    static void SetCoins(int coins);  // raises CoinsChanged, also when the value is unchanged
    static int GetGems();
    static void SetGems(int gems);  // raises GemsChanged
    // The balance plus amount (negative to spend), held at the ends of the int range instead of
    // overflowing; stores and raises like the setters, and returns the new balance.
    static int AddCoins(int amount);
    static int AddGems(int amount);

    // Amount arithmetic that stops at INT_MIN / INT_MAX instead of overflowing.
    static int SaturatingAdd(int a, int b);
    static int SaturatingMultiply(int a, int b);

    static bool IsSoundOn();
    static void SetSoundOn(bool on);
    static bool IsMusicOn();
    static void SetMusicOn(bool on);
    static int GetSensitivity();
    static void SetSensitivity(int sensitivity);

    // Comfort options, kept in memory like the sound settings.
    static bool IsVibrationOn();
    static void SetVibrationOn(bool on);
    static bool IsReducedFlashing();
    static void SetReducedFlashing(bool on);
    static bool IsHighContrastTiles();
    static void SetHighContrastTiles(bool on);

    // Milliseconds the play scene's picture trails the music, so landings meet the beat as heard.
    // Until the player calibrates or sets it, the output latency the audio device reports.
    static int GetAudioOffsetMs();
    static bool HasAudioOffset();
    static void SetAudioOffsetMs(int milliseconds);
    static void ResetAudioOffset();  // forgets the stored value: back to the device's latency

    static int GetLastPlayedBall();
    static void SetLastPlayedBall(int ballKey);
    static bool IsBallUnlocked(int id);
    static void UnlockBall(int id);  // always stores true

    static std::string GetLastPlayedSong();
    static void SetLastPlayedSong(std::string_view sourceAudio);
    static int GetScore();
    static void SetScore(int score);
    // Runs played to their results: won, failed or the tutorial's, each one counted.
    static int GetSongsPlayed();
    static void AddSongPlayed();
    // While no name is stored, the first read draws "Player" + five digits and stores it.
    static std::string GetUserName();
    static void SetUserName(std::string_view name);

    static bool IS_1st_PLAYGAME();
    static void SetIS_1st_PLAYGAME(bool firstPlay);
    static bool IsTutorialCompleted();
    static void SetTutorialCompleted(bool completed);

    static int GetBestScore(int songId);
    static void SetBestScore(int songId, int score);
    static int GetStars(int songId);
    static void SetStars(int songId, int stars);  // no range check: 0..3 is the caller's contract
    static bool HasThreeStars(int songId);

    // Stored booleans: written as "True"/"False", read as "true"/"false" in any letter case; any
    // other text (or none) reads as defaultValue.
    static bool ReadBool(std::string_view key, bool defaultValue);
    static void WriteBool(std::string_view key, bool value);

    // Forgets the in-memory copies, so the next reads go to the store (a store that was reopened
    // or cleared, and tests).
    static void ForgetCachedValues();

private:
    static inline std::optional<int> coins_;
    static inline std::optional<int> gems_;
    static inline std::optional<bool> soundOn_;
    static inline std::optional<bool> musicOn_;
    static inline std::optional<int> sensitivity_;
    static inline std::optional<bool> tutorialCompleted_;
    static inline std::optional<bool> vibrationOn_;
    static inline std::optional<bool> reducedFlashing_;
    static inline std::optional<bool> highContrast_;
    static inline std::optional<int> audioOffsetMs_;
};

}  // namespace Tonvale
