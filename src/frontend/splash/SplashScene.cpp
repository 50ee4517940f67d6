// The first scene: the long-lived services, then the splash picture while the catalogue arrives.
#include "frontend/FrontendScenes.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/popups/Notice.h"
#include "frontend/splash/SplashController.h"
#include "import/SongImporter.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileManager.h"
#include "music/engine/MusicEventLog.h"
#include "platform/ads/AdNetworkStartup.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/SoundController.h"
#include "services/CloudSetup.h"
#include "services/LogEventController.h"
#include "services/MainThreadDispatcher.h"
#include "services/ads/AdsController.h"
#include "services/ads/PopupLoadingAds.h"

namespace Tonvale {

namespace {

using namespace NeonUi;

// Builds the message strip once; the Notice behaviour keeps handles to the group, the panel and
// the text, so a new message needs new words and not a new canvas.
void BuildNotice() {
    Engine::Canvas& canvas = MakeCanvas("Notice", 2000);
    Engine::GameObject& root = canvas.gameObject();
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    // The strip lies over other screens, so touches have to pass through it. The body panel below
    // gives up its raycasts for the same reason.
    group.blocksRaycasts = false;
    Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.72f}, {920, 150});
    // The glow is 40 units larger than the 920 by 150 panel in both directions, so 20 show on each
    // side of the body.
    Glow(Box("Glow", panel.transform(), {0.5f, 0.5f}, {960, 190}), kPink.WithAlpha(0.55f), 60);
    Panel(Fill("Body", panel.transform()), kPanel, 60).raycastTarget = false;
    Engine::Text& message = Label(Fill("Message", panel.transform(), 40, 10, 40, 10), "", 40, Engine::Color::White());
    message.wrap = true;
    Notice& notice = root.AddComponent<Notice>();
    notice.canvasGroup = &group;
    notice.panel = &panel;
    notice.messageText = &message;
}

// The behaviour goes on the canvas object and everything visible under the child "Root". That lets
// the popup switch its picture off and on while the object that carries the behaviour stays
// active.
void BuildPopupLoadingAds() {
    Engine::Canvas& canvas = MakeCanvas("Popup Loading Ads", 1500);
    Engine::GameObject& holder = canvas.gameObject();
    Engine::RectTransform& root = Fill("Root", holder.transform());
    Panel(root, kDim, 0);
    Engine::RectTransform& waiting = Box("Waiting", root.transform(), {0.5f, 0.5f}, {760, 420});
    Panel(waiting, kPanel, 40);
    Engine::RectTransform& spinner = Box("Spinner", waiting.transform(), {0.5f, 0.62f}, {140, 140});
    Icon(spinner, kIconSpinner, 110, kCyan);
    Localised(Box("Text", waiting.transform(), {0.5f, 0.22f}, {680, 90}), 101, 40, Engine::Color::White());
    Engine::RectTransform& none = Box("No Video", root.transform(), {0.5f, 0.5f}, {820, 480});
    // Larger than its panel by 60 in both directions, which leaves a rim of 30 around the body.
    Glow(Box("Glow", none.transform(), {0.5f, 0.5f}, {880, 540}), kPink.WithAlpha(0.5f), 48);
    Panel(Fill("Body", none.transform()), kPanel, 40);
    Engine::Text& sorry = Localised(Box("Text", none.transform(), {0.5f, 0.64f}, {720, 200}), 83, 40,
                                    Engine::Color::White());
    // The sentence varies in length with the language, so it may need more than one line of the
    // 720 wide box.
    sorry.wrap = true;
    Engine::RectTransform& close = Box("Close", none.transform(), {0.5f, 0.2f}, {360, 110});
    Engine::Button& closeButton = MakeButton(close, kVioletFill, kCyan, 55);
    Localised(Fill("Label", close.transform()), 47, 40, Engine::Color::White());

    PopupLoadingAds& popup = holder.AddComponent<PopupLoadingAds>();
    popup.root = &root.gameObject();
    popup.waitingPanel = &waiting.gameObject();
    popup.noVideoPanel = &none.gameObject();
    popup.spinner = &spinner.gameObject();
    // The button's listener holds a handle, not the raw pointer, so a click after the popup is
    // destroyed finds nothing and does nothing.
    Engine::Handle<PopupLoadingAds> handle(&popup);
    closeButton.onClick.Subscribe([handle] {
        if (PopupLoadingAds* p = handle.Get()) p->ClosePopup();
    });
    // The inner panel is switched off separately from the root: when the root is turned on, the
    // waiting panel shows alone until the popup asks for the other one.
    none.gameObject().SetActive(false);
    root.gameObject().SetActive(false);
}

// Ids of localised texts for the ad overlay. The popup's Close button above uses the same id 47,
// written out as a number.
constexpr int kTextClose = 47, kTextAdvertisement = 163, kTextRewardedVideo = 164, kTextAdEndsIn = 165,
              kTextAdFinished = 166;

// A service object with one behaviour, named after it.
template <class T>
T& Service(const char* name) {
    // Makes a new object on every call and does not look for an existing one, so callers that want
    // at most one test for it first.
    return Engine::GameObject::Create(name).AddComponent<T>();
}

}  // namespace

// Sets up what the later scenes rely on. Order matters: the language starts before the two popup
// builders at the end, whose labels are localised, and the hooks are set before the services that
// may use them are created.
void BuildPersistentServices() {
    Service<GameResources>("Game Resources");
    // Every label built from here on reads its text in the player's language.
    Localization::StartUp();
    // The desktop ad stand-in speaks the player's language too.
    Engine::AdOverlay::localisedTexts = [] {
        // Put together anew on each call, so the overlay gets the language in force at that moment
        // and not the one set at start-up.
        return Engine::AdOverlayTexts{
            Localization::Text(kTextAdvertisement), Localization::Text(kTextRewardedVideo),
            Localization::Text(kTextAdEndsIn),      Localization::Text(kTextAdFinished),
            Localization::Text(kTextClose),         std::string(Engine::LanguageTag(Localization::CurrentLanguage()))};
    };
    // Set before the audio services below are created, so that events they raise from their first
    // moment on already have somewhere to go.
    BeatAudio::SetMusicEventSink([](std::string_view text) { LogEventController::LogEvent(text); });
    Service<GameData>("Game Data");
    Service<BeatAudio::GameInterface::BeatAudio>("Beat Audio");
    Service<BeatAudio::DownloadTask>("Download Task");
    Service<Import::SongImporter>("Song Importer");
    Service<BeatAudio::FileManager>("File Manager");
    Service<SoundController>("Sound Controller");
    Service<MainThreadDispatcher>("Main Thread Dispatcher");
    Service<AdsController>("Ads Controller");
    // These two are built only when none exists, so running this function again does not stack a
    // second popup or notice over the first.
    if (!PopupLoadingAds::Instance()) BuildPopupLoadingAds();
    if (!Notice::Exists()) BuildNotice();
}

void BuildSplashScreen() {
    // Comes before the canvas because the "Loading" label further down is localised and needs the
    // language to be known.
    BuildPersistentServices();
    // Pause and resume reach the ad network for as long as the app runs, not just the splash.
    if (!Engine::World::FindObjectOfType<Engine::AdNetworkStartup>())
        Engine::GameObject::DontDestroyOnLoad(Service<Engine::AdNetworkStartup>("Ad Network Startup").gameObject());
    Service<CloudSetup>("Cloud Setup");
    Service<LogEventController>("Log Event Controller");

    Engine::Canvas& canvas = MakeCanvas("Splash", 0);
    Engine::RectTransform& back = Fill("Backdrop", canvas.transform());
    back.fillsScreen = true;
    Engine::Image& gradient = back.gameObject().AddComponent<Engine::Image>();
    gradient.sprite = Engine::UiShapes::VerticalGradient(kBackdropBottom, kBackdropTop);
    Engine::RectTransform& ring = Box("Ring", canvas.transform(), {0.5f, 0.58f}, {420, 420});
    Engine::Image& ringImage = ring.gameObject().AddComponent<Engine::Image>();
    ringImage.sprite = Engine::UiShapes::Ring(420, 14);
    ringImage.SetColor(kPink);
    // A child of the ring, centred in it, so the two move as one.
    Icon(Box("Note", ring.transform(), {0.5f, 0.5f}, {300, 300}), kIconMusic, 200, kCyan);
    Label(Box("Title", canvas.transform(), {0.5f, 0.38f}, {900, 160}), "BEATBOUND", 110, Engine::Color::White()).bold =
        true;
    Localised(Box("Loading", canvas.transform(), {0.5f, 0.1f}, {800, 80}), 67, 40, kMuted);
    // Added when the picture is complete: its Start launches the routine that chooses the first
    // scene and hands over to LoadingScreen.
    canvas.gameObject().AddComponent<SplashController>();
}

}  // namespace Tonvale
