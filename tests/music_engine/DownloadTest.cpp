// Song and catalogue downloads against the local content server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MusicEngineFixture.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"

namespace MusicEngineTest {
namespace {

using Tonvale::BeatAudio::DownloadTask;
using Tonvale::BeatAudio::FileManager;
using Tonvale::BeatAudio::LoadResult;
using Tonvale::BeatAudio::GameInterface::Song;

// Downloads songs, beat maps and the catalogue from a local server and checks the reports, the log
// and the files left in the writable folder. Serve puts a song and its beat map on the server, and
// Download requests them and waits until the result has filled an Outcome. Tests that need another
// server address or a bare callback call DownloadSong, FileManager or DownloadTask themselves. A
// second server breaks transfers off or sends chosen file names. Throughout, a file may stand
// under its real name only when it is whole, because a stored file is not requested again.
struct Outcome {
    std::optional<bool> success;
    std::string message;
    std::vector<int> progress;
};

class DownloadTest : public MusicEngineTest {
protected:
    // The callbacks write into the local outcome by reference, so the method waits for the result
    // before it returns. success stays empty until then, which keeps "no answer yet" apart from
    // "failed".
    Outcome Download(const std::string& song, const std::string& beat) {
        Outcome outcome;
        // Uses the BeatAudio that is already there, so that a test can download twice with the
        // same object. After a World::Reset, or in a fresh test, one is made.
        auto* known = Tonvale::BeatAudio::GameInterface::BeatAudio::Exists()
                          ? Tonvale::BeatAudio::GameInterface::BeatAudio::Instance()
                          : &MakeBeatAudio();
        known->DownloadSong(
            song, beat,
            [&](const LoadResult& result) {
                outcome.success = result.ok();
                outcome.message = result.message;
            },
            [&](int percent) { outcome.progress.push_back(percent); });
        EXPECT_TRUE(RunUntil([&] { return outcome.success.has_value(); }));
        return outcome;
    }
    void Serve(const std::string& song, const std::string& beat) {
        fs::create_directories((served_ / song).parent_path());
        // Three seconds of sound, long enough for the beats of the served map. A map that runs on
        // past its audio makes the download refuse both files.
        WriteWav(served_ / song, 3.0);
        WriteAll(served_ / beat, BeatMapJson("Served"));
    }
};

TEST_F(DownloadTest, ASongNotStoredIsDownloadedWithWholePercentProgressAndThenRead) {
    Serve("song1.wav", "song1.json");
    Engine::LogCapture log;
    Outcome outcome = Download("song1.wav", "song1.json");

    EXPECT_EQ(outcome.success, true);
    EXPECT_EQ(outcome.message, "Download file successed");
    // The loop below would pass without checking anything if no progress had been reported.
    ASSERT_FALSE(outcome.progress.empty());
    // The percentages never fall and stop at 99. That the download is complete is told by the
    // result callback and not by a progress of 100.
    for (size_t i = 0; i < outcome.progress.size(); ++i) {
        EXPECT_GE(outcome.progress[i], 0);
        EXPECT_LE(outcome.progress[i], 99);
        if (i > 0) {
            EXPECT_GE(outcome.progress[i], outcome.progress[i - 1]);
        }
    }
    EXPECT_EQ(ReadAll(writable_ / "song1.wav"), ReadAll(served_ / "song1.wav"));
    EXPECT_TRUE(log.Contains("Start download file: song1.wav"));
    EXPECT_TRUE(log.Contains("Start download file song from: " + ServerUrl() + "song1.wav"));
    EXPECT_TRUE(log.Contains("Downloaded the song:song1.wav"));
    EXPECT_TRUE(log.Contains("Start download file beat from: " + ServerUrl() + "song1.json"));
    EXPECT_TRUE(log.Contains("Downloaded the beat:song1.json"));

    // Load_Song_Downloaded calls back before it returns, so the song is checked without running
    // frames.
    std::optional<Song> song;
    Tonvale::BeatAudio::GameInterface::BeatAudio::Instance()->Load_Song_Downloaded(
        "song1.json", [&](Song loaded) { song = std::move(loaded); });
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(song->Name, "Served");
    EXPECT_EQ(song->nodes.size(), 3u);
}

TEST_F(DownloadTest, StoredFilesAreNotRequestedAgain) {
    Serve("song1.wav", "song1.json");
    // Not real audio, on purpose: DownloadSong goes by the presence of the file, and a download
    // that overwrote it would show in the bytes.
    WriteAll(writable_ / "song1.wav", "stored audio");
    WriteAll(writable_ / "song1.json", BeatMapJson("Stored"));
    Engine::LogCapture log;
    Outcome both = Download("song1.wav", "song1.json");
    EXPECT_EQ(both.success, true);
    EXPECT_EQ(both.message, "File is already downloaded before");
    EXPECT_TRUE(both.progress.empty());
    EXPECT_TRUE(log.Contains("Already downloaded the song"));
    EXPECT_TRUE(log.Contains("Already downloaded the beat"));
    EXPECT_FALSE(log.ContainsSubstring("GET /"));  // the server saw no request

    // Audio stored, beat map not: only the beat map is fetched.
    fs::remove(writable_ / "song1.json");
    // Without this the line "Already downloaded the song" from the first call would satisfy the
    // check for the second.
    log.Clear();
    Outcome beatOnly = Download("song1.wav", "song1.json");
    EXPECT_EQ(beatOnly.success, true);
    EXPECT_EQ(beatOnly.message, "Download file successed");
    EXPECT_TRUE(log.Contains("Already downloaded the song"));
    EXPECT_EQ(log.Count("GET /song1.json -> 200"), 1);
    EXPECT_FALSE(log.ContainsSubstring("GET /song1.wav"));
    EXPECT_EQ(ReadAll(writable_ / "song1.wav"), "stored audio");
}

TEST_F(DownloadTest, FailuresReportThroughTheCallbackAndLeaveNoFile) {
    struct Case {
        const char* name;
        bool serveAudio, serveBeat, offline, closedServer;
        std::string message;  // "" : any platform text, checked non-empty
        bool audioKept;
    };
    // The flags are, in order, audio served, beat map served, offline and closed server. When only
    // the beat map fails, the whole audio stays, so that a later try has just the beat map left to
    // fetch.
    const Case cases[] = {
        {"audio 404", false, true, false, false, "HTTP/1.1 404 Not Found", false},
        {"beat 404 keeps the audio", true, false, false, false, "Download beat eror! HTTP/1.1 404 Not Found", true},
        {"no network", true, true, true, false,
         "Internet is not available, please try again with internect conection!!!", false},
        {"server unreachable", true, true, false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writable_);
        fs::create_directories(writable_);
        fs::remove_all(served_);
        fs::create_directories(served_);
        if (c.serveAudio) WriteWav(served_ / "s.wav", 1.0);
        if (c.serveBeat) WriteAll(served_ / "s.json", BeatMapJson("S"));
        // Set anew in every case: nullopt takes the override away, or the offline case would also
        // cut off the one after it.
        Engine::Http::SetReachabilityOverride(c.offline ? std::optional(Engine::NetworkReachability::NotReachable)
                                                        : std::nullopt);
        Engine::World::Reset();
        Engine::LogCapture log;
        auto& beatAudio = MakeBeatAudio();
        // Port 1 on the local machine is expected to have no listener, so the connection itself
        // fails. The text of that error comes from the platform and is checked only for not being
        // empty.
        if (c.closedServer) beatAudio.linkServer = "http://127.0.0.1:1/";
        Outcome outcome;
        beatAudio.DownloadSong("s.wav", "s.json",
                               [&](const LoadResult& result) {
                                   outcome.success = result.ok();
                                   outcome.message = result.message;
                               },
                               {});
        ASSERT_TRUE(RunUntil([&] { return outcome.success.has_value(); }));
        EXPECT_EQ(outcome.success, false);
        if (c.message.empty()) {
            EXPECT_FALSE(outcome.message.empty());
        } else {
            EXPECT_EQ(outcome.message, c.message);
        }
        if (!c.offline) {
            EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);  // the error text, logged
        }
        // Without network the download gives up before it sends anything.
        if (c.offline) {
            EXPECT_FALSE(log.ContainsSubstring("GET /"));
        }
        EXPECT_EQ(fs::exists(writable_ / "s.wav"), c.audioKept);
        // Goes by the start of the name, so that a leftover such as s.json.part is caught as well
        // as the file itself.
        EXPECT_TRUE(NoFileStartingWith(writable_, "s.json"));
        // Left out where the audio is kept, since the kept s.wav itself starts with that name.
        if (!c.audioKept) {
            EXPECT_TRUE(NoFileStartingWith(writable_, "s.wav"));
        }
    }
}

TEST_F(DownloadTest, AnInterruptedDownloadLeavesNoFileAndIsRetriedNextTime) {
    Serve("cut.wav", "cut.json");
    auto& beatAudio = MakeBeatAudio();
    // Under this path the server breaks off in the middle of the file, so the client has received
    // some bytes but not all of them.
    beatAudio.linkServer = OddServerUrl() + "drop/";
    Outcome cut;
    beatAudio.DownloadSong("cut.wav", "cut.json",
                           [&](const LoadResult& result) {
                               cut.success = result.ok();
                               cut.message = result.message;
                           },
                           {});
    ASSERT_TRUE(RunUntil([&] { return cut.success.has_value(); }));
    EXPECT_EQ(cut.success, false);
    // Had the cut file stayed as cut.wav, the retry below would take it for a stored song and not
    // fetch it.
    EXPECT_TRUE(NoFileStartingWith(writable_, "cut.wav"));

    // The same object goes on with the good server, so the retry also shows that the failed
    // download does not block the next one.
    beatAudio.linkServer = ServerUrl();
    Engine::LogCapture log;
    Outcome retry;
    beatAudio.DownloadSong("cut.wav", "cut.json", [&](const LoadResult& result) { retry.success = result.ok(); }, {});
    ASSERT_TRUE(RunUntil([&] { return retry.success.has_value(); }));
    EXPECT_EQ(retry.success, true);
    EXPECT_FALSE(log.Contains("Already downloaded the song"));
    EXPECT_EQ(ReadAll(writable_ / "cut.wav"), ReadAll(served_ / "cut.wav"));
}

TEST_F(DownloadTest, NamesThatLeaveTheWritableFolderAreRefused) {
    // The beat map name is a good one and is served, so that a refusal can only be due to the song
    // name.
    WriteAll(served_ / "ok.json", BeatMapJson("Ok"));
    // Not all of these lead out of the folder: "./evil.wav", "sub//evil.wav" and "sub/" are
    // refused for their form alone. The last name holds a zero byte and needs its length of 9
    // spelled out, since a plain C string would end after "evil".
    const std::vector<std::string> names = {
        "../evil.wav", "sub/../../evil.wav",        "/tmp/evil.wav", "..", "sub//evil.wav", "sub/", "sub\\evil.wav",
        "./evil.wav",  std::string("evil\0.wav", 9)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Engine::World::Reset();
        Engine::LogCapture log;
        Outcome outcome = Download(name, "ok.json");
        EXPECT_EQ(outcome.success, false);
        EXPECT_EQ(outcome.message, "Refused file name outside the writable folder: " + name);
        EXPECT_TRUE(log.Contains("Refused file name outside the writable folder: " + name));
        // The name is judged before any request goes out, so a refused name costs no traffic.
        EXPECT_FALSE(log.ContainsSubstring("GET /"));
    }
    // This is where "../evil.wav" and "sub/../../evil.wav" would have ended up.
    EXPECT_FALSE(fs::exists(root_ / "evil.wav"));
}

TEST_F(DownloadTest, NamesInASubFolderAreStoredThere) {
    Serve("music/song_7.wav", "beats/song_7.json");
    Engine::LogCapture log;
    Outcome outcome = Download("music/song_7.wav", "beats/song_7.json");
    EXPECT_EQ(outcome.success, true) << outcome.message;
    // The slash between folder and name stays a slash in the address and is not percent-encoded.
    EXPECT_TRUE(log.Contains("Start download file song from: " + ServerUrl() + "music/song_7.wav"));
    // The test does not create the sub-folders in the writable folder; the download has to.
    EXPECT_EQ(ReadAll(writable_ / "music" / "song_7.wav"), ReadAll(served_ / "music" / "song_7.wav"));
    EXPECT_EQ(ReadAll(writable_ / "beats" / "song_7.json"), ReadAll(served_ / "beats" / "song_7.json"));
}

TEST_F(DownloadTest, ResponseFileNamesAreKeptInsideTheFolder) {
    WriteAll(served_ / "data.bin", "payload");
    struct Case {
        std::string disposition;
        bool saved;
    };
    for (const Case& c : {Case{"good.bin", true}, Case{"../escape.bin", false}, Case{"/tmp/escape.bin", false}}) {
        SCOPED_TRACE(c.disposition);
        // Sets the file name that the second server sends along with its answer; the address stays
        // the same in all three cases.
        SetDispositionName(c.disposition);
        Engine::LogCapture log;
        std::optional<bool> saved;
        FileManager::Get().Load(OddServerUrl() + "named/data.bin", [&](const LoadResult& result) {
            // The callback also hears progress, so only the finished report counts. The transfer
            // itself succeeds in each case, and it is SaveTo that turns the bad names down.
            if (result.finished) saved = result.ok() && FileManager::SaveTo(writable_, *result.request);
        });
        ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
        EXPECT_EQ(*saved, c.saved);
        EXPECT_EQ(log.Contains("Refused file name outside the writable folder: " + c.disposition), !c.saved);
    }
    EXPECT_EQ(ReadAll(writable_ / "good.bin"), "payload");
    EXPECT_FALSE(fs::exists(root_ / "escape.bin"));

    // Without the header the name is the address's last segment.
    std::optional<std::string> name;
    // Asked of the plain server, which sends no name of its own.
    FileManager::Get().Load(ServerUrl() + "data.bin", [&](const LoadResult& result) {
        if (result.ok()) name = FileManager::GetFileName(*result.request);
    });
    ASSERT_TRUE(RunUntil([&] { return name.has_value(); }));
    EXPECT_EQ(*name, "data.bin");
}

// One callback, one record per report: progress reports, then exactly one finished report; a
// cancel of the current load is its last report, and an earlier finished load is never told.
TEST_F(DownloadTest, ALoadReportsProgressThenFinishesOnceOrIsCancelledOnce) {
    WriteAll(served_ / "data.bin", std::string(5000, 'd'));
    std::vector<LoadResult> reports;
    FileManager::Get().Load(ServerUrl() + "data.bin", [&](const LoadResult& r) {
        reports.push_back(r);
        // The text is taken while the callback runs and kept in message, so that the checks
        // further down do not need the request any more.
        if (r.ok()) reports.back().message = r.request->Text();
    });
    ASSERT_TRUE(RunUntil([&] { return !reports.empty() && reports.back().finished; }));
    // More frames after the end, in which a second finished report would show.
    RunFrames(10);
    ASSERT_FALSE(reports.empty());
    for (size_t i = 0; i + 1 < reports.size(); ++i) EXPECT_FALSE(reports[i].finished) << i;
    EXPECT_TRUE(reports.back().ok());
    EXPECT_EQ(reports.back().message, std::string(5000, 'd'));
    EXPECT_EQ(reports.back().progress, 1.0f);

    std::vector<LoadResult> cancelled;
    FileManager::Get().Load(ServerUrl() + "data.bin", [&](const LoadResult& r) { cancelled.push_back(r); });
    // Cancelled right after the start, before the test has run any frames for this load.
    FileManager::Get().Cancel();
    RunFrames(30);
    ASSERT_FALSE(cancelled.empty());
    EXPECT_EQ(std::count_if(cancelled.begin(), cancelled.end(), [](const LoadResult& r) { return r.finished; }), 1);
    // A cancel counts as finished and failed as well, so a caller that looks only at those two
    // fields still learns that the load is over.
    EXPECT_TRUE(cancelled.back().finished && cancelled.back().failed && cancelled.back().cancelled)
        << "the cancel is the last report";
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](const LoadResult& r) { return r.finished; }), 1)
        << "the first load, finished before the cancel, heard nothing of it";
}

TEST_F(DownloadTest, NamesWithSpacesAndLettersBeyondAsciiArePercentEncoded) {
    const std::string song = "Bài hát số 1.wav";
    const std::string beat = "Bài hát số 1.json";
    Serve(song, beat);
    Engine::LogCapture log;
    Outcome outcome = Download(song, beat);
    EXPECT_EQ(outcome.success, true);
    // The letters are encoded byte by byte from their UTF-8 form: "à" is C3 A0 and "ố" is E1 BB
    // 91. A space becomes %20 and not a plus sign. On disk the files keep the plain names, as the
    // checks below show.
    EXPECT_TRUE(
        log.Contains("Start download file song from: " + ServerUrl() + "B%C3%A0i%20h%C3%A1t%20s%E1%BB%91%201.wav"));
    EXPECT_EQ(ReadAll(writable_ / song), ReadAll(served_ / song));
    EXPECT_EQ(ReadAll(writable_ / beat), ReadAll(served_ / beat));
}

TEST_F(DownloadTest, DownloadTaskAnnouncesTheDownloadAndHandsOverTheClip) {
    Serve("task.wav", "task.json");
    MakeBeatAudio();
    auto& task = Engine::GameObject::Create("Download Task").AddComponent<DownloadTask>();
    std::vector<std::pair<int, std::string>> notices;
    // The event belongs to the class and the handler writes into a local vector, so the
    // subscription has to end before this test does.
    Engine::EventToken token = DownloadTask::noticeRequested.Subscribe(
        [&](int id, std::string text) { notices.emplace_back(id, text); });
    std::shared_ptr<Engine::AudioClip> clip;
    task.LoadSongAudio("task.wav", "task.json", [&](std::shared_ptr<Engine::AudioClip> c) { clip = std::move(c); }, {});
    ASSERT_TRUE(RunUntil([&] { return clip != nullptr; }));
    // A successful download gives exactly these two notices, in this order and without a text.
    EXPECT_EQ(notices, (std::vector<std::pair<int, std::string>>{{85, ""}, {86, ""}}));

    // Stored now: done at once, no notice.
    notices.clear();
    std::optional<bool> done;
    task.EnsureSongFiles("task.wav", "task.json", [&](bool ok) { done = ok; }, {});
    // No frames are run in between: with both files stored the callback comes before
    // EnsureSongFiles returns.
    EXPECT_EQ(done, true);
    EXPECT_TRUE(notices.empty());

    // A failure names the reason after text 87.
    done.reset();
    task.EnsureSongFiles("missing.wav", "missing.json", [&](bool ok) { done = ok; }, {});
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
    EXPECT_EQ(done, false);
    ASSERT_EQ(notices.size(), 2u);
    // Notice 87 takes the place of 86 as the second one and carries the error text of the
    // download.
    EXPECT_EQ(notices[1], (std::pair<int, std::string>{87, "HTTP/1.1 404 Not Found"}));
    DownloadTask::noticeRequested.Unsubscribe(token);
}

TEST_F(DownloadTest, TheCatalogueDownloadReplacesTheStoredFileOnlyWhenWhole) {
    WriteAll(served_ / "config_list_song_1.0.0.txt", CatalogueFile({"Mới"}));
    // Any text will do, since this file is only there to be kept or replaced.
    WriteAll(writable_ / "config_list_song_1.0.0.txt", "old");
    auto& beatAudio = MakeBeatAudio();
    Engine::LogCapture log;
    std::optional<bool> done;
    std::string message;
    beatAudio.Download_Config_ListSong(OddServerUrl() + "drop/config_list_song_1.0.0.txt",
                                       [&](const LoadResult& result) {
                                           done = result.ok();
                                           message = result.message;
                                       });
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
    EXPECT_EQ(done, false);
    // The broken transfer must not touch the stored catalogue, because the next start reads it
    // under this very name.
    EXPECT_EQ(ReadAll(writable_ / "config_list_song_1.0.0.txt"), "old");

    // done holds false from the first try, and the wait below looks only for a value, so it has to
    // be emptied first.
    done.reset();
    beatAudio.Download_Config_ListSong(ServerUrl() + "config_list_song_1.0.0.txt", [&](const LoadResult& result) {
        done = result.ok();
        message = result.message;
    });
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
    EXPECT_EQ(done, true);
    EXPECT_EQ(message, "Download file successed");
    EXPECT_TRUE(log.Contains("start load file config from: " + ServerUrl() + "config_list_song_1.0.0.txt"));
    EXPECT_TRUE(log.Contains("Save file config: " + (writable_ / "config_list_song_1.0.0.txt").string()));
    EXPECT_EQ(ReadAll(writable_ / "config_list_song_1.0.0.txt"), ReadAll(served_ / "config_list_song_1.0.0.txt"));
}

TEST_F(DownloadTest, EveryOutcomeOfDownloadTaskReachesTheClipCallback) {
    MakeBeatAudio();
    auto& task = Engine::GameObject::Create("Download Task").AddComponent<DownloadTask>();
    struct Case {
        const char* name;
        bool served;
        std::string stored;  // "" : nothing stored
        bool clip;
    };
    // The order matters, as the cases share one folder. The second stores audio that cannot be
    // opened and gets it deleted; the third finds no audio but still the stored beat map, and with
    // the song now served it ends with a clip.
    const Case cases[] = {
        {"the download fails", false, "", false},
        {"the stored song cannot be opened", false, "not audio", false},
        {"fetched again at the next play", true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.served) Serve("bad.wav", "bad.json");
        if (!c.stored.empty()) {
            WriteAll(writable_ / "bad.wav", c.stored);
            WriteAll(writable_ / "bad.json", BeatMapJson("Stored"));
        }
        Engine::LogCapture log;
        // Two levels: the optional tells whether the callback came at all, and the pointer inside
        // is null when there is no clip. A failure has to answer with null instead of staying
        // silent.
        std::optional<std::shared_ptr<Engine::AudioClip>> clip;
        task.LoadSongAudio("bad.wav", "bad.json",
                           [&](std::shared_ptr<Engine::AudioClip> got) { clip = std::move(got); }, {});
        ASSERT_TRUE(RunUntil([&] { return clip.has_value(); }));
        EXPECT_EQ(*clip != nullptr, c.clip);
        if (!c.stored.empty()) {
            // An unreadable song that stayed on disk would count as downloaded and fail again at
            // each play.
            EXPECT_FALSE(fs::exists(writable_ / "bad.wav"));
            EXPECT_TRUE(
                log.Contains("Deleted the stored song bad.wav: it cannot be opened; the next play fetches it again"));
        }
    }
}

TEST_F(DownloadTest, AStoredBeatMapThatGivesNoBeatsIsDeleted) {
    auto& beatAudio = MakeBeatAudio();
    // The JSON is well formed, but its one beat lies at -4, before the song starts, so no beat is
    // left.
    WriteAll(writable_ / "broken.json", R"({"nodesEasy":[{"Appear":-4}]})");
    std::optional<Song> song;
    beatAudio.Load_Song_Downloaded("broken.json", [&](Song loaded) { song = std::move(loaded); });
    // The caller still gets a Song, with no nodes, and the file is deleted all the same so that it
    // can be fetched afresh.
    ASSERT_TRUE(song.has_value());
    EXPECT_TRUE(song->nodes.empty());
    EXPECT_FALSE(fs::exists(writable_ / "broken.json"));
}

TEST_F(DownloadTest, ABeatMapThatOutlastsItsAudioRefusesBothSoBothComeAgain) {
    WriteWav(served_ / "short.wav", 1.0);
    // The beat at 1.9 s lies 0.9 s past the end of the 1.0 s audio and would be let through, but
    // the one at 4.5 s is 3.5 s past it.
    WriteAll(served_ / "short.json", R"({"nodesEasy":[{"Appear":0.5},{"Appear":1.9},{"Appear":4.5}]})");
    Engine::LogCapture log;
    Outcome outcome = Download("short.wav", "short.json");
    EXPECT_EQ(outcome.success, false);
    EXPECT_EQ(outcome.message,
              "Download beat eror! the last beat falls at 4.50 s, after the end of the 1.00 s audio: the audio is cut");
    // The audio goes too, unlike after a 404 for the beat map. If it stayed, the next try would
    // take it as stored and fetch only the beat map, and the mismatch would come back.
    EXPECT_TRUE(NoFileStartingWith(writable_, "short.wav"));
    EXPECT_TRUE(NoFileStartingWith(writable_, "short.json"));

    // Within a second of the end is fine.
    WriteAll(served_ / "short.json", R"({"nodesEasy":[{"Appear":0.5},{"Appear":1.9}]})");
    // Succeeds with the same audio as before: its last beat is now the one at 1.9 s.
    EXPECT_EQ(Download("short.wav", "short.json").success, true);
}

}  // namespace
}  // namespace MusicEngineTest
