/*
 * Fills song entries straight from the JSON parser's events and hands each one to a sink when its
 * object closes. Builder keeps a stack of frames, one per open object or array, and the top frame
 * decides what a key or value means. Plain values and skipped containers alike go through
 * OnScalar, which passes those inside an entry to Apply for conversion. Parse runs a Builder for
 * both ReadEntries overloads, and Read supplies a sink that collects a ListSong. Entries reach the
 * sink before the rest of the text has been parsed, so a caller must still check the Result.
 */
#include "music/CatalogueReader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "music/SharedText.h"
#include "platform/core/Log.h"

namespace Tonvale::BeatAudio {

namespace {

using Data::SongInfor;
using json = nlohmann::json;

// A scalar as the parser hands it over; text points at the parser's own buffer.
struct Scalar {
    // kind tells which one of the members below is set. Other stands for binary values and
    // containers, which no field accepts.
    enum class Kind { Null, Bool, Signed, Unsigned, Float, Text, Other } kind = Kind::Null;
    bool boolean = false;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floatValue = 0;
    const std::string* text = nullptr;
};

// The tree reader's integer rule: integers in range, and doubles with no fraction (3.0 is 3).
bool ToInt32(const Scalar& v, int32_t& out) {
    using Limits = std::numeric_limits<int32_t>;
    // out is written only on success, so each caller sets its own default when this returns false.
    switch (v.kind) {
        case Scalar::Kind::Signed:
            if (v.signedValue < Limits::min() || v.signedValue > Limits::max()) return false;
            out = static_cast<int32_t>(v.signedValue);
            return true;
        case Scalar::Kind::Unsigned:
            // The parser reports integers without a minus sign as unsigned, so ordinary positive
            // numbers come this way; 3000000000 is above 2147483647 and is refused.
            if (v.unsignedValue > static_cast<uint64_t>(Limits::max())) return false;
            out = static_cast<int32_t>(v.unsignedValue);
            return true;
        case Scalar::Kind::Float:
            // NaN fails the first test because it differs from itself, and infinity fails the
            // range. The upper bound is 2^31, exclusive: 2147483647.0 passes and 2147483648.0 does
            // not. The check must precede the cast, which is undefined for a double out of range.
            if (std::trunc(v.floatValue) != v.floatValue ||
                !(v.floatValue >= static_cast<double>(Limits::min()) && v.floatValue < std::ldexp(1.0, Limits::digits)))
                return false;
            out = static_cast<int32_t>(static_cast<long long>(v.floatValue));
            return true;
        default: return false;
    }
}

// None marks a key that no entry field has; Apply finds no target for it and changes nothing.
enum class Field {
    None,
    Id,
    Name,
    Artist,
    Level,
    Hard,
    IsHot,
    IsNew,
    IsTrend,
    IsTop,
    Style,
    Genre,
    Region,
    Year,
    UnlockCondition,
    ValueUnlockCondition,
    NameSourceAudio,
    SourceAudio,
    SourceBeat,
    NewInfor
};

struct FieldName {
    std::string_view key;
    Field field;
};
// A field is filled only if it has a row here and a branch in Apply that reaches it. Keys match
// exactly, so "id" is not "Id". The array size must grow with the rows.
constexpr std::array<FieldName, 19> kFields{{{"Id", Field::Id},
                                             {"Name", Field::Name},
                                             {"Artist", Field::Artist},
                                             {"Level", Field::Level},
                                             {"Hard", Field::Hard},
                                             {"IsHot", Field::IsHot},
                                             {"IsNew", Field::IsNew},
                                             {"IsTrend", Field::IsTrend},
                                             {"IsTop", Field::IsTop},
                                             {"Style", Field::Style},
                                             {"Genre", Field::Genre},
                                             {"Region", Field::Region},
                                             {"Year", Field::Year},
                                             {"UnlockCondition", Field::UnlockCondition},
                                             {"ValueUnlockCondition", Field::ValueUnlockCondition},
                                             {"NameSourceAudio", Field::NameSourceAudio},
                                             {"source_Audio", Field::SourceAudio},
                                             {"source_Beat", Field::SourceBeat},
                                             {"newInfor", Field::NewInfor}}};

Field FieldOf(std::string_view key) {
    for (const FieldName& f : kFields)
        if (f.key == key) return f.field;
    return Field::None;
}

// This and the three lookups below sort the fields by how they are stored. Each field is in at
// most one of them, and nullptr tells Apply to try the next.
int32_t* IntegerOf(SongInfor& e, Field f) {
    switch (f) {
        case Field::Id: return &e.Id;
        case Field::Level: return &e.Level;
        case Field::Hard: return &e.Hard;
        case Field::Year: return &e.Year;
        case Field::ValueUnlockCondition: return &e.ValueUnlockCondition;
        default: return nullptr;
    }
}

bool* FlagOf(SongInfor& e, Field f) {
    switch (f) {
        case Field::IsHot: return &e.IsHot;
        case Field::IsNew: return &e.IsNew;
        case Field::IsTrend: return &e.IsTrend;
        case Field::IsTop: return &e.IsTop;
        default: return nullptr;
    }
}

// Texts that no two entries hold alike, packed without a lookup.
SharedText* UniqueTextOf(SongInfor& e, Field f) {
    switch (f) {
        case Field::Name: return &e.Name;
        case Field::SourceAudio: return &e.source_Audio;
        case Field::SourceBeat: return &e.source_Beat;
        default: return nullptr;
    }
}

// The texts that entries repeat, kept once per catalogue.
SharedText* SharedTextOf(SongInfor& e, Field f) {
    switch (f) {
        case Field::Artist: return &e.Artist;
        case Field::Style: return &e.Style;
        case Field::Genre: return &e.Genre;
        case Field::Region: return &e.Region;
        case Field::NameSourceAudio: return &e.NameSourceAudio;
        default: return nullptr;
    }
}

// One value for a field: the value when it has the field's type, else the field's default (a
// later repeat of a key replaces an earlier one, even by a value that cannot be read).
void Apply(SongInfor& e, Field f, const Scalar& v, TextArena& texts) {
    if (int32_t* number = IntegerOf(e, f)) {
        // For example, a Level of 3.0 gives 3, while "3", 3.5 or null gives 0.
        if (!ToInt32(v, *number)) *number = 0;
    } else if (bool* flag = FlagOf(e, f)) {
        *flag = v.kind == Scalar::Kind::Bool && v.boolean;
    } else if (SharedText* unique = UniqueTextOf(e, f)) {
        *unique = v.kind == Scalar::Kind::Text ? texts.Add(*v.text) : SharedText();
    } else if (SharedText* shared = SharedTextOf(e, f)) {
        *shared = v.kind == Scalar::Kind::Text ? texts.Intern(*v.text) : SharedText();
    } else if (f == Field::UnlockCondition) {
        int32_t unlock = 0;
        e.UnlockCondition = static_cast<Data::UnlockCondition>(ToInt32(v, unlock) ? unlock : 0);
    } else if (f == Field::NewInfor) {
        // An object within the depth limit never gets here, as start_object builds it. What does
        // arrive is a scalar, an array or an object nested too deep, and it drops the entry an
        // earlier newInfor key left behind.
        e.newInfor.reset();
    }
}

// Receives the parser's events. Every start event pushes exactly one frame and every end event
// pops one, so frames_.back() is the innermost open container; a start path that pushed nothing
// would make the matching end pop its parent. Returning true lets the parser go on.
class Builder {
public:
    explicit Builder(const CatalogueReader::Sink& sink) : sink_(sink) {}
    int32_t numberSong = 0;
    bool rootIsObject = false;
    std::string message;

    bool null() { return OnScalar({}); }
    bool boolean(bool value) { return OnScalar({.kind = Scalar::Kind::Bool, .boolean = value}); }
    bool number_integer(json::number_integer_t value) {
        return OnScalar({.kind = Scalar::Kind::Signed, .signedValue = value});
    }
    bool number_unsigned(json::number_unsigned_t value) {
        return OnScalar({.kind = Scalar::Kind::Unsigned, .unsignedValue = value});
    }
    bool number_float(json::number_float_t value, const std::string&) {
        return OnScalar({.kind = Scalar::Kind::Float, .floatValue = value});
    }
    bool string(std::string& value) { return OnScalar({.kind = Scalar::Kind::Text, .text = &value}); }
    bool binary(json::binary_t&) { return OnScalar({.kind = Scalar::Kind::Other}); }

    // Keys come only inside an object, so frames_ is not empty here. A key inside a skipped object
    // matches neither test and leaves the enclosing entry's field alone.
    bool key(std::string& name) {
        Frame& top = frames_.back();
        if (top.kind == Frame::Kind::Top)
            top.topKey = name == "listSong" ? TopKey::List : name == "numberSong" ? TopKey::Count : TopKey::Other;
        if (top.kind == Frame::Kind::Entry) top.field = FieldOf(name);
        return true;
    }

    bool start_object(std::size_t) {
        // The stack is empty only at the root, as a JSON text has a single root value.
        if (frames_.empty()) {
            rootIsObject = true;
            frames_.push_back({Frame::Kind::Top});
            return true;
        }
        Frame& top = frames_.back();
        if (top.kind == Frame::Kind::List) {
            // The previous entry was moved out to the sink, and a fresh one gives keys that are
            // absent their defaults.
            current_ = SongInfor();
            frames_.push_back({Frame::Kind::Entry, &current_, 0});
            return true;
        }
        // An entry of the list has depth 0, so the deepest nested entry kept has depth
        // kMaxNestedDepth; one below that goes to Skip.
        if (top.kind == Frame::Kind::Entry && top.field == Field::NewInfor && top.depth < SongInfor::kMaxNestedDepth) {
            top.entry->newInfor = std::make_unique<SongInfor>();
            // top refers into frames_, and the push may move the frames, so what is needed from it
            // is read first.
            const int depth = top.depth + 1;
            frames_.push_back({Frame::Kind::Entry, top.entry->newInfor.get(), depth});
            return true;
        }
        return Skip();
    }
    bool end_object() {
        // Read before the pop removes the frame. A nested entry has depth 1 or more and stays with
        // its parent, so it is not handed to the sink by itself.
        const bool entryEnds = frames_.back().kind == Frame::Kind::Entry && frames_.back().depth == 0;
        frames_.pop_back();
        if (entryEnds && sink_.entry) sink_.entry(std::move(current_));
        return true;
    }

    bool start_array(std::size_t) {
        if (!frames_.empty() && frames_.back().kind == Frame::Kind::Top && frames_.back().topKey == TopKey::List) {
            // Runs for the first list too, before any entry. Two lists, [a, b] and then [c], give
            // restart, a, b, restart, c, and a sink that clears on restart ends with c.
            Restart();
            frames_.push_back({Frame::Kind::List});
            return true;
        }
        return Skip();
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        message = ex.what();
        return false;
    }

private:
    enum class TopKey { Other, List, Count };
    // A Top frame uses topKey; an Entry frame uses entry, depth and field; List and Skipped need
    // nothing but their kind.
    struct Frame {
        enum class Kind { Top, List, Entry, Skipped } kind;
        SongInfor* entry = nullptr;  // Entry: the entry being read
        int depth = 0;               // Entry: how deep it is nested in newInfor
        Field field = Field::None;   // Entry: the key being read
        TopKey topKey = TopKey::Other;
    };

    // A container that is not read: what it replaces reads as a mistyped value, then its content
    // is passed over.
    bool Skip() {
        // Must come before the push, so that the value reaches the surrounding frame: "Level": [3]
        // sets Level to 0, and "listSong": {} restarts the list. Inside skipped content it does
        // nothing, yet the push is still needed to match the end event.
        if (!frames_.empty()) OnScalar({.kind = Scalar::Kind::Other});
        frames_.push_back({Frame::Kind::Skipped});
        return true;
    }

    bool OnScalar(const Scalar& value) {
        if (frames_.empty()) return true;  // a root that is not an object
        Frame& top = frames_.back();
        switch (top.kind) {
            case Frame::Kind::Top:
                // ToInt32 leaves numberSong alone on failure, so it is cleared here; otherwise an
                // earlier numberSong key would show through a later unreadable one.
                if (top.topKey == TopKey::Count && !ToInt32(value, numberSong)) numberSong = 0;
                // A listSong that is not an array still replaces an earlier one: [a] followed by
                // null leaves no entries.
                if (top.topKey == TopKey::List) Restart();
                break;
            case Frame::Kind::Entry: Apply(*top.entry, top.field, value, texts_); break;
            case Frame::Kind::List:  // entries that are not objects are skipped
            case Frame::Kind::Skipped: break;
        }
        return true;
    }

    // The last "listSong" of the file is the list: an earlier one is dropped.
    void Restart() {
        // Either callback of a sink may be left unset, and calling an empty std::function throws.
        if (sink_.restart) sink_.restart();
    }

    // Held by reference, so the sink must outlive the Builder; Parse uses both within one call.
    const CatalogueReader::Sink& sink_;
    SongInfor current_;  // the top-level entry being read
    std::vector<Frame> frames_;
    TextArena texts_;
};

template <typename Input>
CatalogueReader::Result Parse(Input&& input, const CatalogueReader::Sink& sink) {
    Builder builder(sink);
    CatalogueReader::Result result;
    // Text left over after the root value also counts as a parse error.
    result.parsed = json::sax_parse(std::forward<Input>(input), &builder) && builder.message.empty();
    if (!result.parsed) result.error = builder.message.empty() ? "invalid JSON" : builder.message;
    // isObject and numberSong are filled in even when parsing failed, from whatever was read by
    // then, so parsed has to be checked first.
    result.isObject = builder.rootIsObject;
    result.numberSong = builder.numberSong;
    return result;
}

}  // namespace

CatalogueReader::Result CatalogueReader::ReadEntries(std::string_view text, const Sink& sink) {
    return Parse(text, sink);
}

CatalogueReader::Result CatalogueReader::ReadEntries(std::istream& in, const Sink& sink) { return Parse(in, sink); }

std::optional<ListSong> CatalogueReader::Read(std::string_view text, std::string* error) {
    ListSong catalogue;
    // Both callbacks capture catalogue by reference and run only during the ReadEntries call
    // below.
    Sink sink{.entry = [&](SongInfor&& entry) { catalogue.listSong.push_back(std::move(entry)); },
              .restart = [&] { catalogue.listSong.clear(); }};
    Result result = ReadEntries(text, sink);
    if (!result.parsed) {
        if (error != nullptr) *error = std::move(result.error);
        // The entries collected so far go with catalogue, so a broken text never yields a partial
        // list.
        return std::nullopt;
    }
    // Valid JSON with another root, such as [1, 2], returns nothing and leaves *error as it was.
    if (!result.isObject) return std::nullopt;
    // This is the count the file states; it is not compared with the number of entries in
    // listSong.
    catalogue.numberSong = result.numberSong;
    return catalogue;
}

}  // namespace Tonvale::BeatAudio
