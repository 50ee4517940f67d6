#pragma once
// One ground theme of the play scene: a background picture and its phases, each a colour (white
// by default), a picture and scenery sprites. The sixteen packaged themes are data templates
// "Data/Ground/Ground0" … "Data/Ground/Ground15".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Tonvale {

class GroundData {
public:
    struct Phase {
        std::string sprite;  // packaged picture of the phase's background
        Engine::Color color = Engine::Color::White();
        std::vector<std::string> scenery;  // packaged pictures of the scenery sprites
    };
    std::string name;        // theme name ("Night City", …)
    std::string background;  // packaged picture behind every phase
    std::vector<Phase> phases;

    static std::string TemplatePath(int index);  // "Data/Ground/Ground" + index
    static std::shared_ptr<GroundData> FromText(std::string_view json);
    // Reads the sixteen packaged themes and registers each under its template path. Returns how
    // many were read.
    static int RegisterPackaged();
};

}  // namespace Tonvale
