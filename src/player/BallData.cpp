/*
 * Turns the ball catalogue's JSON into a list kept in file order and answers lookups by key with
 * linear scans. FromText parses the text, the record types read each ball and its look, and the
 * finished balls are moved into the result. Bad input is logged rather than thrown, and the caller
 * still gets an object.
 */
#include "player/BallData.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "player/ColorText.h"

namespace Tonvale {

namespace {

Engine::Color ReadColor(Engine::JsonReader& reader, std::string_view key, Engine::Color fallback) {
    std::string text;
    reader.Field(key, text);
    // Text that Parse rejects, the empty string included, gives the fallback.
    return ColorText::Parse(text).value_or(fallback);
}

struct BallLookRecord {
    BallLook look;
    void Read(Engine::JsonReader& r) {
        look.baseColor = ReadColor(r, "baseColor", look.baseColor);
        // Falls back to the base colour just read, so baseColor must be read first: with only
        // baseColor "#FF0000" given, pattern and glow are red too.
        look.secondColor = ReadColor(r, "secondColor", look.baseColor);
        look.emissiveColor = ReadColor(r, "emissiveColor", look.baseColor);
        look.edgeColor = ReadColor(r, "edgeColor", look.edgeColor);
        r.Field("pattern", look.pattern)
            .Field("emissiveStrength", look.emissiveStrength)
            .Field("edge", look.edge)
            .Field("tint", look.tint);
    }
};

struct BallRecord {
    BallData::Ball ball;
    void Read(Engine::JsonReader& r) {
        int unlock = 0;
        BallLookRecord look;
        r.Field("key", ball.key)
            .Field("name", ball.name)
            .Field("icon", ball.icon)
            .Field("model", ball.model)
            .Field("look", look)
            .Field("unlockType", unlock)
            .Field("price", ball.price);
        ball.color = ReadColor(r, "color", ball.color);
        ball.look = look.look;
        ball.unlockType = static_cast<UnlockType>(unlock);
    }
};

}  // namespace

const BallData::Ball* BallData::Find(int key) const {
    for (const auto& ball : balls)
        if (ball.key == key) return &ball;
    return nullptr;
}

const std::string& BallData::ModelOf(int key) const {
    if (const Ball* ball = Find(key)) return ball->model;
    Engine::Debug::LogError("Not found ball with id: " + std::to_string(key) + " => return default");
    return balls.front().model;
}

int BallData::NextKey(int key) const {
    if (balls.empty()) return key;
    // Stops before the last ball, so its key and unknown keys both fall through to the first: with
    // keys 1, 2, 3, key 2 gives 3 and key 3 gives 1.
    for (size_t i = 0; i + 1 < balls.size(); ++i)
        if (balls[i].key == key) return balls[i + 1].key;
    return balls.front().key;
}

std::shared_ptr<BallData> BallData::FromText(std::string_view json) {
    auto data = std::make_shared<BallData>();
    std::string error;
    auto parsed = Engine::ParseJson(json, &error);
    if (!parsed) {
        Engine::Debug::LogError("BallData: unreadable ball catalogue: " + error);
        // Never null, but the catalogue is empty here, which ModelOf does not accept.
        return data;
    }
    std::vector<BallRecord> records;
    Engine::JsonReader reader(*parsed);
    reader.Field("balls", records);
    // Only the first field error is logged, and the records that were read are still kept.
    if (!reader.Ok()) Engine::Debug::LogError("BallData: " + reader.Errors().front());
    for (auto& record : records) data->balls.push_back(std::move(record.ball));
    return data;
}

std::shared_ptr<BallData> BallData::LoadPackaged() { return FromText(Engine::Files::ReadPackagedText(PackagedPath)); }

}  // namespace Tonvale
