#include "music/SongInfor.h"

#include <nlohmann/json.hpp>

#include "music/JsonFields.h"

namespace Tonvale::BeatAudio::Data {

SongInfor::SongInfor(const SongInfor& other)
    : Id(other.Id),
      Name(other.Name),
      Artist(other.Artist),
      Level(other.Level),
      Hard(other.Hard),
      IsHot(other.IsHot),
      IsNew(other.IsNew),
      IsTrend(other.IsTrend),
      IsTop(other.IsTop),
      Style(other.Style),
      Genre(other.Genre),
      Region(other.Region),
      Year(other.Year),
      UnlockCondition(other.UnlockCondition),
      ValueUnlockCondition(other.ValueUnlockCondition),
      NameSourceAudio(other.NameSourceAudio),
      source_Audio(other.source_Audio),
      source_Beat(other.source_Beat),
      newInfor(other.newInfor ? std::make_unique<SongInfor>(*other.newInfor) : nullptr) {}

SongInfor& SongInfor::operator=(const SongInfor& other) {
    if (this != &other) *this = SongInfor(other);
    return *this;
}

bool SongInfor::operator==(const SongInfor& other) const {
    bool sameNested = newInfor && other.newInfor ? *newInfor == *other.newInfor : !newInfor && !other.newInfor;
    return sameNested && Id == other.Id && Name == other.Name && Artist == other.Artist && Level == other.Level &&
           Hard == other.Hard && IsHot == other.IsHot && IsNew == other.IsNew && IsTrend == other.IsTrend &&
           IsTop == other.IsTop && Style == other.Style && Genre == other.Genre && Region == other.Region &&
           Year == other.Year && UnlockCondition == other.UnlockCondition &&
           ValueUnlockCondition == other.ValueUnlockCondition && NameSourceAudio == other.NameSourceAudio &&
           source_Audio == other.source_Audio && source_Beat == other.source_Beat;
}

SongInfor SongInfor::FromJson(const nlohmann::json& object) { return FromJson(object, 0); }

SongInfor SongInfor::FromJson(const nlohmann::json& object, int depth) {
    SongInfor entry;
    JsonFields::Read(object, "Id", entry.Id);
    JsonFields::Read(object, "Name", entry.Name);
    JsonFields::Read(object, "Artist", entry.Artist);
    JsonFields::Read(object, "Level", entry.Level);
    JsonFields::Read(object, "Hard", entry.Hard);
    JsonFields::Read(object, "IsHot", entry.IsHot);
    JsonFields::Read(object, "IsNew", entry.IsNew);
    JsonFields::Read(object, "IsTrend", entry.IsTrend);
    JsonFields::Read(object, "IsTop", entry.IsTop);
    JsonFields::Read(object, "Style", entry.Style);
    JsonFields::Read(object, "Genre", entry.Genre);
    JsonFields::Read(object, "Region", entry.Region);
    JsonFields::Read(object, "Year", entry.Year);
    auto unlock = static_cast<int32_t>(entry.UnlockCondition);
    JsonFields::Read(object, "UnlockCondition", unlock);
    entry.UnlockCondition = static_cast<Data::UnlockCondition>(unlock);
    JsonFields::Read(object, "ValueUnlockCondition", entry.ValueUnlockCondition);
    JsonFields::Read(object, "NameSourceAudio", entry.NameSourceAudio);
    JsonFields::Read(object, "source_Audio", entry.source_Audio);
    JsonFields::Read(object, "source_Beat", entry.source_Beat);
    if (depth < kMaxNestedDepth && object.is_object()) {
        auto nested = object.find("newInfor");
        if (nested != object.end() && nested->is_object()) {
            entry.newInfor = std::make_unique<SongInfor>(FromJson(*nested, depth + 1));
        }
    }
    return entry;
}

nlohmann::json SongInfor::ToJson() const {
    nlohmann::json object{{"Id", Id},
                          {"Name", Name},
                          {"Artist", Artist},
                          {"Level", Level},
                          {"Hard", Hard},
                          {"IsHot", IsHot},
                          {"IsNew", IsNew},
                          {"IsTrend", IsTrend},
                          {"IsTop", IsTop},
                          {"Style", Style},
                          {"Genre", Genre},
                          {"Region", Region},
                          {"Year", Year},
                          {"UnlockCondition", static_cast<int32_t>(UnlockCondition)},
                          {"ValueUnlockCondition", ValueUnlockCondition},
                          {"NameSourceAudio", NameSourceAudio},
                          {"source_Audio", source_Audio},
                          {"source_Beat", source_Beat}};
    if (newInfor) object["newInfor"] = newInfor->ToJson();
    return object;
}

}  // namespace Tonvale::BeatAudio::Data
