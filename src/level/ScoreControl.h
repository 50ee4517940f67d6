#pragma once
// Turns landings into score and shows it: 50 for a landing, 100 + 20 × (combo − 1) for a perfect
// one, the combo growing with each perfect landing in a row. Shows the perfect banner with the
// combo digits, now and then the good banner, and punches the score text.
#include <random>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class CustomNumber;

class ScoreControl final : public Engine::Behaviour {
public:
    int perfectPoints = 100;        // points of the first perfect landing of a combo
    int comboStep = 20;             // points added per perfect landing in a row
    int landingPoints = 50;         // points of a landing that is not perfect
    float goodBannerChance = 0.2f;  // share of good landings that show the good banner
    int combo = 1;
    int bannerSlide = 0;  // canvas units the banner slides in from; the side alternates

    // Scene references; any may be empty.
    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<Engine::Image> banner;
    Engine::UiSprite perfectSprite, goodSprite;
    Engine::Handle<Engine::Image> flash;
    float flashStrength = 1.0f;  // opacity of the perfect flash, 0..1 (softer with reduced flashing)
    Engine::Handle<CustomNumber> comboNumber;
    Engine::Handle<Engine::Text> messageText;
    Engine::Event<> onBannerArrived;

    void Start() override;
    void OnDestroy() override;

    void Landing(bool perfect);
    void ShowScore();
    void ShowPerfectBanner(int k);
    void ShowGoodBanner();
    void ShowMessage(std::string_view text);

private:
    void BannerArrived(int k, float slide);
    Engine::Routine MessageRoutine();

    std::mt19937 random_ = Engine::Random::Stream("score banners");
    Engine::EventToken landingToken_ = 0;
    Engine::RoutineId messageRoutine_ = 0;
};

}  // namespace Tonvale
