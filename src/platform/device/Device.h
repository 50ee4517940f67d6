#pragma once
// Device services: identity, language, platform, links, quitting, vibration and sharing.
// Main thread. Each call that the platform cannot serve does nothing and says so through its result.
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Device {

std::string UniqueIdentifier();  // 32 random hex digits, generated once, kept in WritableFolder()/device_id
std::string SystemLanguage();    // language of the first preferred locale, e.g. "vi"; "en" when unknown
std::string PlatformKind();      // "Android", "IPhonePlayer", "LinuxPlayer", "WindowsPlayer", "OSXPlayer"

void SetAppIdentifier(std::string id);  // a setting; default "com.tonvale.beatbound"
std::string AppIdentifier();

// http:// and https:// only; anything else is refused with a log line. Through SDL_OpenURL.
bool OpenURL(std::string_view url);

// Quit() calls the handler the app installed (it ends the frame loop); without one it pushes SDL_QUIT.
void SetQuitHandler(std::function<void()> handler);
void Quit();

void Vibrate();                         // SDL haptics where present, nothing otherwise
bool ShareText(std::string_view text);  // the share sheet on Android; false (no behaviour) elsewhere

}  // namespace Engine::Device
