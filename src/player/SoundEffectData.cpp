/*
 * Loads the packaged JSON list of effects and music into two name-to-clip lists and searches them.
 * The JSON is first read into plain records, then each record's clip is loaded with the load type
 * suited to its list.
 */
#include "player/SoundEffectData.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Tonvale {

namespace {

struct EffectRecord {
    std::string name;
    std::string clip;  // packaged path of the clip
    void Read(Engine::JsonReader& r) { r.Field("name", name).Field("clip", clip); }
};

// A linear search, so the first of two equal names wins. The result points into the vector and is
// valid only while that vector is not changed.
const SoundEffectData::Entry* FindIn(const std::vector<SoundEffectData::Entry>& list, std::string_view name) {
    for (const auto& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path, Engine::AudioClipLoadType type) {
    return Engine::AudioClip::Load((Engine::Files::PackagedFolder() / path).string(), type);
}

}  // namespace

const SoundEffectData::Entry* SoundEffectData::Find(std::string_view name) const { return FindIn(entries, name); }

const SoundEffectData::Entry* SoundEffectData::FindMusic(std::string_view name) const { return FindIn(music, name); }

std::shared_ptr<SoundEffectData> SoundEffectData::LoadPackaged() {
    auto data = std::make_shared<SoundEffectData>();
    std::string error;
    auto parsed = Engine::ParseJson(Engine::Files::ReadPackagedText(PackagedPath), &error);
    if (!parsed) {
        Engine::Debug::LogError("SoundEffectData: unreadable effect list: " + error);
        // Callers get an empty list rather than null, so lookups simply find nothing.
        return data;
    }
    std::vector<EffectRecord> effects, music;
    Engine::JsonReader reader(*parsed);
    reader.Field("effects", effects).Field("music", music);
    // Only the first error is logged, and loading goes on with whatever records were read.
    if (!reader.Ok()) Engine::Debug::LogError("SoundEffectData: " + reader.Errors().front());
    // Effects are short: decoded once here, so playing one never touches the disk.
    for (const auto& record : effects)
        data->entries.push_back({record.name, LoadClip(record.clip, Engine::AudioClipLoadType::DecompressOnLoad)});
    // Streamed instead of decoded up front, which spares the memory of a whole uncompressed track.
    for (const auto& record : music)
        data->music.push_back({record.name, LoadClip(record.clip, Engine::AudioClipLoadType::Streaming)});
    return data;
}

}  // namespace Tonvale
