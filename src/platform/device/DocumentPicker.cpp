/*
 * Asks the Android activity to show its audio document picker, and turns the path that comes back
 * into an SDL drop event. Open does not wait for a choice: true means that the Java call threw
 * nothing, and the path arrives separately through the native hand-off at the end.
 */
#include "platform/device/DocumentPicker.h"

#include <SDL.h>
#if defined(__ANDROID__)
#include <jni.h>
#endif

#include "platform/core/Log.h"

namespace Engine::DocumentPicker {

bool IsAvailable() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool Open() {
#if defined(__ANDROID__)
    // BeatboundActivity.openAudioDocument() starts ACTION_OPEN_DOCUMENT for audio/*.
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) return false;
    jclass cls = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(cls, "openAudioDocument", "()V");
    bool ok = false;
    if (method != nullptr) {
        env->CallVoidMethod(activity, method);
        ok = !env->ExceptionCheck();
    }
    // A failed lookup or a throwing call leaves an exception pending, which must not reach later
    // JNI calls on this thread.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity);
    if (!ok) Debug::LogWarning("[Import] the document picker could not be opened");
    return ok;
#else
    return false;
#endif
}

void OnDocumentPicked(const std::string& path) {
    // SDL frees the text once the event is read (Input::HandleSdlEvent).
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.timestamp = SDL_GetTicks();
    // The event gets its own copy in SDL's memory, because path belongs to the caller and may be
    // gone when the event is read.
    event.drop.file = SDL_strdup(path.c_str());
    // Any result but 1 means the event was not queued, so no reader will free the copy.
    if (SDL_PushEvent(&event) != 1) SDL_free(event.drop.file);
}

}  // namespace Engine::DocumentPicker

#if defined(__ANDROID__)
// The activity's native hand-off: org.tonvale.beatbound.BeatboundActivity.nativeDocumentPicked.
extern "C" JNIEXPORT void JNICALL Java_org_tonvale_beatbound_BeatboundActivity_nativeDocumentPicked(JNIEnv* env,
                                                                                                    jclass /*cls*/,
                                                                                                    jstring path) {
    if (path == nullptr) return;
    const char* text = env->GetStringUTFChars(path, nullptr);
    if (text == nullptr) return;
    // The characters are only lent until the release below; OnDocumentPicked has made its own copy
    // by the time it returns.
    Engine::DocumentPicker::OnDocumentPicked(text);
    env->ReleaseStringUTFChars(path, text);
}
#endif
