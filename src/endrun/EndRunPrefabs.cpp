// The end-of-run screens in the menu's neon look. Each popup is a full-screen layer on a canvas of
// its own: a dimmed backdrop and a glowing panel that scales in.
#include "endrun/EndRunPrefabs.h"

#include <array>
#include <string>

#include "endrun/DeadPopup.h"
#include "endrun/EndRunAutopilot.h"
#include "endrun/EndRunPopups.h"
#include "endrun/HintBubble.h"
#include "endrun/PopupGameOver.h"
#include "endrun/PopupTutorial.h"
#include "endrun/TutorialController.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/music/SongListPrefabs.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;
using Engine::Color;
using Engine::Vector2;

namespace {

// UTF-8 bytes of private use code points: they show as pictures only in a font that maps these
// codes, so they go through Icon and not through a plain label.
constexpr const char* kIconStarEmpty = "\xef\x80\x86";  // U+F006, the outlined star
constexpr const char* kIconVideo = "\xef\x80\xbd";      // U+F03D
constexpr const char* kIconHome = "\xef\x80\x95";       // U+F015
constexpr const char* kIconRedo = "\xef\x80\x9e";       // U+F01E
constexpr const char* kIconForward = "\xef\x81\x8e";    // U+F04E
constexpr const char* kIconArrowDown = "\xef\x81\xa3";  // U+F063

// A higher order draws over a lower one: the results cover a continue offer, and the tutorial
// panel covers both.
constexpr int kDeadPopupOrder = 400;
constexpr int kGameOverOrder = 410;
constexpr int kTutorialPanelOrder = 600;
constexpr int kTutorialHintOrder = 900;  // over every popup of the play scene and the menu

// Makes the bare root a full-screen canvas. Each builder calls it first, because everything built
// afterwards is placed inside this rect.
Engine::RectTransform& Layer(Engine::GameObject& root, int sortOrder) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.fitSafeArea = true;  // no button under a notch or a home bar; the backdrop still fills the screen
    return rect;
}

// fillsScreen lets the dimming reach past the safe area that Layer's canvas keeps to. It is built
// before the panel, since later siblings draw on top.
Engine::RectTransform& Backdrop(Engine::GameObject& root) {
    Engine::RectTransform& dim = Fill("Overlay", root.transform());
    dim.fillsScreen = true;
    Panel(dim, kDim, 0);
    return dim;
}

// Draws an edge over what the rect already shows. The sprite is sliced, so the corners keep their
// radius and the line its width at whatever size the rect has, and it takes no pointer hits, which
// leaves them to the rect below.
void Outline(Engine::RectTransform& rect, Color color, int radius, int width) {
    Engine::Image& edge = Fill("Edge", rect.transform()).gameObject().AddComponent<Engine::Image>();
    edge.sprite = Engine::UiShapes::RoundedOutline(radius, width);
    edge.type = Engine::Image::Type::Sliced;
    edge.raycastTarget = false;
    edge.SetColor(color);
}

// The panel itself only moves and scales; its first children draw the halo and then the body over it.
Engine::RectTransform& GlowPanel(Engine::RectTransform& panel, Color glow) {
    // The insets are negative, so the halo reaches 35 units past the panel on each side.
    Glow(Fill("Glow", panel.transform(), -35, -35, -35, -35), glow.WithAlpha(0.6f), 56).raycastTarget = false;
    Engine::RectTransform& body = Fill("Body", panel.transform());
    Panel(body, kPanel, 48);
    Outline(body, glow, 48, 4);
    return panel;
}

// A rounded button with an icon and a caption from the text table.
Engine::Button& IconButton(Engine::Transform& parent, const char* name, Vector2 at, Vector2 size, Vector2 offset,
                           const char* glyph, int row, Color fill, Color outline, Engine::Text** captionOut = nullptr) {
    Engine::RectTransform& rect = Box(name, parent, at, size, offset);
    // A radius of half the height rounds the ends into half circles: a button 150 high gets 75.
    Engine::Button& button = MakeButton(rect, fill, outline, static_cast<int>(size.y / 2));
    // All measures follow the height. At 150 the icon's box is 82.5 wide and its glyph 66 high,
    // and the caption starts 135 from the left edge, clear of the icon.
    const float iconSize = size.y * 0.55f;
    Icon(Box("Icon", rect.transform(), {0, 0.5f}, {iconSize, iconSize}, {size.y * 0.55f, 0}), glyph,
         static_cast<int>(iconSize * 0.8f), Color::White());
    Engine::Text& caption = Localised(Fill("Label", rect.transform(), size.y * 0.9f, 0, 20, 0), row, 40,
                                      Color::White());
    caption.bold = true;
    if (captionOut) *captionOut = &caption;
    return button;
}

// The game's coin (the one picture the menus and shops show too); the flying copies repeat it.
Engine::RectTransform& Coin(std::string name, Engine::Transform& parent, Vector2 at, float size, Vector2 offset) {
    Engine::RectTransform& coin = Box(std::move(name), parent, at, {size, size}, offset);
    CoinImage(coin);
    return coin;
}

// A ring of which only share is drawn: 1 is the full circle, 0 nothing, 0.3 an arc of 108 degrees.
// The caller may keep the image and change the fill later, as the countdown does. It takes no
// pointer hits, so it never blocks a button.
Engine::Image& Arc(Engine::Transform& parent, const char* name, float diameter, int width, float share, Color color) {
    Engine::RectTransform& rect = Box(name, parent, {0.5f, 0.5f}, {diameter, diameter});
    Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
    image.sprite = Engine::UiShapes::Ring(static_cast<int>(diameter), width);
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = Engine::Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.SetFillAmount(share);
    image.raycastTarget = false;
    image.SetColor(color);
    return image;
}

// One star pops (0 → 1.3 → 1) starting at t0; before t0 it stays hidden.
Engine::AnimationTrack StarPop(int star, float t0) {
    Engine::AnimationTrack track;
    // The path is looked up by object name, from the object that carries the animator. It has to
    // match the "Star1" to "Star3" slots and their "Filled" child in BuildPopupGameOver; rename
    // one side only and the star stays at scale 0.
    track.path = "Star" + std::to_string(star) + "/Filled";
    track.property = Engine::AnimationProperty::Scale;
    for (Engine::AnimationCurve& curve : track.curves) {
        // The same keys go into every curve of the track, so the star grows evenly. For t0 above 0
        // a second zero key at t0 holds the star hidden until its turn; at t0 = 0 that key would
        // fall on the first one and is left out.
        curve.AddKey(Engine::Keyframe{0, 0, 0, 0});
        if (t0 > 0) curve.AddKey(Engine::Keyframe{t0, 0, 0, 0});
        curve.AddKey(Engine::Keyframe{t0 + 0.25f, 1.3f, 0, 0});
        curve.AddKey(Engine::Keyframe{t0 + 0.4f, 1.0f, 0, 0});
    }
    return track;
}

// Adds one state for each possible count of stars. State k moves only stars 1 to k, so the others
// keep the zero scale the builder gave them.
void AddStarStates(Engine::Animator& animator, float step) {
    static constexpr std::array<const char*, 3> kStates{"Show1Star", "Show2Star", "Show3Star"};
    for (int k = 1; k <= 3; ++k) {
        Engine::AnimationState state;
        state.name = kStates[k - 1];
        // The last star starts at step * (k - 1) and needs 0.4 s to settle. With a step of 0.5 the
        // third state lasts 1.4 s; a shorter length would cut off its last pop. The 0.4 has to
        // follow the last key in StarPop.
        state.length = step * static_cast<float>(k - 1) + 0.4f;
        for (int star = 1; star <= k; ++star)
            state.tracks.push_back(StarPop(star, step * static_cast<float>(star - 1)));
        animator.AddState(std::move(state));
    }
}

}  // namespace

// Builds the continue offer and hands the popup each part it changes later. The component is added
// before the bar, since the sizes and places below are read from its fields.
void BuildDeadPopup(Engine::GameObject& root) {
    Layer(root, kDeadPopupOrder);
    Engine::RectTransform& overlay = Backdrop(root);
    Engine::RectTransform& panel = GlowPanel(Box("Panel", root.transform(), {0.5f, 0.5f}, {1040, 1320}), kPink);
    DeadPopup& popup = root.AddComponent<DeadPopup>();
    popup.overlay = &overlay;
    popup.panel = &panel;

    Localised(Box("Title", panel.transform(), {0.5f, 1}, {900, 110}, {0, -100}), 4, 64, Color::White()).bold = true;

    // How far the run got: a track, its fill, the three stars and the ball's marker.
    const float barWidth = popup.barEndX - popup.barStartX;
    // The bar is as wide as the marker's way: 420 - (-420) = 840. Its children are anchored to its
    // middle, so an x of -420 is its left end, 0 is 50 % and 420 its right end.
    Engine::RectTransform& bar = Box("Progress", panel.transform(), {0.5f, 1}, {barWidth, 26}, {0, -290});
    Panel(bar, Color::Hex(0x2a1b5c), 13);
    Engine::Image& fill = Panel(Fill("Fill", bar.transform()), kPink, 13);
    // A filled image is cut off at the fill amount instead of being squeezed, so the popup can
    // show progress without resizing it. It starts empty.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    popup.barFill = &fill;
    for (int i = 0; i < 3; ++i) {
        // StarX also places the stars when the popup resets the bar, which keeps the y of 62 given
        // here. The icons are text, so a star is filled by swapping its glyph and colour.
        Engine::RectTransform& slot = Box("Star" + std::to_string(i + 1), bar.transform(), {0.5f, 0.5f}, {90, 90},
                                          {popup.StarX(i), 62});
        popup.stars[i] = &Icon(slot, kIconStarEmpty, 70, kMuted);
    }
    popup.starFilledGlyph = kIconStar;
    popup.starEmptyGlyph = kIconStarEmpty;
    popup.starFilledColor = kGold;
    popup.starEmptyColor = kMuted;
    // The marker starts at the 0 % end; the popup later moves only its x and leaves the y as
    // built.
    Engine::RectTransform& marker = Box("Marker", bar.transform(), {0.5f, 0.5f}, {64, 64}, {popup.barStartX, 0});
    Engine::Image& ball = marker.gameObject().AddComponent<Engine::Image>();
    ball.sprite = Engine::UiShapes::Disc(64);
    ball.SetColor(Color::White());
    ball.raycastTarget = false;
    Engine::Image& halo =
        Fill("Halo", marker.transform(), -14, -14, -14, -14).gameObject().AddComponent<Engine::Image>();
    // The halo's rect is the marker's 64 plus 14 on both sides, which makes 92. The ring sprite
    // has the same diameter, so it is drawn without scaling.
    halo.sprite = Engine::UiShapes::Ring(92, 6);
    halo.SetColor(kCyan);
    halo.raycastTarget = false;
    popup.barMarker = &marker;

    // The countdown: a track ring, the ring that fills over the four seconds, two arcs spinning
    // against each other around it, and the video sign in the middle.
    Engine::RectTransform& clock = Box("Countdown", panel.transform(), {0.5f, 0.5f}, {520, 520}, {0, 40});
    // The track and the countdown ring share diameter and width, so the filling ring, built
    // second, covers the track exactly.
    Arc(clock.transform(), "Track", 380, 26, 1, Color::Hex(0x2a1b5c));
    popup.countdownRing = &Arc(clock.transform(), "Ring", 380, 26, 0, kCyan);
    // Diameters of 470 and 300 put one arc outside the 380 ring and one inside it. Both need a
    // share below 1, as a full ring would show no turning. The popup gets the objects, since it
    // only rotates them.
    popup.ringA = &Arc(clock.transform(), "Ring A", 470, 10, 0.3f, kPink).gameObject();
    popup.ringB = &Arc(clock.transform(), "Ring B", 300, 8, 0.3f, kViolet).gameObject();
    Icon(Box("Video", clock.transform(), {0.5f, 0.5f}, {200, 200}, {0, 30}), kIconVideo, 110, Color::White());
    // Left empty here: the popup writes the number when its countdown starts.
    Engine::Text& seconds = Label(Box("Seconds", clock.transform(), {0.5f, 0.5f}, {200, 80}, {0, -80}), "", 60,
                                  Color::White());
    seconds.bold = true;
    popup.secondsText = &seconds;

    Engine::Button& revive = IconButton(panel.transform(), "Continue", {0.5f, 0}, {620, 150}, {0, 330}, kIconVideo, 72,
                                        kPinkFill, Color::White());
    popup.continueButton = &revive;

    Engine::RectTransform& noThanks = Box("No Thanks", panel.transform(), {0.5f, 0}, {460, 100}, {0, 150});
    // An invisible image, there only to give the button an area that takes the press; the caption
    // alone would leave gaps.
    Engine::Image& hit = noThanks.gameObject().AddComponent<Engine::Image>();
    hit.SetColor(Color::Clear());
    noThanks.gameObject().AddComponent<Engine::Button>();
    Localised(Fill("Label", noThanks.transform()), 5, 44, kMuted);
    // Kept as an object and not as a button, because the countdown switches all of it off at the
    // start and on again later. The popup looks up the button on it to subscribe to the click.
    popup.noThanksButton = &noThanks.gameObject();
}

// Builds the results screen from top to bottom and fills in the popup's handles on the way.
// Numbers, names and captions that depend on the run start as placeholders for the popup to set.
void BuildPopupGameOver(Engine::GameObject& root) {
    Layer(root, kGameOverOrder);
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& overlay = Backdrop(root);
    Engine::RectTransform& panel = GlowPanel(Fill("Panel", root.transform(), 40, 60, 40, 60), kCyan);
    // The top row (favourite, leaderboard, coins), the coin row and the buttons read from the
    // reading side; the song cells follow it on their own.
    panel.gameObject().AddComponent<RightToLeftLayout>();
    PopupGameOver& popup = root.AddComponent<PopupGameOver>();
    popup.overlay = &overlay;
    popup.panel = &panel;
    popup.canvasGroup = &group;

    // Top: favourite heart, coin counter, song name, stars, score and best.
    Engine::RectTransform& favourite = Box("Favorite", panel.transform(), {0, 1}, {120, 120}, {100, -90});
    // As on the no-thanks button, a clear image gives the whole 120 by 120 square to the press,
    // not just the strokes of the heart.
    Engine::Image& favouriteHit = favourite.gameObject().AddComponent<Engine::Image>();
    favouriteHit.SetColor(Color::Clear());
    popup.favoriteButton = &favourite.gameObject().AddComponent<Engine::Button>();
    popup.favoriteIcon = &Icon(Fill("Heart", favourite.transform()), kIconHeartEmpty, 70, kMuted);
    // Both looks of the heart are handed over, so the popup can switch between them without
    // knowing the icon font or the palette.
    popup.favoriteOnGlyph = kIconHeart;
    popup.favoriteOffGlyph = kIconHeartEmpty;
    popup.favoriteOnColor = kPink;
    popup.favoriteOffColor = kMuted;
    Engine::RectTransform& board = Box("Leaderboard", panel.transform(), {0, 1}, {120, 120}, {230, -90});
    board.gameObject().AddComponent<Engine::Image>().SetColor(Color::Clear());
    popup.leaderboardButton = &board.gameObject().AddComponent<Engine::Button>();
    Icon(Fill("Icon", board.transform()), kIconBarChart, 64, kGold);

    Engine::RectTransform& counter = Box("Coin Counter", panel.transform(), {1, 1}, {300, 90}, {-190, -90});
    Panel(counter, Color::Hex(0x2a1b5c), 45);
    // The coins fly to the coin picture in the counter, not to the middle of the counter box.
    popup.coinFlight.target = &Coin("Counter Coin", counter.transform(), {0, 0.5f}, 64, {50, 0});
    Engine::Text& total = Label(Fill("Total", counter.transform(), 90, 0, 20, 0), "0", 44, kGold, false);
    total.bold = true;
    popup.coinCounterText = &total;  // the popup counts the run's coins in as they land

    Engine::Text& name = Label(Box("Song", panel.transform(), {0.5f, 1}, {700, 80}, {0, -200}), "", 52, Color::White());
    name.bold = true;
    popup.songNameText = &name;

    Engine::RectTransform& starRow = Box("Stars", panel.transform(), {0.5f, 1}, {560, 170}, {0, -330});
    for (int i = 0; i < 3; ++i) {
        const float lift = i == 1 ? 24.0f : 0.0f;  // the middle star stands a little higher
        Engine::RectTransform& slot = Box("Star" + std::to_string(i + 1), starRow.transform(), {0.5f, 0.5f}, {160, 160},
                                          {-180.0f + 180 * i, lift});
        // A faint star stays in the slot as a backing, so an unearned star still shows its place.
        Icon(slot, kIconStar, 130, Color::White().WithAlpha(0.15f));
        Engine::RectTransform& filled = Fill("Filled", slot.transform());
        Icon(filled, kIconStar, 130, kGold);
        // The gold star starts at scale 0 and comes up only through the animator's states.
        filled.transform().SetLocalScale({0, 0, 0});
    }
    // The animator has to sit on the row itself, because the track paths begin at its direct
    // children. It runs on unscaled time, so the stars still pop while the game's time stands
    // still.
    Engine::Animator& stars = starRow.gameObject().AddComponent<Engine::Animator>();
    stars.updateUnscaled = true;
    // The step comes from the popup's own field, so the states are built with the same pace the
    // popup knows.
    AddStarStates(stars, popup.starStepSeconds);
    popup.starAnimator = &stars;

    Engine::Text& score = Label(Box("Score", panel.transform(), {0.5f, 1}, {700, 140}, {0, -500}), "0", 120, kCyan);
    score.bold = true;
    popup.scoreText = &score;
    popup.bestText = &Label(Box("Best", panel.transform(), {0.5f, 1}, {700, 80}, {0, -590}), "", 40, kMuted);

    // The run's coins and the offer to double them.
    popup.coinFlight.icon = &Coin("Coin", panel.transform(), {0.5f, 1}, 72, {-250, -690});
    Engine::Text& coins = Label(Box("Coins", panel.transform(), {0.5f, 1}, {200, 80}, {-100, -690}), "", 50, kGold,
                                false);
    coins.bold = true;
    coins.direction = Engine::TextDirection::LeftToRight;  // "+20" in every language, mirrored or not
    popup.coinsText = &coins;
    popup.coinRowShiftAlone = 190;  // the icon and the text centred once the offer beside them is gone
    popup.doubleCoinsButton = &IconButton(panel.transform(), "Double Coins", {0.5f, 1}, {400, 100}, {190, -690},
                                          kIconVideo, 25, kVioletFill, kGold);

    // Suggested songs: the middle stretches with the screen, so a tall screen fits three cells.
    Localised(Box("Suggested", panel.transform(), {0.5f, 1}, {900, 76}, {0, -775}), 104, 36, kMuted);
    // The band runs from 810 below the panel's top to 280 above its bottom; only its height
    // changes with the screen. It is handed over as layoutRect, so that the popup can measure the
    // room for the cells.
    Engine::RectTransform& middle = Fill("Songs", panel.transform(), 0, 280, 0, 810);
    popup.layoutRect = &middle;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& cellObject = Engine::GameObject::Create("Song " + std::to_string(i + 1),
                                                                    &middle.transform());
        BuildSongCell(cellObject);
        Engine::RectTransform* cellRect = Engine::RectTransform::Of(cellObject);
        // Anchors and pivot at the top centre make the cells count down from the top of the band,
        // at 0, -230 and -460. Extra height then ends up below the last cell and does not pull
        // them apart.
        cellRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        cellRect->SetPivot({0.5f, 1});
        cellRect->SetAnchoredPosition({0, -230.0f * static_cast<float>(i)});
        cellRect->transform().SetLocalScale({0.96f, 0.96f, 1});
        // BuildSongCell has to run first, as the handle is taken from the component expected on
        // the finished cell.
        popup.songCells.emplace_back(cellObject.GetComponent<CellBaiHat>());
    }

    // The ways on.
    popup.homeButton = &IconButton(panel.transform(), "Home", {0.5f, 0}, {380, 130}, {-220, 130}, kIconHome, 19,
                                   kVioletFill, kCyan);
    // Replay and Next Song are built at the same spot, (220, 130), so only one of them should be
    // active at a time. Replay is the one that starts visible.
    popup.replayButton = &IconButton(panel.transform(), "Replay", {0.5f, 0}, {380, 130}, {220, 130}, kIconRedo, 20,
                                     kPinkFill, Color::White());
    Engine::Text* nextCaption = nullptr;
    Engine::Button& next = IconButton(panel.transform(), "Next Song", {0.5f, 0}, {380, 130}, {220, 130}, kIconForward,
                                      21, kPinkFill, Color::White(), &nextCaption);
    popup.nextSongButton = &next;
    // The caption and the progress text lie over each other in the button. The caption's object is
    // kept so that it can be switched off while the percentage shows; the percentage starts
    // switched off.
    popup.nextSongLabel = &nextCaption->gameObject();
    Engine::RectTransform* nextRect = Engine::RectTransform::Of(next.gameObject());
    Engine::Text& progress = Label(Fill("Progress", nextRect->transform(), 110, 0, 20, 0), "0%", 44, Color::White());
    progress.bold = true;
    progress.gameObject().SetActive(false);
    popup.nextSongProgressText = &progress;
    // Starts hidden, leaving the place to Replay. The autopilot reads the same active state and
    // replays when this button is not there.
    next.gameObject().SetActive(false);
}

// Builds the how-to-play panel: a title, a stack of steps and a close button. The popup component
// comes last and gets just the group and the button, as nothing else here changes.
void BuildPopupTutorial(Engine::GameObject& root) {
    Layer(root, kTutorialPanelOrder);
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    Backdrop(root);
    Engine::RectTransform& panel = GlowPanel(Box("Panel", root.transform(), {0.5f, 0.5f}, {940, 1100}), kCyan);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {820, 110}, {0, -100}), 55, 56, Color::White()).bold = true;
    // Three steps: steer, land on the beat, earn the stars.
    struct Step {
        const char* glyph;
        // A row of the text table, not the text itself, so the step is shown in the player's
        // language.
        int text;
    };
    // The panel's height is fixed at 1100: a further step would start at y -900 and run into the
    // close button.
    const std::array<Step, 3> steps{{{kIconBall, 95}, {kIconMusic, 3}, {kIconStar, 100}}};
    // The steps stand at -270, -480 and -690: each is 180 high and the pitch is 210, which leaves
    // a gap of 30.
    float y = -270;
    for (const Step& step : steps) {
        Engine::RectTransform& line = Box("Step", panel.transform(), {0.5f, 1}, {820, 180}, {0, y});
        Panel(line, Color::Hex(0x2a1b5c, 0.8f), 30);
        Icon(Box("Icon", line.transform(), {0, 0.5f}, {120, 120}, {90, 0}), step.glyph, 80, kCyan);
        Engine::Text& text = Localised(Fill("Text", line.transform(), 180, 0, 30, 0), step.text, 38, Color::White(),
                                       false);
        // The text has 820 - 180 - 30 = 610 units beside the icon, so longer translations need to
        // break into lines.
        text.wrap = true;
        y -= 210;
    }
    Engine::RectTransform& close = Box("Close", panel.transform(), {0.5f, 0}, {360, 110}, {0, 110});
    Engine::Button& closeButton = MakeButton(close, kVioletFill, kCyan, 55);
    Localised(Fill("Label", close.transform()), 47, 40, Color::White()).bold = true;
    PopupTutorial& popup = root.AddComponent<PopupTutorial>();
    popup.canvasGroup = &group;
    popup.closeButton = &closeButton;
}

// Builds both hints switched off and hands them to the controller, which decides when one is
// shown. There is no backdrop, so the screen below stays visible and usable.
void BuildTutorial(Engine::GameObject& root) {
    Layer(root, kTutorialHintOrder);
    TutorialController& tutorial = root.AddComponent<TutorialController>();
    // Hint 0 after three stars, hint 1 after fewer; each points at the results' button it names.
    const std::array<int, 2> texts{96, 100};
    for (int i = 0; i < 2; ++i) {
        // Small enough to sit between the suggested songs and the buttons, inside the card.
        Engine::RectTransform& hint = Box("Hint " + std::to_string(i), root.transform(), {0.5f, 0}, {640, 84},
                                          {-220, 430});
        Engine::Image& bubble = Panel(hint, kPanel.WithAlpha(1), 40);  // opaque, over the card
        // Bubble, text and arrow all let the pointer through, so a hint never swallows a tap meant
        // for the button it points at.
        bubble.raycastTarget = false;
        Outline(hint, kGold, 40, 4);
        Engine::Text& text = Localised(Fill("Text", hint.transform(), 20, 4, 20, 4), texts[i], 30, kGold);
        text.wrap = true;
        text.raycastTarget = false;
        Engine::RectTransform& arrow = Box("Arrow", hint.transform(), {0.5f, 0}, {64, 40}, {0, -20});
        Icon(arrow, kIconArrowDown, 40, kGold).raycastTarget = false;
        // Gets the arrow as a part of its own, apart from the bubble, along with the margin to
        // keep.
        HintBubble& place = hint.gameObject().AddComponent<HintBubble>();
        place.arrow = &arrow;
        place.margin = 64;  // inside the results card, not just the screen
        hint.gameObject().SetActive(false);
        // The position in this list is the hint's number, so the order of the loop and of texts
        // has to stay as it is.
        tutorial.hints.emplace_back(&hint.gameObject());
    }
}

// Registers the builders under their paths; a builder runs only when its prefab is instantiated. A
// path that is already taken is left alone, so repeated calls do no harm and a prefab registered
// earlier wins.
void RegisterEndOfRunPrefabs() {
    const std::array<std::pair<std::string_view, Engine::Resources::Factory>, 4> prefabs{{
        {kDeadPopupPrefab, BuildDeadPopup},
        {kPopupGameOverPrefab, BuildPopupGameOver},
        {kPopupTutorialPrefab, BuildPopupTutorial},
        {kTutorialPrefab, BuildTutorial},
    }};
    for (const auto& [path, factory] : prefabs)
        if (!Engine::Resources::HasPrefab(path)) Engine::Resources::RegisterPrefab(std::string(path), factory);
}

// Sets up the end of a run for one game. The prefabs have to be registered before they are
// instantiated, and the popups have to exist before the autopilot copies their handles.
EndRunPopups& InstallEndRunPopups(GameController& game) {
    RegisterEndOfRunPrefabs();
    Engine::GameObject& object = Engine::GameObject::Create("End Run Popups");
    EndRunPopups& popups = object.AddComponent<EndRunPopups>();
    // If the prefab gives no object, the handle stays empty and EndRunPopups ignores the calls for
    // that popup.
    if (Engine::GameObject* dead = Engine::Resources::Instantiate(kDeadPopupPrefab))
        popups.continuePopup = dead->GetComponent<DeadPopup>();
    if (Engine::GameObject* results = Engine::Resources::Instantiate(kPopupGameOverPrefab))
        popups.resultsPopup = results->GetComponent<PopupGameOver>();
    // The game gets the object that carries EndRunPopups and reaches the popups through it.
    game.popups = object;
    // The bot is added only when options were configured beforehand; it works on its own copy, so
    // a later Configure does not change a bot already running.
    if (const auto& options = EndRunAutopilot::Configured()) {
        EndRunAutopilot& bot = object.AddComponent<EndRunAutopilot>();
        bot.options = *options;
        bot.continuePopup = popups.continuePopup;
        bot.resultsPopup = popups.resultsPopup;
    }
    // One tutorial is enough: when the world already holds a controller, it is kept and no second
    // set of hints is built.
    if (!Engine::World::FindObjectOfType<TutorialController>()) Engine::Resources::Instantiate(kTutorialPrefab);
    // Only a tutorial run changes the map, and only if a GenMap is already in the world at this
    // point; otherwise its tile setting stays as it was.
    if (TutorialController::IsTutorialRun())
        if (GenMap* map = Engine::World::FindObjectOfType<GenMap>())
            map->tutorialTiles = TutorialController::kCentredTiles;
    return popups;
}

}  // namespace Tonvale
