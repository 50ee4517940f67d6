// Every ball reads against every tile look: each ball's model as built for play rests on a tile
// dressed as in play (the theme's phase colour through the tile material, its glowing skin), in
// the play scene's light, fog and bloom, seen from the play camera; every theme's phases and the
// high-contrast tiles are walked. The ball's pixels must stand out from the tile around it.
// A sheet of the pictures (every ball on each theme, on high contrast and on its weakest look) is
// written to the build folder for people to look at.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "level/PlatformController.h"
#include "level/visual/Bloom2.h"
#include "level/visual/ChangeColor.h"
#include "level/visual/LevelLook.h"
#include "level/visual/MaterialFollow.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BallData.h"
#include "player/GroundData.h"
#include "render/RenderFixture.h"
#include "scenes/InGameScene.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Tonvale::LevelLook;

// The play camera: behind and above the ball, looking down the track (as the play scene's rig).
constexpr Vector3 kBallAt{0, 0.325f, 0};  // a ball at rest on the first tile
constexpr Vector3 kCameraFromBall{0, 2.6f, -3.0f};
constexpr float kCameraPitch = 22;                  // degrees
constexpr float kFieldOfView = 60;                  // degrees
constexpr int kViewWidth = 360, kViewHeight = 640;  // two thirds of a 540×960 screen
constexpr float kBallRadius = 0.165f;               // the model's 0.25 at the ball's 0.66 scale

// A pixel stands out from the tile when its luminance is this far from the tile's, or its colour.
constexpr double kMinContrast = 1.6;
constexpr double kMinColourDistance = 110;  // of 441 (black to white)
// A ball reads on a tile when most of it stands out from the tile where the tile is behind it, or
// its edge does nearly all around and a good part of the rest too (a dark edge on a tile of the
// ball's own tone; not a hairline around a ball that melts into the tile).
constexpr double kMostOfTheBall = 0.6;
constexpr double kMinEdgeShare = 0.75;
constexpr double kMinBallShare = 0.35;
constexpr double kEdgeBand = 0.25;  // × the ball's radius, inside its silhouette

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double Linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Rgb a, Rgb b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
double Distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

bool Darker(Rgb a, Rgb b) { return Luminance(a) < Luminance(b); }

// The pixel of median luminance (the set is reordered).
Rgb Median(std::vector<Rgb>& pixels) {
    std::nth_element(pixels.begin(), pixels.begin() + static_cast<long>(pixels.size() / 2), pixels.end(), Darker);
    return pixels[pixels.size() / 2];
}

struct TileLook {
    std::string name;
    Color phase;
    bool highContrast = false;
    int skin = 0;
};

class BallLookTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        Tonvale::GroundData::RegisterPackaged();
        balls = Tonvale::BallData::LoadPackaged();
        ASSERT_TRUE(balls && !balls->balls.empty());
        LevelLook::RegisterTemplates(balls.get());
        Tonvale::InGameScene::ApplyLighting();

        GameObject& camObject = GameObject::Create("Main Camera");
        camObject.tag = "MainCamera";
        camObject.transform().SetPosition(kBallAt + kCameraFromBall);
        camObject.transform().SetEulerAngles({kCameraPitch, 0, 0});
        camera = &camObject.AddComponent<Engine::Camera>();
        camera->fieldOfView = kFieldOfView;
        camera->nearClipPlane = 0.2f;
        camera->farClipPlane = 80;
        camera->backgroundColor = Color::Hex(0x0c0818);
        target = Engine::RenderTexture::Create(kViewWidth, kViewHeight, 24);
        camera->targetTexture = target.get();
        camObject.AddComponent<Tonvale::Bloom2>();

        GameObject* tile = Engine::Resources::Instantiate(LevelLook::TileTemplate);
        ASSERT_NE(tile, nullptr);
        tile->SetActive(true);
        tile->transform().SetPosition({0, 0, 0});
        platform = tile->GetComponent<Tonvale::PlatformController>();
        ASSERT_NE(platform, nullptr);
        tileColour = &GameObject::Create("Tile Colour").AddComponent<Tonvale::MaterialFollow>();
        tileColour->material = LevelLook::Get().tileMaterial;
    }

    void Dress(const TileLook& look) {
        tileColour->highContrast = look.highContrast;
        tileColour->Apply(look.phase);
        if (Engine::SpriteRenderer* skin = platform->spriteRenderer.Get())
            skin->sprite = LevelLook::Get().tileSkins[static_cast<size_t>(look.skin)];
        if (auto* recolour = platform->gameObject().GetComponent<Tonvale::ChangeColor>())
            recolour->Recolour(look.phase, true);
    }

    // A frame of the target, bottom row first.
    std::vector<uint8_t> Render() {
        driver.Step();
        std::vector<uint8_t> px;
        EXPECT_TRUE(Engine::Graphics::ReadPixels(*target, px));
        return px;
    }
    static Rgb At(const std::vector<uint8_t>& px, int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * kViewWidth + x) * 4];
        return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
    }

    std::shared_ptr<Tonvale::BallData> balls;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::RenderTexture> target;
    Tonvale::PlatformController* platform = nullptr;
    Tonvale::MaterialFollow* tileColour = nullptr;
};

std::vector<TileLook> EveryTileLook() {
    std::vector<TileLook> looks;
    for (int theme = 0;; ++theme) {
        auto data = Engine::Resources::Load<Tonvale::GroundData>(Tonvale::GroundData::TemplatePath(theme));
        if (!data) break;
        for (size_t i = 0; i < data->phases.size(); ++i)
            looks.push_back({data->name + " " + std::to_string(i), data->phases[i].color, false,
                             static_cast<int>((theme + i) % LevelLook::Get().tileSkins.size())});
    }
    for (int skin = 0; skin < static_cast<int>(LevelLook::Get().tileSkins.size()); ++skin)
        looks.push_back({"high contrast " + std::to_string(skin), Color::White(), true, skin});
    return looks;
}

// How well one ball stands out on one tile look.
struct Measure {
    double edge = 0;      // share of the edge's pixels over the tile that stand out from it
    double ball = 0;      // share of all the ball's pixels over the tile that stand out
    double contrast = 0;  // of the ball's median pixel against the tile's
    bool Reads() const { return ball >= kMostOfTheBall || (edge >= kMinEdgeShare && ball >= kMinBallShare); }
    double Score() const {
        return std::max(ball / kMostOfTheBall, std::min(edge / kMinEdgeShare, ball / kMinBallShare));
    }
};

TEST_F(BallLookTest, EveryBallStandsOutFromEveryTileLook) {
    const std::vector<TileLook> looks = EveryTileLook();
    ASSERT_GT(looks.size(), 40u);
    // Where the ball is drawn: its centre and radius on the target (rows from the bottom, as read).
    const Vector3 c = camera->WorldToScreenPoint(kBallAt);
    const Vector3 edge = camera->WorldToScreenPoint(kBallAt + Vector3{kBallRadius, 0, 0});
    const double cx = c.x, cy = c.y, r = std::fabs(edge.x - c.x);
    ASSERT_GT(r, 12) << "the ball is drawn large enough to measure";
    const double outer = 1.3 * r;  // every silhouette, its edge included, lies inside

    // What the tile covers: where it changes the empty view.
    platform->gameObject().SetActive(false);
    const std::vector<uint8_t> empty = Render();
    platform->gameObject().SetActive(true);

    std::vector<GameObject*> models;
    for (const Tonvale::BallData::Ball& b : balls->balls) {
        GameObject* model = Engine::Resources::Instantiate(b.model);
        ASSERT_NE(model, nullptr) << b.name;
        model->transform().SetPosition(kBallAt);
        model->transform().SetLocalScale(Vector3::One() * 0.66f);
        // The trail and sparks come and go; the ball itself is what must read.
        for (const char* effect : {"Smoke", "Spark"})
            if (Engine::Transform* e = model->transform().Find(effect)) e->gameObject().SetActive(false);
        model->SetActive(false);
        models.push_back(model);
    }

    std::vector<std::vector<Measure>> measures(models.size(), std::vector<Measure>(looks.size()));
    // Each ball on each look as drawn, a square around it, for the sheet people look at.
    const int half = static_cast<int>(2.4 * r), side = 2 * half;
    std::vector<std::vector<std::vector<uint8_t>>> crops(models.size(),
                                                         std::vector<std::vector<uint8_t>>(looks.size()));
    auto crop = [&](const std::vector<uint8_t>& px) {
        std::vector<uint8_t> out(static_cast<size_t>(side * side) * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int sx = std::clamp(static_cast<int>(cx) - half + x, 0, kViewWidth - 1);
                const int sy = std::clamp(static_cast<int>(cy) + half - 1 - y, 0, kViewHeight - 1);  // top row first
                for (int k = 0; k < 4; ++k)
                    out[(static_cast<size_t>(y) * side + x) * 4 + k] =
                        k == 3 ? 255 : px[(static_cast<size_t>(sy) * kViewWidth + sx) * 4 + k];
            }
        return out;
    };
    for (size_t l = 0; l < looks.size(); ++l) {
        Dress(looks[l]);
        const std::vector<uint8_t> tile = Render();
        // The tile around the ball, as drawn without it: its median pixel by luminance.
        std::vector<Rgb> around;
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < outer || d > 2.2 * r || Distance(At(tile, x, y), At(empty, x, y)) < 8) continue;
                around.push_back(At(tile, x, y));
            }
        ASSERT_GT(around.size(), 200u) << looks[l].name;
        const Rgb tileColour = Median(around);
        for (size_t b = 0; b < models.size(); ++b) {
            models[b]->SetActive(true);
            const std::vector<uint8_t> withBall = Render();
            models[b]->SetActive(false);
            crops[b][l] = crop(withBall);
            // The ball's pixels where the tile is behind it, inside its silhouette (edge included).
            const double silhouette = r;
            int count = 0, standing = 0, edgeCount = 0, edgeStanding = 0;
            std::vector<Rgb> own;
            for (int y = static_cast<int>(cy - outer); y <= static_cast<int>(cy + outer); ++y)
                for (int x = static_cast<int>(cx - outer); x <= static_cast<int>(cx + outer); ++x) {
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                    if (d > silhouette - 1 || Distance(At(tile, x, y), At(empty, x, y)) < 8) continue;
                    const Rgb p = At(withBall, x, y);
                    const bool stands = Contrast(p, tileColour) >= kMinContrast ||
                                        Distance(p, tileColour) >= kMinColourDistance;
                    ++count;
                    standing += stands;
                    own.push_back(p);
                    if (d < silhouette - kEdgeBand * r) continue;
                    ++edgeCount;
                    edgeStanding += stands;
                }
            ASSERT_GT(edgeCount, 20) << balls->balls[b].name << " on " << looks[l].name << ": the tile lies behind it";
            measures[b][l] = {static_cast<double>(edgeStanding) / edgeCount, static_cast<double>(standing) / count,
                              Contrast(Median(own), tileColour)};
        }
    }

    // The sheet: a row per ball; a column per theme (its first phase), then the high-contrast
    // look, then the ball's weakest.
    std::vector<size_t> shown;
    for (size_t l = 0; l < looks.size(); ++l)
        if (looks[l].name.ends_with(" 0")) shown.push_back(l);
    const size_t columns = shown.size() + 1;
    std::vector<uint8_t> sheet(static_cast<size_t>(side) * side * columns * models.size() * 4);
    const size_t rowBytes = static_cast<size_t>(side) * columns * 4;
    for (size_t b = 0; b < models.size(); ++b) {
        size_t worst = 0;
        for (size_t l = 0; l < looks.size(); ++l)
            if (measures[b][l].Score() < measures[b][worst].Score()) worst = l;
        for (size_t col = 0; col < columns; ++col) {
            const std::vector<uint8_t>& picture = crops[b][col < shown.size() ? shown[col] : worst];
            for (int y = 0; y < side; ++y)
                std::copy_n(&picture[static_cast<size_t>(y) * side * 4], static_cast<size_t>(side) * 4,
                            &sheet[(b * side + static_cast<size_t>(y)) * rowBytes + col * side * 4]);
        }
    }
    const std::string sheetPath = std::string(BB_BINARY_DIR) + "/ball-looks.png";
    EXPECT_TRUE(stbi_write_png(sheetPath.c_str(), static_cast<int>(side * columns),
                               static_cast<int>(side * models.size()), 4, sheet.data(), static_cast<int>(rowBytes)));

    // Each ball's weakest look, for the record; every look must pass.
    for (size_t b = 0; b < models.size(); ++b) {
        size_t worst = 0;
        for (size_t l = 0; l < looks.size(); ++l) {
            const Measure& m = measures[b][l];
            if (m.Score() < measures[b][worst].Score()) worst = l;
            EXPECT_TRUE(m.Reads()) << balls->balls[b].name << " on " << looks[l].name << ": " << m.edge * 100
                                   << " % of its edge and " << m.ball * 100 << " % of it stand out (median "
                                   << m.contrast << ":1)";
        }
        const Measure& m = measures[b][worst];
        std::printf("%-14s weakest on %-18s edge %5.1f %%  ball %5.1f %%  median %.2f:1\n",
                    balls->balls[b].name.c_str(), looks[worst].name.c_str(), m.edge * 100, m.ball * 100, m.contrast);
    }
}

}  // namespace
