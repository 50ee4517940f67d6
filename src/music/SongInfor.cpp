/*
 * Copies, compares, reads and writes one catalogue entry together with the entry nested in it.
 * Each of these operations recurses through newInfor, and only reading carries a depth count to
 * stop it. The copy constructor, operator==, FromJson and ToJson each list the fields by hand, so
 * a new field has to be added to all four; the moves are defaulted and follow by themselves.
 */
#include "music/SongInfor.h"

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio::Data {

// Written out because unique_ptr cannot be copied. Copying the nested entry calls this constructor
// again, so the whole chain is duplicated and the two entries share no nested object.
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
    // Builds a full copy first and then moves it in. The old newInfor is released only after the
    // copy is complete, so assigning an entry from its own nested entry works too.
    if (this != &other) *this = SongInfor(other);
    return *this;
}

bool SongInfor::operator==(const SongInfor& other) const {
    // Two nested entries are compared by content, not by address; if just one side has one, the
    // entries differ.
    bool sameNested = newInfor && other.newInfor ? *newInfor == *other.newInfor : !newInfor && !other.newInfor;
    return sameNested && Id == other.Id && Name == other.Name && Artist == other.Artist && Level == other.Level &&
           Hard == other.Hard && IsHot == other.IsHot && IsNew == other.IsNew && IsTrend == other.IsTrend &&
           IsTop == other.IsTop && Style == other.Style && Genre == other.Genre && Region == other.Region &&
           Year == other.Year && UnlockCondition == other.UnlockCondition &&
           ValueUnlockCondition == other.ValueUnlockCondition && NameSourceAudio == other.NameSourceAudio &&
           source_Audio == other.source_Audio && source_Beat == other.source_Beat;
}

namespace {

void ReadText(Engine::JsonReader& reader, std::string_view key, SharedText& out) {
    // Field fills a plain string, which is then turned into a SharedText. The target is
    // overwritten even when the key is absent, in that case from the empty string.
    std::string text;
    reader.Field(key, text);
    out = SharedText(text);
}

}  // namespace

SongInfor SongInfor::FromJson(const nlohmann::json& object) { return FromJson(object, 0); }

SongInfor SongInfor::FromJson(const nlohmann::json& object, int depth) {
    SongInfor entry;
    Engine::JsonReader reader(object);
    reader.Field("Id", entry.Id);
    ReadText(reader, "Name", entry.Name);
    ReadText(reader, "Artist", entry.Artist);
    reader.Field("Level", entry.Level);
    reader.Field("Hard", entry.Hard);
    reader.Field("IsHot", entry.IsHot);
    reader.Field("IsNew", entry.IsNew);
    reader.Field("IsTrend", entry.IsTrend);
    reader.Field("IsTop", entry.IsTop);
    ReadText(reader, "Style", entry.Style);
    ReadText(reader, "Genre", entry.Genre);
    ReadText(reader, "Region", entry.Region);
    reader.Field("Year", entry.Year);
    // Read through a plain integer that starts at the default, so an absent key leaves Free. The
    // number is not checked against the enumeration: a stored 12 is kept and written back as 12.
    auto unlock = static_cast<int32_t>(entry.UnlockCondition);
    reader.Field("UnlockCondition", unlock);
    entry.UnlockCondition = static_cast<Data::UnlockCondition>(unlock);
    reader.Field("ValueUnlockCondition", entry.ValueUnlockCondition);
    ReadText(reader, "NameSourceAudio", entry.NameSourceAudio);
    ReadText(reader, "source_Audio", entry.source_Audio);
    ReadText(reader, "source_Beat", entry.source_Beat);
    // The outermost entry has depth 0, so with a limit of 8 the entries at depths 1 to 8 are read
    // and a newInfor inside the one at depth 8 is ignored.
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
                          {"Name", Name.str()},
                          {"Artist", Artist.str()},
                          {"Level", Level},
                          {"Hard", Hard},
                          {"IsHot", IsHot},
                          {"IsNew", IsNew},
                          {"IsTrend", IsTrend},
                          {"IsTop", IsTop},
                          {"Style", Style.str()},
                          {"Genre", Genre.str()},
                          {"Region", Region.str()},
                          {"Year", Year},
                          {"UnlockCondition", static_cast<int32_t>(UnlockCondition)},
                          {"ValueUnlockCondition", ValueUnlockCondition},
                          {"NameSourceAudio", NameSourceAudio.str()},
                          {"source_Audio", source_Audio.str()},
                          {"source_Beat", source_Beat.str()}};
    if (newInfor) object["newInfor"] = newInfor->ToJson();
    return object;
}

}  // namespace Tonvale::BeatAudio::Data
