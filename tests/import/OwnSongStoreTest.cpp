// The store of a player's songs: what counts as a song, what a killed run leaves and how a song goes.
#include <gtest/gtest.h>

#include <fstream>

#include "analysis/AnalysisWorker.h"
#include "import/ImportFixture.h"
#include "import/ImportPipeline.h"
#include "import/OwnSongStore.h"
#include "music/OwnSongIds.h"

namespace {

using namespace ImportTest;
using Tonvale::Import::OwnSongStore;

class OwnSongStoreTest : public ImportFixture {
protected:
    // Imports the tree song and returns its id, or 0 after a recorded failure. Calls in one test
    // give different ids, as each import takes the next one.
    int32_t Stored() {
        Analysis::AnalysisWorker::Control control;
        const Tonvale::Import::ImportOutcome out = Tonvale::Import::RunImport(kTreeSong.string(), {}, control);
        EXPECT_TRUE(out.song) << out.reason;
        return out.song ? out.song->info.Id : 0;
    }
};

TEST_F(OwnSongStoreTest, LeftoversOfAKilledRunAreSweptAndTheirIdsSkipped) {
    const int32_t first = Tonvale::BeatAudio::kFirstOwnSongId;
    // The id is four past the first, leaving a gap, so the check below shows that NextId goes past
    // the highest taken id (900000004 gives 900000005) and does not fill gaps.
    fs::create_directories(OwnSongStore::PartFolder(first + 4));
    std::ofstream(OwnSongStore::PartFolder(first + 4) / "audio.ogg") << "half a copy";
    fs::create_directories(Own() / ".gone-900000002-77");
    EXPECT_EQ(OwnSongStore::NextId(), first + 5) << "a part folder's id is taken until it is swept";
    EXPECT_TRUE(OwnSongStore::List().empty());
    // Two folders are counted; the audio file inside the first is not counted separately.
    EXPECT_EQ(OwnSongStore::SweepLeftovers(), 2);
    EXPECT_TRUE(OwnTree().empty());
    EXPECT_EQ(OwnSongStore::NextId(), first);
}

TEST_F(OwnSongStoreTest, ASongWhoseFilesChangedOrWentIsNotListed) {
    const int32_t changed = Stored(), missing = Stored(), kept = Stored();
    // A trailing space keeps the JSON valid, so the song must drop out because the file changed,
    // not because it fails to parse.
    std::ofstream(OwnSongStore::SongFolder(changed) / "map.json", std::ios::app) << " ";
    fs::remove(OwnSongStore::SongFolder(missing) / "audio.ogg");
    fs::create_directories(Own() / "not-a-song");
    const std::vector<Tonvale::Import::StoredSong> listed = OwnSongStore::List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].info.Id, kept);
}

TEST_F(OwnSongStoreTest, RemoveDeletesTheSongsFilesOnly) {
    const int32_t gone = Stored(), kept = Stored();
    EXPECT_TRUE(OwnSongStore::Remove(gone));
    EXPECT_FALSE(OwnSongStore::Remove(gone)) << "removed once";
    EXPECT_FALSE(fs::exists(OwnSongStore::SongFolder(gone)));
    ASSERT_EQ(OwnSongStore::List().size(), 1u);
    EXPECT_EQ(OwnSongStore::List()[0].info.Id, kept);
    // A leftover of the removal, such as a .gone- folder, would fail here, as its name does not
    // start with the kept id.
    for (const std::string& entry : OwnTree()) EXPECT_TRUE(entry.starts_with(std::to_string(kept))) << entry;
}

}  // namespace
