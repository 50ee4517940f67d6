#pragma once
// Small shared services: the debug-build flag, the record that the player went to rate the app,
// the store page and the share sheet.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace Tonvale {

class Base final : public Engine::Behaviour {
public:
    static constexpr const char* kRatedKey = "rted";  // int, 1 = went to the store page to rate

    // The registered instance; when there is none, an empty object with a Base is made for it.
    static Base& Instance();

    // True in a debug build: NDEBUG not defined, or the build option BB_DEBUG_BUILD.
    static bool IS_DEBUG();
    static void SetDebugOverride(std::optional<bool> isDebug);  // tests and tools; nullopt: the build's

    static bool isRatedMe();
    static void SetIsRatedMe(bool rated);  // stored and saved at once

    // Opens the store page to rate and records that the player went there.
    static void RateMe();
    // The share sheet with a line inviting to play and the store page link (no behaviour off Android).
    static void ShareGame();

    // Settings: the store page address is this prefix followed by the app's identifier.
    static void SetStorePageAddress(std::string prefix);
    static std::string StorePageLink();
    // How links are opened; the platform's browser by default (tests replace it).
    static void SetLinkOpener(std::function<bool(std::string_view)> opener);
    // Opens an outside link (fan page, policy) the way the store page is opened.
    static bool OpenLink(std::string_view link);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Routine ShareRoutine();
};

}  // namespace Tonvale
