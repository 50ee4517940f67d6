// The song list's search key and the catalogue index behind its filters.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "music/CatalogueIndex.h"
#include "music/SearchFold.h"

namespace {

using Tonvale::BeatAudio::CatalogueIndex;
using Tonvale::BeatAudio::FoldForSearch;
using Tonvale::BeatAudio::Data::SongInfor;

// Each case pairs a text with the exact bytes its fold must give. The fold goes further than lower
// case: full-width letters become plain ASCII, and one letter may become two, as ß becomes ss and
// Þ becomes th. A position in the folded text therefore need not match the same position in the
// title.
TEST(SearchFoldTest, FoldsCaseAndDropsMarksInEveryScript) {
    struct Case {
        const char* text;
        const char* folded;
    };
    for (const Case c :
         {Case{"Café", "cafe"}, Case{"CAFE", "cafe"}, Case{"Ледяной", "ледянои"} /* й is и with a mark */,
          Case{"ЛЁД", "лед"}, Case{"Sóng Gió Đêm", "song gio dem"}, Case{"ＦＵＬＬ", "full"}, Case{"Straße", "strasse"},
          Case{"ΜΟΥΣΙΚΉ", "μουσικη"}, Case{"e\xCC\x81t\xC3\xA9", "ete"},  // decomposed and composed é
          Case{"音楽", "音楽"}, Case{"", ""},
          // Letters of their own, spelled as a player types them.
          Case{"Đêm Phố", "dem pho"}, Case{"đêm", "dem"}, Case{"Łódź", "lodz"}, Case{"Øresund", "oresund"},
          Case{"ÆSIR", "aesir"}, Case{"Cœur", "coeur"}, Case{"KARANLIK ışık", "karanlik isik"}, Case{"Þór", "thor"},
          Case{"Ħamrun", "hamrun"}}) {
        EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
    }
}

// The byte 0xFF never occurs in UTF-8, so the text cannot be read as characters. It must still
// come back, with A and B lowered and the odd byte untouched. The literals are split because a hex
// escape takes as many hex digits as follow it, and the c would otherwise be read as part of the
// escape.
TEST(SearchFoldTest, TextThatIsNotUtf8FoldsAsciiLettersOnly) {
    EXPECT_EQ(FoldForSearch("AB\xFF"
                            "c"),
              "ab\xFF"
              "c");
}

// Id keeps its default because the index answers with positions in the order of Add, not with Ids.
SongInfor Entry(const char* name, const char* genre, bool isNew = false, bool isTop = false) {
    SongInfor entry;
    entry.Name = name;
    entry.Genre = genre;
    entry.IsNew = isNew;
    entry.IsTop = isTop;
    return entry;
}

class CatalogueIndexTest : public ::testing::Test {
protected:
    // The expected lists below are positions in this order: Café del Mar is 0, Pop Song 1, Ледяной
    // 2 and Quiet 3.
    void SetUp() override {
        for (const SongInfor& e : {Entry("Café del Mar", "Chill,Pop", true), Entry("Pop Song", "Pop,,Pop", false, true),
                                   Entry("Ледяной", "  ,Rock", true, true), Entry("Quiet", "")})
            index.Add(e);
    }
    // The query goes through the same fold as the titles, which is how "POP" can match "Pop Song".
    std::vector<uint32_t> Found(const char* query) const {
        std::vector<uint32_t> found;
        index.Search(FoldForSearch(query), found);
        return found;
    }
    CatalogueIndex index;
};

// A name typed without its own letters finds the song: "dem pho" finds "Đêm Phố Lồng Đèn".
TEST(SearchFoldTest, TypedWithoutTheLettersOfTheirOwnFindsTheSong) {
    CatalogueIndex index;
    index.Add(Entry("Đêm Phố Lồng Đèn", "Pop"));
    index.Add(Entry("Łódź Nights", "Pop"));
    index.Add(Entry("Dream", "Pop"));
    // A match may start anywhere in the title: "d" finds song 1 through the d inside "lodz".
    for (const auto& [query, found] : std::vector<std::pair<const char*, std::vector<uint32_t>>>{
             {"dem pho", {0}}, {"ĐÊM", {0}}, {"lodz", {1}}, {"d", {0, 1, 2}}}) {
        std::vector<uint32_t> positions;
        index.Search(FoldForSearch(query), positions);
        EXPECT_EQ(positions, found) << query;
    }
}

TEST_F(CatalogueIndexTest, GenresInOrderOfFirstAppearanceWithBlankPartsDropped) {
    // "Chill,Pop" gives the first two names, "Pop,,Pop" adds nothing new, and "  ,Rock" adds Rock
    // once its blank part is dropped.
    EXPECT_EQ(index.genres(), (std::vector<std::string>{"Chill", "Pop", "Rock"}));
    // Checked with ASSERT because the next line dereferences the pointer.
    ASSERT_NE(index.SongsOfGenre("Pop"), nullptr);
    EXPECT_EQ(*index.SongsOfGenre("Pop"), (std::vector<uint32_t>{0, 1})) << "a genre named twice lists the song once";
    EXPECT_EQ(*index.SongsOfGenre("Rock"), (std::vector<uint32_t>{2}));
    EXPECT_EQ(index.SongsOfGenre("  "), nullptr);
    EXPECT_EQ(index.SongsOfGenre(""), nullptr);
    EXPECT_EQ(index.SongsOfGenre("pop"), nullptr) << "genre names match exactly";
    EXPECT_EQ(index.newSongs(), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(index.topSongs(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(CatalogueIndexTest, GenreNamesMayBeListedInFileOrderBeforeTheSongsAreAdded) {
    CatalogueIndex reordered;
    // Listing the names first fixes their order as Jazz, Pop. Without this step the first song
    // added, with "Pop,Jazz", would put Pop in front.
    for (const char* genre : {"Jazz", "Pop,Jazz"}) reordered.AddGenreNames(genre);
    reordered.Add(Entry("B", "Pop,Jazz"));
    reordered.Add(Entry("A", "Jazz"));
    EXPECT_EQ(reordered.genres(), (std::vector<std::string>{"Jazz", "Pop"}));
    // Songs stay in the order they were added, B before A, whatever order the names came in.
    EXPECT_EQ(*reordered.SongsOfGenre("Jazz"), (std::vector<uint32_t>{0, 1}));
}

TEST_F(CatalogueIndexTest, SearchFindsFoldedTitlesInOrderAndNeverAcrossTwoTitles) {
    EXPECT_EQ(Found("cafe"), (std::vector<uint32_t>{0}));
    EXPECT_EQ(Found("POP"), (std::vector<uint32_t>{1}));
    EXPECT_EQ(Found("лед"), (std::vector<uint32_t>{2}));
    EXPECT_EQ(Found("marpop"), (std::vector<uint32_t>{})) << "the end of one title and the start of the next";
    // An empty query matches each song, including the one without a genre.
    EXPECT_EQ(Found(""), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(index.size(), 4u);
}

}  // namespace
