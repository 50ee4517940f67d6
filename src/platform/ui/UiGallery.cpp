/*
 * Builds a demo scene that shows the UI components together on one canvas. Small helpers create
 * anchored boxes, stretched fills, sliced images and labels, and one builder per section combines
 * them into panels at fixed canvas coordinates. BuildUiGallery runs the builders from top to
 * bottom. GalleryMotion is added to the canvas before the controls are built, because
 * BuildControls hands it the images and the label that it animates each frame. Widget callbacks
 * hold handles to the labels they update.
 */
#include "platform/ui/UiGallery.h"

#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/text/TextLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiShapes.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

namespace Palette {
// The colours have their own namespace, so the Text colour does not clash with the Text component
// class.
constexpr Color Night = Color::Hex(0x070914);
constexpr Color Dusk = Color::Hex(0x1a0f3a);
constexpr Color PanelFill = Color::Hex(0x10142b, 0.92f);
constexpr Color Cyan = Color::Hex(0x27f3ff);
constexpr Color Magenta = Color::Hex(0xff2bd6);
constexpr Color Lime = Color::Hex(0x9dff3c);
constexpr Color Amber = Color::Hex(0xffc23d);
constexpr Color Violet = Color::Hex(0x8d5cff);
constexpr Color Text = Color::Hex(0xf2f5ff);
constexpr Color Dim = Color::Hex(0x8a93c4);
}  // namespace Palette

// Shared by a panel's glow, fill and edge, so that their corners line up.
constexpr int kPanelRadius = 28;
// Used both as the negative inset of a glow's rectangle and as the spread of its shape; the two
// must agree or the glow shifts against the edge it surrounds.
constexpr int kGlowSpread = 26;

// The name serves twice: BuildLanguages shows it with underscores turned into spaces and passes it
// unchanged to LanguageTag, so its spelling is a lookup key as well as a caption.
struct LanguageLine {
    const char* name;  // the game's language name
    const char* line;  // as a native speaker would write it
};

// Sixteen rows of 48 units take 768 of the 780 units in the Rows box, and the panel's caption
// states the count as text. A seventeenth entry would need 816 units, a taller panel and a new
// caption.
const LanguageLine kLanguages[] = {
    {"English", "Tap to start the beat"},
    {"Vietnamese", "Chạm để bắt đầu nhịp điệu"},
    {"Russian", "Нажмите, чтобы начать ритм"},
    {"Japanese", "タップしてリズムを始めよう"},
    {"Spanish", "Toca para empezar el ritmo"},
    {"German", "Tippe, um den Beat zu starten"},
    {"French", "Touchez pour lancer le rythme"},
    {"Italian", "Tocca per iniziare il ritmo"},
    {"Korean", "탭하여 리듬을 시작하세요"},
    {"Chinese_Simplified", "点击屏幕，开始节奏"},
    {"Chinese_Traditional", "點擊螢幕，開始節奏"},
    {"Indonesian", "Ketuk untuk memulai irama"},
    {"Turkish", "Ritmi başlatmak için dokun"},
    {"Portuguese", "Toque para começar o ritmo"},
    {"Persian", "برای شروع ریتم ضربه بزنید — مرحله 12"},
    {"Hindi", "ताल शुरू करने के लिए टैप करें"},
};

// Icons are drawn by an ordinary Label, so they take a size and a colour just as text does.
struct Icon {
    const char* glyph;  // Font Awesome code point
    Color color;
};

const Icon kIcons[] = {
    {"\xef\x80\x81", Palette::Cyan},     // music
    {"\xef\x81\x8b", Palette::Magenta},  // play
    {"\xef\x80\x84", Palette::Magenta},  // heart
    {"\xef\x80\x85", Palette::Amber},    // star
    {"\xef\x82\x91", Palette::Amber},    // trophy
    {"\xef\x83\xa7", Palette::Lime},     // bolt
    {"\xef\x80\xa5", Palette::Violet},   // headphones
    {"\xef\x80\x93", Palette::Cyan},     // cog
};

// An element hung from the parent's top-left corner: x right, y down, in canvas units.
RectTransform& Box(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    // Anchor and pivot are both the top-left corner, so the anchored position is the plain offset
    // from the parent's corner to this one's.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    // The UI's y axis points up, hence the sign: a box asked for at 40, 184 is placed at 40, -184.
    rt.SetAnchoredPosition({x, -y});
    return rt;
}

// Stretches with the parent, so it follows the parent's size. A positive inset pulls all four
// sides in; a negative one pushes them out, as the glows need.
RectTransform& Fill(const std::string& name, Transform& parent, float inset = 0) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.Stretch(inset, inset, inset, inset);
    return rt;
}

// Pointer hits are switched off because most callers add decoration that must not take a press
// from the control around it. Callers whose image is the control itself switch raycastTarget back
// on, and those whose shape is made at the exact size of the box change the type to Simple.
Image& Sliced(GameObject& go, const UiSprite& sprite, Color color) {
    auto& image = go.AddComponent<Image>();
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

// Neon glow behind the element's rectangle, reaching kGlowSpread units out.
void AddGlow(Transform& parent, Color color, int radius = kPanelRadius) {
    auto& rt = Fill("Glow", parent, -static_cast<float>(kGlowSpread));
    Sliced(rt.gameObject(), UiShapes::Glow(radius, kGlowSpread), color);
}

// A rounded dark panel with a neon edge and glow; children go inside.
RectTransform& Panel(const std::string& name, Transform& parent, float x, float y, float w, float h, Color accent) {
    auto& rt = Box(name, parent, x, y, w, h);
    // Glow, fill and edge are created first, so whatever a caller adds to the panel comes after
    // them among its children.
    AddGlow(rt.transform(), accent.WithAlpha(0.35f));
    Sliced(Fill("Fill", rt.transform()).gameObject(), UiShapes::RoundedRect(kPanelRadius), Palette::PanelFill);
    Sliced(Fill("Edge", rt.transform()).gameObject(), UiShapes::RoundedOutline(kPanelRadius, 3),
           accent.WithAlpha(0.9f));
    return rt;
}

// The label fills the object it is put on, so the caller decides the size of the text's box
// beforehand.
Text& Label(GameObject& go, std::string_view text, int size, Color color,
            HorizontalAlignment align = HorizontalAlignment::Start) {
    auto& label = go.AddComponent<Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(color);
    label.alignment = align;
    // One line only: text too wide for its box is cut with an ellipsis instead of running into its
    // neighbour.
    label.wrap = false;
    label.overflow = TextOverflow::Ellipsis;
    return label;
}

Text& Caption(Transform& parent, std::string_view text, float x, float y, float w, Color color = Palette::Dim) {
    auto& rt = Box("Caption", parent, x, y, w, 36);
    Text& t = Label(rt.gameObject(), text, 24, color);
    t.bold = true;
    return t;
}

// Keeps the gallery alive: the radial fill runs round, the ring's label follows it.
class GalleryMotion final : public Behaviour {
public:
    // BuildControls sets these handles after the component is added. Update tests each one, so it
    // does nothing for a handle that is unset or whose target is gone.
    Handle<Image> ring;
    Handle<Text> ringLabel;
    Handle<Image> pulse;
    std::string scratch;

    void Update() override {
        const float t = static_cast<float>(Time::unscaledTime());
        if (Image* r = ring.Get()) {
            // Swings between 0.52 and 0.92. At time zero it is 0.72, which matches the amount and
            // the label that BuildControls starts with.
            float fill = 0.72f + 0.2f * std::sin(t * 0.8f);
            r->SetFillAmount(fill);
            if (Text* label = ringLabel.Get()) {
                // Rounded rather than cut, so a product just under 72 still reads 72%. Many frames
                // give the same percentage, and SetText returns at once for an equal string.
                scratch = std::to_string(static_cast<int>(std::lround(fill * 100))) + "%";
                label->SetText(scratch);
            }
        }
        // The glow's alpha moves between 0.20 and 0.70, so it never vanishes completely.
        if (Image* p = pulse.Get()) p->SetColor(Palette::Magenta.WithAlpha(0.45f + 0.25f * std::sin(t * 3)));
    }
};

void BuildHeader(Transform& root) {
    auto& title = Box("Title", root, 40, 34, 1000, 96);
    AddGlow(title.transform(), Palette::Cyan.WithAlpha(0.18f), 40);
    Text& t = Label(title.gameObject(), "BEATBOUND", 76, Palette::Cyan, HorizontalAlignment::Center);
    t.bold = true;
    Text& sub = Label(Box("Subtitle", root, 40, 126, 1000, 36).gameObject(), "UI KIT  ·  NEON GALLERY", 26,
                      Palette::Magenta, HorizontalAlignment::Center);
    sub.bold = true;
}

// The panels form a hand-placed column with gaps of 26 units: this one ends at 184 + 850 = 1034
// and the icons start at 1060. Changing a height means moving every panel below it.
void BuildLanguages(Transform& root) {
    auto& panel = Panel("Languages", root, 40, 184, 1000, 850, Palette::Cyan);
    Caption(panel.transform(), "16 LANGUAGES", 32, 18, 600, Palette::Cyan);
    auto& rows = Box("Rows", panel.transform(), 0, 60, 1000, 780);
    // The layout group places the rows, which is why they are all created at 0, 0. The side
    // padding of 24 leaves 952 of the 1000 units, the width the rows are given.
    auto& column = rows.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {24, 24, 0, 0};
    column.childForceExpandWidth = true;
    for (const LanguageLine& lang : kLanguages) {
        auto& row = Box(lang.name, rows.transform(), 0, 0, 952, 48);
        std::string shown = lang.name;
        // Changes only the displayed copy: Chinese_Simplified is shown as Chinese Simplified,
        // while lang.name keeps its underscore for the tag lookup below.
        for (char& c : shown) c = c == '_' ? ' ' : c;
        auto& nameRt = Box("Name", row.transform(), 8, 0, 250, 48);
        Label(nameRt.gameObject(), shown, 22, Palette::Dim);
        auto& lineRt = Fill("Line", row.transform());
        // Starts 12 units after the name box, which ends at 8 + 250 = 258, and stops 8 units
        // before the row's right edge.
        lineRt.SetOffsets({270, 0}, {-8, 0});
        Text& line = Label(lineRt.gameObject(), lang.line, 32, Palette::Text);
        // Needed for the Japanese and both Chinese rows, whose Han characters get their face from
        // this tag.
        line.language = std::string(LanguageTag(lang.name));
    }
}

void BuildIcons(Transform& root) {
    auto& panel = Panel("Icons", root, 40, 1060, 1000, 120, Palette::Violet);
    auto& row = Fill("Row", panel.transform());
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Eight badges of 96 and seven gaps of 22 take 922 of the 940 units left between the paddings;
    // the height is used exactly, 120 - 24 = 96.
    group.padding = {30, 30, 12, 12};
    group.spacing = 22;
    group.childAlignment = TextAnchor::MiddleCenter;
    // The badges keep their own 96 by 96 size; the group only positions them.
    group.controlChildWidth = group.controlChildHeight = false;
    for (const Icon& icon : kIcons) {
        auto& badge = Box("Icon", row.transform(), 0, 0, 96, 96);
        // The disc is made at the badge's size, so it is drawn whole instead of sliced.
        Sliced(badge.gameObject(), UiShapes::Disc(96), icon.color.WithAlpha(0.16f)).type = Image::Type::Simple;
        Label(Fill("Glyph", badge.transform()).gameObject(), icon.glyph, 46, icon.color, HorizontalAlignment::Center);
    }
}

// A glowing pill button with a bold caption.
Button& MakeButton(Transform& parent, std::string_view caption, float x, float y, float w, float h, Color color,
                   Image** glowOut) {
    auto& rt = Box("Button", parent, x, y, w, h);
    auto& glow = Fill("Glow", rt.transform(), -static_cast<float>(kGlowSpread));
    *glowOut = &Sliced(glow.gameObject(), UiShapes::Glow(static_cast<int>(h / 2), kGlowSpread), color.WithAlpha(0.5f));
    Image& face = Sliced(rt.gameObject(), UiShapes::RoundedRect(static_cast<int>(h / 2)), color);
    // Sliced turned this off, but the face is what receives the button's presses.
    face.raycastTarget = true;
    auto& shine = Fill("Shine", rt.transform(), 6);
    // Covers the upper half, less a margin of 6: on a button 88 high it runs from 44 to 82 above
    // the bottom edge.
    shine.SetOffsets({6, h * 0.5f}, {-6, -6});
    Sliced(shine.gameObject(), UiShapes::RoundedRect(static_cast<int>(h / 4)), Color::White().WithAlpha(0.18f));
    Text& label = Label(Fill("Label", rt.transform()).gameObject(), caption, 40, Color::White(),
                        HorizontalAlignment::Center);
    label.bold = true;
    auto& button = rt.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

// Places the interactive controls in the left part of the panel, up to x 680, and the progress
// ring from x 700 on. Positions are relative to the panel's top-left corner.
void BuildControls(Transform& root, GalleryMotion& motion) {
    auto& panel = Panel("Controls", root, 40, 1206, 1000, 384, Palette::Magenta);
    Transform& p = panel.transform();
    Caption(p, "CONTROLS", 32, 18, 400, Palette::Magenta);

    Image* glow = nullptr;
    Button& play = MakeButton(p, "PLAY", 32, 64, 300, 88, Palette::Magenta, &glow);
    motion.pulse = glow;
    Text& taps = Label(Box("Taps", p, 350, 64, 300, 88).gameObject(), "Taps: 0", 28, Palette::Dim);
    // The click handler outlives this function, so it keeps a handle and checks it on each tap
    // instead of holding a reference to the label.
    Handle<Text> tapsHandle = &taps;
    // Shared ownership keeps the count alive after this function returns, and copies of the
    // handler still add to the same number.
    auto counter = std::make_shared<int>(0);
    play.onClick.Subscribe([tapsHandle, counter] {
        if (Text* t = tapsHandle.Get()) t->SetText("Taps: " + std::to_string(++*counter));
    });

    // Toggle: a track with a knob; the lit knob on the right is the checkmark.
    auto& toggleRt = Box("Toggle", p, 32, 172, 120, 60);
    Sliced(toggleRt.gameObject(), UiShapes::RoundedRect(30), Color::Hex(0x2a3160)).raycastTarget = true;
    auto& offKnob = Box("Off", toggleRt.transform(), 8, 8, 44, 44);
    Sliced(offKnob.gameObject(), UiShapes::Disc(44), Palette::Dim).type = Image::Type::Simple;
    auto& onKnob = Box("On", toggleRt.transform(), 0, 0, 120, 60);
    Image& lit = Sliced(onKnob.gameObject(), UiShapes::RoundedRect(30), Palette::Lime.WithAlpha(0.85f));
    Sliced(Box("Knob", onKnob.transform(), 68, 8, 44, 44).gameObject(), UiShapes::Disc(44), Color::White()).type =
        Image::Type::Simple;
    auto& toggle = toggleRt.gameObject().AddComponent<Toggle>();
    toggle.checkmark = &lit;
    // Set after the checkmark is assigned, so the graphic is updated at once, and without
    // notifying, since this is only the starting state.
    toggle.SetIsOn(true, false);
    Label(Box("ToggleLabel", p, 170, 172, 300, 60).gameObject(), "Vibration", 30, Palette::Text);

    // Slider with a glowing handle and its value beside it.
    auto& sliderRt = Box("Slider", p, 32, 262, 430, 44);
    Sliced(Fill("Track", sliderRt.transform(), 14).gameObject(), UiShapes::RoundedRect(8), Color::Hex(0x2a3160));
    // The inset of 14 on each side leaves a bar 16 units high inside the 44-unit slider, so a
    // corner radius of 8 rounds its ends fully.
    auto& fillArea = Fill("FillArea", sliderRt.transform(), 14);
    auto& fill = Fill("Fill", fillArea.transform());
    Sliced(fill.gameObject(), UiShapes::RoundedRect(8), Palette::Cyan);
    auto& area = Fill("HandleArea", sliderRt.transform());
    // Half the handle's width is kept free at both ends, so the 44-unit handle stays within the
    // slider at 0 and at 100. Its centre travels 430 - 44 = 386 units.
    area.SetOffsets({22, 0}, {-22, 0});
    auto& handle = Box("Handle", area.transform(), 0, 0, 44, 44);
    // Centres the handle on the point that stands for the value; Box had left its pivot in the
    // top-left corner.
    handle.SetPivot({0.5f, 0.5f});
    AddGlow(handle.transform(), Palette::Cyan.WithAlpha(0.6f), 22);
    Sliced(handle.gameObject(), UiShapes::Disc(44), Color::White()).type = Image::Type::Simple;
    auto& slider = sliderRt.gameObject().AddComponent<Slider>();
    sliderRt.gameObject().AddComponent<Image>().SetColor(Color::Clear());  // a wider hit area than the track
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    // The range comes first, so that 70 is applied to 0 to 100 and not to the default 0 to 1. The
    // label below already starts with the same number.
    slider.SetValueWithoutNotify(70);
    Text& value = Label(Box("SliderValue", p, 480, 256, 200, 56).gameObject(), "Music 70", 28, Palette::Text);
    Handle<Text> valueHandle = &value;
    slider.onValueChanged.Subscribe([valueHandle](float v) {
        // The cast loses nothing, because wholeNumbers snaps the value to an integer.
        if (Text* t = valueHandle.Get()) t->SetText("Music " + std::to_string(static_cast<int>(v)));
    });

    // Text input with a placeholder and a caret.
    auto& fieldRt = Box("Search", p, 32, 318, 620, 52);
    Sliced(fieldRt.gameObject(), UiShapes::RoundedRect(26), Color::Hex(0x070a1c)).raycastTarget = true;
    Sliced(Fill("Edge", fieldRt.transform()).gameObject(), UiShapes::RoundedOutline(26, 2), Palette::Violet);
    auto& textArea = Fill("TextArea", fieldRt.transform());
    // The left offset of 64 clears the search icon, whose box ends at 18 + 40 = 58. Placeholder,
    // entered text and caret share this area and so start at the same edge.
    textArea.SetOffsets({64, 0}, {-24, 0});
    Label(Box("Glass", fieldRt.transform(), 18, 0, 40, 52).gameObject(), "\xef\x80\x82", 26,
          Palette::Violet);  // search icon
    Text& placeholder = Label(Fill("Placeholder", textArea.transform()).gameObject(), "Search songs…", 28,
                              Palette::Dim);
    Text& entered = Label(Fill("Text", textArea.transform()).gameObject(), "", 28, Palette::Text);
    auto& caretRt = Box("Caret", textArea.transform(), 0, 0, 3, 34);
    // Left edge and vertical middle, so the caret's x position is where its bar begins.
    caretRt.SetPivot({0, 0.5f});
    Image& caret = caretRt.gameObject().AddComponent<Image>();
    caret.SetColor(Palette::Cyan);
    caret.raycastTarget = false;
    auto& field = fieldRt.gameObject().AddComponent<InputField>();
    // Keeps the field at full size while it is pressed.
    field.pressedScale = 1;
    field.textComponent = &entered;
    field.placeholder = &placeholder;
    field.caret = &caret;
    field.characterLimit = 40;

    // Radial fill: a dim ring with the lit part running round it.
    auto& ringRt = Box("Ring", p, 700, 40, 260, 260);
    Sliced(ringRt.gameObject(), UiShapes::Ring(260, 26), Palette::Amber.WithAlpha(0.16f)).type = Image::Type::Simple;
    auto& litRt = Fill("Lit", ringRt.transform());
    Image& ring = Sliced(litRt.gameObject(), UiShapes::Ring(260, 26), Palette::Amber);
    // The lit ring has the same shape and box as the dim one under it, so the filled part covers
    // it exactly.
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = true;
    ring.SetFillAmount(0.72f);
    Text& percent = Label(Fill("Percent", ringRt.transform()).gameObject(), "72%", 56, Palette::Amber,
                          HorizontalAlignment::Center);
    percent.bold = true;
    Label(Box("RingCaption", p, 700, 312, 260, 40).gameObject(), "Song progress", 24, Palette::Dim,
          HorizontalAlignment::Center);
    motion.ring = &ring;
    motion.ringLabel = &percent;
}

// Shows a long list through a small window; Init is given the row count and a callback that fills
// one row on request.
void BuildList(Transform& root) {
    auto& panel = Panel("Tracks", root, 40, 1616, 1000, 276, Palette::Lime);
    Caption(panel.transform(), "10,000 TRACKS  ·  RECYCLING LIST", 32, 14, 800, Palette::Lime);
    auto& view = Fill("View", panel.transform());
    // The top offset of 56 clears the caption, which ends at 14 + 36 = 50. The window that remains
    // is 960 by 204 units, about two and a half rows at 72 units plus 8 of spacing.
    view.SetOffsets({20, 16}, {-20, -56});
    view.gameObject().AddComponent<RectMask>();
    view.gameObject().AddComponent<Image>().SetColor(Color::Clear());  // catches drags between rows
    auto& content = Box("Content", view.transform(), 0, 0, 960, 10);
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    auto& list = view.gameObject().AddComponent<RecyclingListView>();
    list.spacing = 8;
    // Builds the fixed parts of a row and leaves its texts empty. The child names Title and Time
    // are a contract with the Init callback, which finds them by name and uses the result
    // directly, so a rename must be made in both places.
    list.RegisterTemplate("GalleryTrack", [](GameObject& item) {
        auto& rt = item.AddComponent<RectTransform>();
        rt.SetSizeDelta({960, 72});
        Sliced(item, UiShapes::RoundedRect(20), Color::Hex(0x1b2146)).raycastTarget = true;
        auto& badge = Box("Badge", item.transform(), 12, 12, 48, 48);
        Sliced(badge.gameObject(), UiShapes::Disc(48), Palette::Lime.WithAlpha(0.2f)).type = Image::Type::Simple;
        Label(Fill("Glyph", badge.transform()).gameObject(), "\xef\x80\x81", 24, Palette::Lime,
              HorizontalAlignment::Center);
        Label(Box("Title", item.transform(), 76, 0, 640, 72).gameObject(), "", 28, Palette::Text);
        Label(Box("Time", item.transform(), 760, 0, 180, 72).gameObject(), "", 24, Palette::Dim,
              HorizontalAlignment::End);
    });
    static const char* const kMoods[] = {"Neon Drive", "Midnight Pulse", "Starfall", "Laser Bloom", "Cyber Tide"};
    list.Init(10000, [](RecyclingListView& l, int index) {
        // The item may have shown another row before, so both texts are written on every call.
        GameObject* item = l.NewItem("GalleryTrack");
        // Numbers start at 1 and the five names repeat: index 0 gives "#1  Neon Drive" and index 7
        // gives "#8  Starfall".
        std::string title = "#" + std::to_string(index + 1) + "  " + kMoods[index % 5];
        item->transform().Find("Title")->gameObject().GetComponent<Text>()->SetText(title);
        // Made-up but repeatable lengths from 95 to 234 seconds, so a row shows the same time
        // whenever it scrolls back. Index 10 gives 95 + 370 % 140 = 185 seconds, shown as 3:05
        // thanks to the added zero.
        int seconds = 95 + (index * 37) % 140;
        std::string time = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                           std::to_string(seconds % 60);
        item->transform().Find("Time")->gameObject().GetComponent<Text>()->SetText(time);
        return item;
    });
}

}  // namespace

void BuildUiGallery() {
    GameObject& canvasObject = GameObject::Create("UI Gallery Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.transform();
    // Created first, so it precedes the panels among the canvas's children; white leaves the
    // gradient's colours untinted.
    Image& background = Sliced(Fill("Background", root).gameObject(),
                               UiShapes::VerticalGradient(Palette::Night, Palette::Dusk), Color::White());
    background.type = Image::Type::Simple;
    // Must exist before BuildControls, which stores its handles in it.
    auto& motion = canvasObject.AddComponent<GalleryMotion>();
    BuildHeader(root);
    BuildLanguages(root);
    BuildIcons(root);
    BuildControls(root, motion);
    BuildList(root);
}

void RegisterUiGalleryScene() {
    // Only the builder is registered here; the objects are created when the scene manager runs it.
    SceneManager::Register("UI Gallery", [](Scene&) { BuildUiGallery(); });
}

}  // namespace Engine
