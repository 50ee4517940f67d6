#pragma once
// Templates addressed by resource path ("Prefabs/PopupAskToRate", "Data/Ground/Ground3"):
// registered object factories and data records. Instantiating builds a fresh copy each time.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace Engine {

class Resources {
public:
    using Factory = std::function<void(GameObject& root)>;

    static void RegisterPrefab(std::string path, Factory factory);
    static bool HasPrefab(std::string_view path);
    // nullptr (and a log line) when no template has the path. Awake/OnEnable run after the factory.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    template <class T>
    static void RegisterData(std::string path, std::shared_ptr<const T> record) {
        StoreData(std::move(path), std::any(std::move(record)));
    }
    // nullptr when absent or of another type.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        const std::any* a = FindData(path);
        if (!a) return nullptr;
        if (auto p = std::any_cast<std::shared_ptr<const T>>(a)) return *p;
        return nullptr;
    }

    static void Clear();

private:
    static void StoreData(std::string path, std::any record);
    static const std::any* FindData(std::string_view path);
};

}  // namespace Engine
