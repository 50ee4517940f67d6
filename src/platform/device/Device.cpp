/*
 * Answers the game's questions about the host device and passes requests on to it, mostly through
 * SDL and, for sharing on Android, through JNI. The cached device id, the app identifier and the
 * quit handler are shared state behind one mutex. That mutex is not recursive, so code holding it
 * must not call back into a function here that locks it.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#if defined(__ANDROID__)
#include <jni.h>
#endif

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/Files.h"

namespace Engine::Device {

namespace {

std::mutex gMutex;
std::string gAppIdentifier = "com.tonvale.beatbound";
std::function<void()> gQuitHandler;
std::string gDeviceId;  // cached once read or made; the file stays the source across runs

// Upper-case digits are rejected, so a stored id containing 'A' to 'F' counts as no id. The cast
// keeps isdigit defined where char is signed and negative.
bool IsDeviceId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The haptic device is opened once; a desktop without one simply never vibrates.
SDL_Haptic* Haptic() {
    // The initialiser runs on the first call and its result is kept, null included, so later calls
    // do not look for a device again.
    static SDL_Haptic* haptic = []() -> SDL_Haptic* {
        if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
        if (SDL_NumHaptics() <= 0) return nullptr;
        SDL_Haptic* h = SDL_HapticOpen(0);
        if (h != nullptr && SDL_HapticRumbleInit(h) != 0) {
            SDL_HapticClose(h);
            return nullptr;
        }
        return h;
    }();
    return haptic;
}

}  // namespace

std::string UniqueIdentifier() {
    std::lock_guard lock(gMutex);
    if (!gDeviceId.empty()) return gDeviceId;
    const auto file = Files::WritableFolder() / "device_id";
    std::string stored = Files::ReadText(file);
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();
    // Trailing white space is already gone, so a file ending in a newline still counts 32
    // characters. Text of another form, such as an id cut to 20 digits, is replaced by a new id.
    if (IsDeviceId(stored)) {
        gDeviceId = stored;
        return gDeviceId;
    }
    gDeviceId = Crypto::ToHex(Crypto::RandomBytes(16));
    // A failed write does not fail the call: gDeviceId serves the rest of this run.
    if (!Files::WriteText(file, gDeviceId)) Debug::LogError("Device: cannot keep the device id in " + file.string());
    return gDeviceId;
}

std::string SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales != nullptr && locales[0].language != nullptr) language = locales[0].language;
    // SDL hands over the list for the caller to free, so the language is copied out first.
    // SDL_free accepts null.
    SDL_free(locales);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language.empty() ? "en" : language;
}

std::string PlatformKind() {
    const std::string_view platform = SDL_GetPlatform();
    if (platform == "Android") return "Android";
    if (platform == "iOS") return "IPhonePlayer";
    if (platform == "Windows") return "WindowsPlayer";
    if (platform == "Mac OS X") return "OSXPlayer";
    return "LinuxPlayer";
}

void SetAppIdentifier(std::string id) {
    std::lock_guard lock(gMutex);
    gAppIdentifier = std::move(id);
}

std::string AppIdentifier() {
    std::lock_guard lock(gMutex);
    return gAppIdentifier;
}

bool OpenURL(std::string_view url) {
    // Links come from configuration and servers: only web pages may reach the browser.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        Debug::LogWarning("Device: refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    // A string_view need not end in a zero byte, and SDL needs a C string.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Debug::LogWarning("Device: cannot open " + link + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(gMutex);
    gQuitHandler = std::move(handler);
}

void Quit() {
    std::function<void()> handler;
    {
        std::lock_guard lock(gMutex);
        // The handler is copied and then called with the lock released, so it may itself call
        // SetQuitHandler or AppIdentifier without a deadlock.
        handler = gQuitHandler;
    }
    if (handler) {
        handler();
        return;
    }
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void Vibrate() {
    // Three quarters of full strength for 300 milliseconds.
    if (SDL_Haptic* haptic = Haptic()) SDL_HapticRumblePlay(haptic, 0.75f, 300);
}

bool ShareText(std::string_view text) {
#if defined(__ANDROID__)
    // The host activity shows the share sheet; it is asked through JNI with a plain text intent.
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) return false;
    jclass cls = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(cls, "shareText", "(Ljava/lang/String;)V");
    bool ok = false;
    // When the activity has no such method, GetMethodID returns null and leaves a Java exception
    // pending, which is cleared below.
    if (method != nullptr) {
        jstring jtext = env->NewStringUTF(std::string(text).c_str());
        env->CallVoidMethod(activity, method, jtext);
        env->DeleteLocalRef(jtext);
        ok = !env->ExceptionCheck();
    }
    // Cleared only after ok has been read; most JNI calls are not allowed while an exception is
    // pending.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    // SDL returns the activity as a local reference that the caller must delete.
    env->DeleteLocalRef(activity);
    return ok;
#else
    (void)text;
    return false;
#endif
}

}  // namespace Engine::Device
