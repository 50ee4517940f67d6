// The file store's path rule and readers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MusicEngineFixture.h"
#include "music/StringCipher.h"
#include "music/engine/FileController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace MusicEngineTest {
namespace {

using Tonvale::BeatAudio::FileController;

class FileControllerTest : public MusicEngineTest {
protected:
    static std::string Read(void (*reader)(std::string_view, const FileController::TextCallback&),
                            const std::string& name) {
        std::optional<std::string> text;
        reader(name, [&](const std::string& t) { text = t; });
        EXPECT_TRUE(text.has_value());
        return text.value_or("<none>");
    }
};

TEST_F(FileControllerTest, MarkedTextsAreDecipheredOnlyByTheDecipheringReader) {
    const std::string plain = BeatMapJson("Tên bài hát — Ünïcode ✓");
    // The marker "kyv" stands unenciphered in front of the cipher text, so it has to be added
    // after Encrypt, not before.
    const std::string marked = "kyv" + Tonvale::BeatAudio::StringCipher::Encrypt(plain, FileController::password);
    WriteAll(writable_ / "marked.json", marked);
    WriteAll(writable_ / "plain.json", plain);
    // The marker is matched with its case: "Kyv" is not one, so this text must come back whole,
    // its first three letters included.
    WriteAll(writable_ / "upper.json", "Kyv" + plain);

    Engine::LogCapture log;
    EXPECT_EQ(Read(&FileController::loadDownloadedAsset, "marked.json"), plain);
    EXPECT_EQ(Read(&FileController::loadDownloadedAssetWithoutDecrypt, "marked.json"), marked);
    EXPECT_EQ(Read(&FileController::loadDownloadedAsset, "plain.json"), plain);  // UTF-8 kept, no "?"
    EXPECT_EQ(Read(&FileController::loadDownloadedAsset, "upper.json"), "Kyv" + plain);
    EXPECT_EQ(Read(&FileController::loadDownloadedAsset, "missing.json"), "");
    const std::string path = (writable_ / "marked.json").string();
    EXPECT_TRUE(log.Contains("load file: " + path));
    EXPECT_TRUE(log.Contains("Load successed file: " + path));
}

TEST_F(FileControllerTest, PackagedFilesAreCopiedIntoTheWritableFolderOnFirstUse) {
    WriteAll(packaged_ / "default.json", BeatMapJson("Packaged"));
    Engine::LogCapture log;
    // The call is more than a lookup: it copies the packaged file and then returns the path of the
    // copy.
    EXPECT_EQ(FileController::GetStreamingAssetsPath("default.json"), (writable_ / "default.json").string());
    EXPECT_TRUE(log.Contains("Database not in Persistent path"));
    EXPECT_TRUE(log.Contains("Database written"));
    EXPECT_EQ(ReadAll(writable_ / "default.json"), BeatMapJson("Packaged"));

    // The writable copy wins from now on; a file nowhere gives the packaged path unchanged.
    log.Clear();
    EXPECT_EQ(FileController::GetStreamingAssetsPath("default.json"), (writable_ / "default.json").string());
    EXPECT_FALSE(log.Contains("Database not in Persistent path"));
    EXPECT_EQ(FileController::GetStreamingAssetsPath("nowhere.json"), (packaged_ / "nowhere.json").string());
    // A name that climbs out with ".." gets an empty path, not the packaged fallback that a plain
    // missing name gets.
    EXPECT_EQ(FileController::GetStreamingAssetsPath("../nowhere.json"), "");

    std::optional<std::string> text;
    // This reader is given a full path, where loadDownloadedAsset is given a name inside the
    // writable folder.
    FileController::Load_File_From_StreammingAssets((writable_ / "default.json").string(),
                                                    [&](const std::string& t) { text = t; });
    EXPECT_EQ(text, BeatMapJson("Packaged"));
}

// With a writable folder that cannot be written, the packaged file is used where it lies.
TEST_F(FileControllerTest, APackagedFileIsReadInPlaceWhenTheWritableFolderCannotBeWritten) {
    WriteAll(packaged_ / "default.json", BeatMapJson("Packaged"));
    // Folders cannot be created under /proc, even by root, so the copy fails whoever runs the
    // test.
    Engine::Files::SetWritableFolder("/proc/bb-no-such-folder");
    EXPECT_EQ(FileController::GetStreamingAssetsPath("default.json"), (packaged_ / "default.json").string());
    std::optional<std::string> text;
    FileController::Load_File_From_StreammingAssets(FileController::GetStreamingAssetsPath("default.json"),
                                                    [&](const std::string& t) { text = t; });
    EXPECT_EQ(text, BeatMapJson("Packaged"));
    // The folder is set for the whole process, so it is put back. The checks above are EXPECTs,
    // which carry on after a failure, so this line is still reached.
    Engine::Files::SetWritableFolder(writable_);
}

TEST_F(FileControllerTest, AudioClipsLoadFromAPathOrReportNothing) {
    WriteWav(writable_ / "clip.wav", 0.5);
    std::shared_ptr<Engine::AudioClip> clip;
    bool called = false;
    FileController::Load_AudioClip_FromPath((writable_ / "clip.wav").string(),
                                            [&](std::shared_ptr<Engine::AudioClip> c) {
                                                clip = std::move(c);
                                                called = true;
                                            });
    // The clip may arrive some frames later. The wait is on called rather than on clip, because a
    // null clip is also a valid answer and would look like no answer yet.
    ASSERT_TRUE(RunUntil([&] { return called; }));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);

    Engine::LogCapture log;
    called = false;
    const std::string missing = (writable_ / "missing.wav").string();
    FileController::Load_AudioClip_FromPath(missing, [&](std::shared_ptr<Engine::AudioClip> c) {
        clip = std::move(c);
        called = true;
    });
    // No frames are run before this check: a missing file has to be reported before the call
    // returns.
    EXPECT_TRUE(called);
    // clip still held the half-second clip from above, so null here proves that the callback
    // passed null.
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(log.Contains("Khong tim thay file: " + missing));
}

}  // namespace
}  // namespace MusicEngineTest
