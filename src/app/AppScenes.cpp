#include "app/AppScenes.h"

#include "platform/core/Scene.h"

namespace Beatbound {

namespace {
std::string& First() {
    static std::string first;
    return first;
}
void Add(std::string name, Engine::SceneManager::Builder builder) {
    if (First().empty()) First() = name;
    Engine::SceneManager::Register(std::move(name), std::move(builder));
}
}  // namespace

void RegisterScenes() {
    Add("Render Demo", [](Engine::Scene&) { BuildRenderDemo(); });
}

const std::string& FirstScene() { return First(); }

}  // namespace Beatbound
