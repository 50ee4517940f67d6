/*
 * Maps exact, case-sensitive paths to object factories and to type-erased data records, both held
 * in one registry made on first use. Registering a path again replaces what it held.
 */
#include "platform/core/Resources.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

struct Registry {
    std::map<std::string, Resources::Factory, std::less<>> prefabs;
    std::map<std::string, std::any, std::less<>> data;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

void Resources::RegisterPrefab(std::string path, Factory factory) { R().prefabs[std::move(path)] = std::move(factory); }

bool Resources::HasPrefab(std::string_view path) { return R().prefabs.find(path) != R().prefabs.end(); }

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    auto it = R().prefabs.find(path);
    if (it == R().prefabs.end()) {
        Debug::LogWarning("Resources: no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    size_t slash = path.rfind('/');
    // "Prefabs/PopupAskToRate" names the root "PopupAskToRate"; a path without a slash is used
    // whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    World::BeginConstruction();
    GameObject& root = GameObject::Create(name, parent);
    // Running the map's own function would be unsafe if the factory replaced this same path,
    // destroying it mid-call.
    Factory factory = it->second;  // the factory may register templates
    factory(root);
    // Awake or OnEnable may destroy the new object, so the result is read through a handle instead
    // of the reference.
    Handle<GameObject> handle(root);
    World::EndConstruction();
    return handle.Get();
}

void Resources::StoreData(std::string path, std::any record) { R().data[std::move(path)] = std::move(record); }

// The pointer leads into the map and lasts until Clear; Load copies the shared_ptr out at once.
const std::any* Resources::FindData(std::string_view path) {
    auto it = R().data.find(path);
    return it == R().data.end() ? nullptr : &it->second;
}

void Resources::Clear() {
    R().prefabs.clear();
    R().data.clear();
}

}  // namespace Engine
