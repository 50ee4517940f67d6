// Labels and the whole font file: a label that needs what the packaged cut lacks makes the UI hand
// the file's address to the fetcher once; once the file comes, the label lays out again from it.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "common/CutFonts.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/Log.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Text.h"

namespace UiTest {
namespace {

class FontFetchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(engine.Init(cut.folder.string()));
        Engine::UiSystem::UseTextEngine(&engine);
        Engine::UiSystem::SetFontFetcher(
            [this](const std::string& address, std::function<void(const std::string&)> done) {
                asked.push_back(address);
                pending.push_back(std::move(done));
            });
        auto& canvas = MakeCanvas();
        auto& rt = Element("Title", canvas, {0.5f, 0.5f}, {900, 100});
        title = &rt.gameObject().AddComponent<Engine::Text>();
        title->SetText("푸른 새벽 정류장");
    }
    void TearDown() override {
        Engine::UiSystem::UseTextEngine(nullptr);
        UiTest::TearDown();
    }

    Engine::LogCapture log;  // the cut's CJK faces do not open: warnings
    TextTest::CutFonts cut;
    Engine::TextEngine engine;
    std::vector<std::string> asked;
    std::vector<std::function<void(const std::string&)>> pending;
    Engine::Text* title = nullptr;
};

TEST_F(FontFetchTest, ALabelTheCutCannotDrawIsDrawnOnceTheWholeFileComes) {
    driver.Step(2);
    EXPECT_EQ(title->missingGlyphs(), 7);
    ASSERT_EQ(asked, std::vector<std::string>{"fonts-full/NotoSansCJK-Regular.ttc"});
    const int boxes = title->glyphCount();

    // Waiting for the file costs nothing: no request again, no allocation, the label as it was.
    const int64_t before = Engine::HeapAllocations();
    driver.Step(5);
    EXPECT_EQ(Engine::HeapAllocations() - before, 0);
    EXPECT_EQ(asked.size(), 1u);

    pending[0](TextTest::CutFonts::WholeCjk());
    driver.Step();
    EXPECT_EQ(title->missingGlyphs(), 0);
    EXPECT_EQ(title->glyphCount(), boxes) << "seven syllables, now in their own glyphs";
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(FontFetchTest, AFetchThatFailsLeavesTheBoxesAndIsNotAskedAgain) {
    driver.Step(2);
    ASSERT_EQ(pending.size(), 1u);
    pending[0]("");
    driver.Step(3);
    EXPECT_EQ(title->missingGlyphs(), 7);
    title->SetText("서울");
    driver.Step(2);
    EXPECT_EQ(title->missingGlyphs(), 2);
    EXPECT_EQ(asked.size(), 1u) << "one attempt a session: no storm of fetches";
}

}  // namespace
}  // namespace UiTest
