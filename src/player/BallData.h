#pragma once
// The ball catalogue in catalogue order: each ball's key (the value stored as the current ball),
// name, colour, shop icon, its model in play (a template path and the look it is built from) and
// how it is unlocked. Read from the packaged
// "data/balls.json".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Tonvale {

enum class UnlockType : int { Free = 0, Coin = 1, Gem = 2, Ads = 3, Mission = 4 };

// How a ball looks in play; the play scene builds the ball's model template from this.
struct BallLook {
    Engine::Color baseColor;
    Engine::Color secondColor;    // colour of the pattern
    std::string pattern;          // "glossy", "metallic", "striped", "checker", "core", …
    Engine::Color emissiveColor;  // colour of the glow
    float emissiveStrength = 0;   // 0..1
    // A dark edge at the ball's silhouette, so it reads on a glowing tile of its own tone.
    Engine::Color edgeColor = Engine::Color::Black();
    float edge = 0;  // 0..1: how far the edge takes the colour; 0: no edge
    float tint = 1;  // 0..1: the surface's share of the light, so a pale ball is not lit to white
};

class BallData {
public:
    struct Ball {
        int key = 0;
        std::string name;
        Engine::Color color;
        std::string icon;   // packaged picture of the shop icon
        std::string model;  // template path of the ball's model in play ("Balls/Ball3")
        BallLook look;      // what that model is built from
        UnlockType unlockType = UnlockType::Free;
        int price = 0;  // in the unlock type's currency
    };
    std::vector<Ball> balls;

    static constexpr std::string_view PackagedPath = "data/balls.json";

    // The model template path of the ball with that key. A key not in the catalogue logs
    // "Not found ball with id: " + key + " => return default" and gives the first ball's model.
    // The catalogue must not be empty.
    const std::string& ModelOf(int key) const;
    // The key after the one given; the first key after the last one or for a key not in the catalogue.
    int NextKey(int key) const;
    const Ball* Find(int key) const;

    static std::shared_ptr<BallData> FromText(std::string_view json);
    static std::shared_ptr<BallData> LoadPackaged();
};

}  // namespace Tonvale
