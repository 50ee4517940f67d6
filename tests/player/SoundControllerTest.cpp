/*
 * Plays short generated WAV files through a SoundController on the virtual audio device and looks
 * at its sources and effect cache. The fixture starts audio, writes and loads two clips, and
 * publishes one of them as a named effect through a GameResources object. A test stores its
 * settings first, then creates the controller and steps one frame so that its start applies them,
 * and then asks for effects or music by name.
 */
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "player/GameResources.h"
#include "player/PlayerFixture.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "player/SoundEffectData.h"

using Tonvale::GameResources;
using Tonvale::PlayerStore;
using Tonvale::SoundController;
using Tonvale::SoundEffectData;

namespace {

// A mono 16-bit WAV of `frames` frames of a quiet square wave.
std::shared_ptr<Engine::AudioClip> WriteClip(const std::filesystem::path& path, uint32_t frames) {
    // Writes the value's bytes in host order, which gives WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    {
        // The stream's scope ends before Load, so the file is flushed and closed when it is read.
        std::ofstream out(path, std::ios::binary);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus 2 per
        // frame, so 4800 frames give 9636.
        u32(out, 36 + frames * 2);
        out.write("WAVEfmt ", 8);
        // A 16-byte format block: PCM, one channel, 48000 frames per second, 96000 bytes per
        // second (48000 × 2), 2 bytes per frame, 16 bits per sample.
        u32(out, 16);
        u16(out, 1);
        u16(out, 1);
        u32(out, 48000);
        u32(out, 96000);
        u16(out, 2);
        u16(out, 16);
        out.write("data", 4);
        u32(out, frames * 2);
        // The sign flips every 50 frames, a 480 Hz tone at this rate. The cast keeps the two's
        // complement bits of -2000.
        for (uint32_t i = 0; i < frames; ++i) u16(out, static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    }
    return Engine::AudioClip::Load(path.string());
}

class SoundControllerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::Audio::Init(Engine::AudioMode::Virtual);
        // At 48000 frames per second the click lasts 0.1 s and the music 1 s.
        click = WriteClip(folder / "click.wav", 4800);
        music = WriteClip(folder / "music.wav", 48000);
        ASSERT_TRUE(click && music);
        effects = std::make_shared<SoundEffectData>();
        effects->entries.push_back({"Button_Click", click});
        // The resources share this object with the fixture, so a test can change the entries while
        // the controller is running.
        Engine::GameObject::Create("Game Resources").AddComponent<GameResources>().soundEffects = effects;
    }
    void TearDown() override {
        PlayerTest::TearDown();
        Engine::Audio::Shutdown();
    }
    // Settings must be in the store before this call, because the controller picks them up in the
    // step below.
    SoundController& Controller() {
        SoundController& sound = Engine::GameObject::Create("Sound").AddComponent<SoundController>();
        driver.Step();  // Start: settings applied
        return sound;
    }

    std::shared_ptr<Engine::AudioClip> click, music;
    std::shared_ptr<SoundEffectData> effects;
};

TEST_F(SoundControllerTest, MutedEffectsPlayAndCacheNothing) {
    PlayerStore::SetSoundOn(false);
    SoundController& sound = Controller();
    EXPECT_TRUE(sound.effectsMuted);
    EXPECT_TRUE(sound.effectSource.IsMuted());
    sound.PlayEffect("Button_Click");
    EXPECT_EQ(sound.effectSource.Clip(), nullptr);
    EXPECT_TRUE(sound.effectCache.empty());
}

TEST_F(SoundControllerTest, AnEffectIsCachedOnFirstUse) {
    SoundController& sound = Controller();
    sound.PlayEffect("Button_Click");
    EXPECT_EQ(sound.effectSource.Clip(), click);
    EXPECT_TRUE(sound.effectSource.IsPlaying());
    ASSERT_EQ(sound.effectCache.size(), 1u);
    effects->entries.clear();  // the cache alone serves it from now on
    // Stopping first means the check below can pass only if the second call started playback
    // again.
    sound.effectSource.Stop();
    sound.PlayEffect("Button_Click");
    EXPECT_TRUE(sound.effectSource.IsPlaying());
    EXPECT_EQ(sound.effectSource.Clip(), click);
}

TEST_F(SoundControllerTest, UnknownEffectIsIgnored) {
    SoundController& sound = Controller();
    sound.PlayEffect("No_Such_Effect");
    EXPECT_EQ(sound.effectSource.Clip(), nullptr);
    EXPECT_TRUE(sound.effectCache.empty());
}

TEST_F(SoundControllerTest, SameMusicNameKeepsPlayingFromWhereItIs) {
    SoundController& sound = Controller();
    sound.PlayMusic(music, "menu");
    EXPECT_TRUE(sound.IsMusicPlaying());
    EXPECT_FLOAT_EQ(sound.musicSource.Volume(), sound.musicVolume);
    // Moves the virtual playback clock without waiting. A quarter second stays well inside the 1 s
    // clip, so the position is above zero and has not reached the end.
    Engine::Audio::AdvanceVirtual(0.25);
    const double heard = sound.musicSource.Time();
    EXPECT_GT(heard, 0.0);
    // The name decides, not the clip: a different clip under the name already playing is ignored
    // and the position is kept.
    sound.PlayMusic(click, "menu");
    EXPECT_EQ(sound.musicSource.Clip(), music);
    EXPECT_GE(sound.musicSource.Time(), heard);
    sound.PlayMusic(click, "other");
    EXPECT_EQ(sound.musicSource.Clip(), click);
}

}  // namespace
