#pragma once
// The scenes the app knows, registered at start-up. The first registered one loads first.
#include <string>

namespace Beatbound {

void RegisterScenes();
const std::string& FirstScene();

// The renderer showcase ("Render Demo"): a lit tile track, a hopping ball, sprites, particles, bloom.
void BuildRenderDemo();

}  // namespace Beatbound
