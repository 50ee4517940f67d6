#pragma once
// Runs the game binary headless on a short generated song in a fresh writable folder, with a local
// content server, and reads back its run report and log.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace E2e {

struct Song {
    int id = 3;
    std::vector<float> beats;  // seconds
    float seconds = 0;         // audio length
};

// Evenly spaced beats from `first`, `count` of them, `gap` seconds apart; audio one second longer.
Song EvenSong(int id, int count, float gap, float first = 0.5f);

struct Result {
    int exitCode = -1;
    nlohmann::json report;
    std::string log;
    long peakKb = 0;  // the process's peak resident size
};

class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& dataDir() const { return data_; }
    // Writes the song's WAV and beat map into the work folder.
    void WriteSong(const Song& song);
    // Sets an int or a text in the run's preference store before the game starts.
    void SetPref(const std::string& key, int value);
    void SetPrefText(const std::string& key, const std::string& value);
    // A run starts with today's daily gift already taken; this makes it the player's first day.
    void WaitingDailyGift();
    // Writes a file into the folder the content server serves, under its name there.
    void WriteServed(const std::string& name, const std::string& bytes);
    // Writes a file into the work folder (an input script); its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text);
    // Runs beatbound --play on the song with the extra arguments.
    Result Play(const std::vector<std::string>& extra);
    // Runs beatbound from its first scene, as a player starts it, with the extra arguments.
    Result Launch(const std::vector<std::string>& extra);

private:
    std::filesystem::path root_, data_, served_;
    int port_ = 0;
    struct Server;
    std::unique_ptr<Server> server_;
};

}  // namespace E2e
