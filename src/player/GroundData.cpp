/*
 * Turns packaged JSON into ground themes and registers them as data templates. RegisterPackaged
 * passes the text of each numbered file to FromText, which reads the phases through PhaseRecord;
 * the result goes under the path TemplatePath builds for the same number.
 */
#include "player/GroundData.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "player/ColorText.h"

namespace Tonvale {

namespace {

// The colour arrives as text, so it is read into a local string first; text that ColorText cannot
// parse gives white.
struct PhaseRecord {
    GroundData::Phase phase;
    void Read(Engine::JsonReader& r) {
        std::string color;
        r.Field("sprite", phase.sprite).Field("color", color).Field("scenery", phase.scenery);
        phase.color = ColorText::Parse(color).value_or(Engine::Color::White());
    }
};

}  // namespace

std::string GroundData::TemplatePath(int index) { return "Data/Ground/Ground" + std::to_string(index); }

std::shared_ptr<GroundData> GroundData::FromText(std::string_view json) {
    std::string error;
    auto parsed = Engine::ParseJson(json, &error);
    if (!parsed) return nullptr;
    auto ground = std::make_shared<GroundData>();
    std::vector<PhaseRecord> phases;
    Engine::JsonReader reader(*parsed);
    reader.Field("name", ground->name).Field("background", ground->background).Field("phases", phases);
    // Logged but not fatal: the partly filled theme is still returned, unlike text that does not
    // parse.
    if (!reader.Ok()) Engine::Debug::LogError("GroundData: " + reader.Errors().front());
    for (auto& record : phases) ground->phases.push_back(std::move(record.phase));
    return ground;
}

int GroundData::RegisterPackaged() {
    int registered = 0;
    for (int i = 0; i < 16; ++i) {
        const std::string file = "data/ground/Ground" + std::to_string(i) + ".json";
        auto ground = FromText(Engine::Files::ReadPackagedText(file));
        if (!ground) {
            Engine::Debug::LogError("GroundData: cannot read the ground theme " + file);
            // The failed number stays a gap: with file 3 unreadable the call returns 15, yet theme
            // 15 is still registered as Ground15.
            continue;
        }
        Engine::Resources::RegisterData<GroundData>(TemplatePath(i), std::move(ground));
        ++registered;
    }
    return registered;
}

}  // namespace Tonvale
