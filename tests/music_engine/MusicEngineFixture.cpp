/*
 * Builds the world that each music engine test runs in, along with the sample songs, beat maps and
 * catalogues it feeds on. SetUp resets the engine, lays out temporary folders, hooks virtual audio
 * to the frame clock and starts two local servers that both read from the served folder. A test
 * then writes files there, makes a component pointed at the first server and steps frames until a
 * condition holds. TearDown takes everything down, engine before servers, so that the next test
 * starts from nothing.
 */
#include "MusicEngineFixture.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/StepUntil.h"
#include "common/WavFile.h"
#include "music/CatalogueCodec.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace MusicEngineTest {

std::string BeatMapJson(const std::string& name) {
    // The doubled braces make each beat an object of its own, so nodesEasy becomes an array of
    // three one-key objects.
    nlohmann::json map = {{"Id", 7},
                          {"Name", name},
                          {"BPM", 120},
                          {"nodesEasy", {{{"Appear", 0.5}}, {{"Appear", 1.0}}, {{"Appear", 1.5}}}}};
    // dump() throws if the name is not valid UTF-8.
    return map.dump();
}

void WriteWav(const fs::path& path, double seconds) {
    const auto frames = static_cast<size_t>(seconds * TestCommon::kWavRate);
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        float value = 0.3f * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(i) / 44100.0));
        // Samples are interleaved, left then right: frame 3 fills slots 6 and 7 with the same
        // value.
        samples[i * 2] = value;
        samples[i * 2 + 1] = value;
    }
    TestCommon::WriteStereoWav(path, samples);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string CatalogueFile(const std::vector<std::string>& names) {
    Tonvale::BeatAudio::ListSong list;
    for (size_t i = 0; i < names.size(); ++i) {
        Tonvale::BeatAudio::Data::SongInfor entry;
        // Ids and file names count from 1: the first title gets Id 1, song1.wav and song1.json.
        entry.Id = static_cast<int32_t>(i + 1);
        entry.Name = names[i];
        entry.source_Audio = "song" + std::to_string(i + 1) + ".wav";
        entry.source_Beat = "song" + std::to_string(i + 1) + ".json";
        list.listSong.push_back(entry);
    }
    list.numberSong = static_cast<int32_t>(names.size());
    // A failed encoding comes back as an empty string.
    return Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(list, kKey).value_or("");
}

bool NoFileStartingWith(const fs::path& folder, const std::string& name) {
    if (!fs::exists(folder)) return true;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Matching by prefix also catches a name with a temporary suffix, but "song1" matches
        // "song10.wav" too.
        if (entry.path().filename().string().starts_with(name)) return false;
    }
    return true;
}

void MusicEngineTest::SetUp() {
    Engine::World::Reset();
    Engine::Resources::Clear();
    Engine::Time::Reset();
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("bb-music-engine-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    writable_ = root_ / "writable";
    packaged_ = root_ / "packaged";
    served_ = root_ / "served";
    for (const auto& folder : {writable_, packaged_, served_}) fs::create_directories(folder);
    Engine::Files::SetWritableFolder(writable_);
    Engine::Files::SetPackagedFolder(packaged_);
    Engine::PlayerPrefs::Open(root_ / "prefs.db");

    Engine::AudioListener::SetPause(false);
    Engine::Audio::Init(Engine::AudioMode::Virtual);
    // The music position follows the virtual clock: each frame mixes exactly its own time.
    audioHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [] {
        Engine::Audio::AdvanceVirtual(Engine::Time::unscaledDeltaTime());
        Engine::Audio::Update();
    });

    server_ = std::make_unique<Tonvale::ContentTool::ContentServer>(served_);
    port_ = server_->Start(0);
    ASSERT_GT(port_, 0);

    odd_.Get(R"(/drop/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        // The provider below runs after this handler has returned, so it shares ownership of the
        // bytes.
        auto bytes = std::make_shared<std::string>(ReadAll(served_ / std::string(request.matches[1])));
        response.set_content_provider(bytes->size(), "application/octet-stream",
                                      [bytes](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(bytes->data(), bytes->size() / 10);
                                          // Returning false abandons the answer after a tenth of
                                          // the announced length: 100 bytes of 1000.
                                          return false;
                                      });
    });
    odd_.Get(R"(/named/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Content-Disposition", "attachment; filename=\"" + DispositionName() + "\"");
        response.set_content(ReadAll(served_ / std::string(request.matches[1])), "application/octet-stream");
    });
    // Binding before the thread starts makes the port known here.
    oddPort_ = odd_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(oddPort_, 0);
    oddThread_ = std::thread([this] { odd_.listen_after_bind(); });
    while (!odd_.is_running()) std::this_thread::yield();
}

void MusicEngineTest::TearDown() {
    // The world goes first, while the network and audio its components may use are still up.
    Engine::World::Reset();
    Engine::Http::Shutdown();
    // The override is process-wide and would otherwise carry over into the next test.
    Engine::Http::SetReachabilityOverride(std::nullopt);
    Engine::World::RemoveHook(audioHook_);
    Engine::Audio::Shutdown();
    Engine::PlayerPrefs::Close();
    odd_.stop();
    // A failed assertion in SetUp still leads here, possibly before the thread was started.
    // Joining comes after stop(), which ends the listening loop.
    if (oddThread_.joinable()) oddThread_.join();
    server_.reset();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing.
    fs::remove_all(root_, ignored);
}

bool MusicEngineTest::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    return TestCommon::StepUntil(driver, condition, maxFrames, std::chrono::milliseconds(1));
}

void MusicEngineTest::RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) driver.Step();
}

Tonvale::BeatAudio::GameInterface::BeatAudio& MusicEngineTest::MakeBeatAudio() {
    auto& beatAudio =
        Engine::GameObject::Create("BeatAudio").AddComponent<Tonvale::BeatAudio::GameInterface::BeatAudio>();
    beatAudio.linkServer = ServerUrl();
    // CatalogueFile encodes with this same key.
    beatAudio.keyConfig = kKey;
    return beatAudio;
}

}  // namespace MusicEngineTest
