// Templates of the song list: the now-playing header, the song cell and the filter button.
#include "frontend/music/SongListPrefabs.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/music/ItemTopMusic.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;

// Siblings are drawn in the order they are made: glow, cover, shade, disc, texts, button. Moving a
// block up or down therefore changes what covers what. Positions are box centres measured from the
// anchor given in the same call, with y negative downwards.
void BuildTopMusic(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({1040, kTopMusicHeight});
    Glow(Box("Glow", root.transform(), {0.5f, 1}, {1080, 640}, {0, -300}), kViolet.WithAlpha(0.6f), 48);
    // 600 high with its centre 300 below the header's top, so the card ends at 600 and leaves 180
    // of the 780 units for the filter bar, whose centre at 690 is the middle of that strip.
    Engine::RectTransform& card = Box("Card", root.transform(), {0.5f, 1}, {1040, 600}, {0, -300});
    Engine::RectTransform& coverRect = Fill("Cover", card.transform());
    Engine::Image& cover = Panel(coverRect, Engine::Color::Hex(0x3b2a7a), 40);
    cover.preserveAspect = false;
    Engine::RectTransform& shade = Fill("Shade", card.transform());
    Engine::Image& shadeImage = shade.gameObject().AddComponent<Engine::Image>();
    // One dark colour at two strengths, laid over the cover and under the texts, so white and cyan
    // lettering keeps its contrast on a bright picture.
    shadeImage.sprite = Engine::UiShapes::VerticalGradient(Engine::Color::Hex(0x07031a, 0.95f),
                                                           Engine::Color::Hex(0x07031a, 0.1f));
    shadeImage.raycastTarget = false;

    // The disc: a ring with a note, turning while the menu is up.
    Engine::RectTransform& disc = Box("Disc", card.transform(), {0, 0.5f}, {300, 300}, {200, 40});
    Engine::Image& discImage = disc.gameObject().AddComponent<Engine::Image>();
    discImage.sprite = Engine::UiShapes::Disc(300);
    discImage.SetColor(Engine::Color::Hex(0x120a2e));
    Engine::Image& ring = Fill("Ring", disc.transform()).gameObject().AddComponent<Engine::Image>();
    ring.sprite = Engine::UiShapes::Ring(300, 10);
    ring.SetColor(kCyan);
    Icon(Box("Note", disc.transform(), {0.5f, 0.5f}, {160, 160}), kIconMusic, 110, kPink);

    // The texts run from 400 to 960 (centre 680, width 560). The disc ends at 350, which leaves a
    // gap of 50 between them.
    Localised(Box("Now Playing", card.transform(), {0, 0.5f}, {560, 60}, {680, 130}), 90, 36, kCyan, false);
    Engine::Text& title = Label(Box("Title", card.transform(), {0, 0.5f}, {560, 120}, {680, 40}), "", 50,
                                Engine::Color::White(), false);
    title.wrap = true;
    title.maxSize = 50;
    title.bold = true;
    // A long title shrinks only so far, then ends in an ellipsis: it stays a readable title in its
    // box above the Play button instead of a block of small print pressing on it.
    title.bestFit = true;
    title.minSize = kTitleMinSize;
    title.overflow = Engine::TextOverflow::Ellipsis;

    // The halo is drawn under the button: over it, it would wash the fill out behind the label.
    Glow(Box("Play Glow", card.transform(), {0, 0.5f}, {380, 160}, {580, -110}), kPink.WithAlpha(0.7f), 60);
    Engine::RectTransform& play = Box("Play", card.transform(), {0, 0.5f}, {340, 120}, {580, -110});
    Engine::Button& playButton = MakeButton(play, kPinkFill, Engine::Color::White().WithAlpha(0.8f), 60);
    Icon(Box("Icon", play.transform(), {0, 0.5f}, {80, 80}, {70, 0}), kIconPlay, 44, Engine::Color::White());
    Localised(Box("Label", play.transform(), {0.5f, 0.5f}, {200, 90}, {30, 0}), 1, 46, Engine::Color::White()).bold =
        true;

    // Where the filter bar sits under the card.
    Engine::RectTransform& anchor = Box("Genre Anchor", root.transform(), {0.5f, 1}, {10, 10}, {0, -kGenreBarTop});

    // The header reads from the reading side: in Persian the disc on the right, the texts beside it.
    card.gameObject().AddComponent<RightToLeftLayout>();
    // Added once the parts exist, since it is handed pointers to them. UISongList::ProvideItem
    // reads genreBarAnchor from here to tell the filter bar where to sit.
    ItemTopMusic& top = root.AddComponent<ItemTopMusic>();
    top.playButton = &playButton;
    top.titleText = &title;
    top.disc = &disc.gameObject();
    top.cover = &cover;
    top.genreBarAnchor = &anchor.gameObject();
}

// Builds one recycled row. Nothing here belongs to a particular song: the song's texts start empty
// and the parts are handed to CellBaiHat, whose Bind is called by UISongList::ProvideItem when a
// row is given a song.
void BuildSongCell(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({1020, kSongCellHeight});
    // The root is 210 high and the body 196, so 7 units stay free above and below and neighbouring
    // cells do not touch.
    Engine::RectTransform& body = Box("Body", root.transform(), {0.5f, 0.5f}, {1000, 196});
    Panel(body, kCell, 36);
    Engine::Image& edge = Fill("Edge", body.transform()).gameObject().AddComponent<Engine::Image>();
    edge.sprite = Engine::UiShapes::RoundedOutline(36, 3);
    edge.type = Engine::Image::Type::Sliced;
    edge.raycastTarget = false;
    edge.SetColor(kViolet.WithAlpha(0.8f));

    // Download progress along the whole cell, under the texts.
    Engine::RectTransform& progressRect = Fill("Progress", body.transform());
    Engine::Image& progress = Panel(progressRect, kCyan.WithAlpha(0.25f), 36);
    // Filled shows only a share of the panel, growing sideways: at a fill of 0.4 the tint covers
    // 400 of the 1000 units.
    progress.type = Engine::Image::Type::Filled;
    progress.fillMethod = Engine::Image::FillMethod::Horizontal;
    progress.raycastTarget = false;

    Engine::RectTransform& preview = Box("Preview", body.transform(), {0, 0.5f}, {136, 136}, {94, 0});
    Engine::Image& previewDisc = preview.gameObject().AddComponent<Engine::Image>();
    previewDisc.sprite = Engine::UiShapes::Disc(136);
    previewDisc.SetColor(Engine::Color::Hex(0x3a2380));
    Engine::Image& previewRing = Fill("Ring", preview.transform()).gameObject().AddComponent<Engine::Image>();
    previewRing.sprite = Engine::UiShapes::Ring(136, 6);
    previewRing.SetColor(kPink);
    previewRing.raycastTarget = false;
    Engine::Button& previewButton = preview.gameObject().AddComponent<Engine::Button>();
    // Two icons on one spot, handed over separately so the cell can show one in place of the
    // other.
    Engine::RectTransform& off = Box("Off", preview.transform(), {0.5f, 0.5f}, {90, 90}, {4, 0});
    Icon(off, kIconPlay, 52, Engine::Color::White());
    Engine::RectTransform& on = Box("On", preview.transform(), {0.5f, 0.5f}, {90, 90});
    Icon(on, kIconHeadphones, 56, kCyan);

    // Name and artist span 190 to 630. The preview ends at 162 and the heart's box begins at 645,
    // so a wider text box has only 15 units to grow on that side.
    Engine::Text& name = Label(Box("Name", body.transform(), {0, 0.5f}, {440, 64}, {410, 40}), "", 44,
                               Engine::Color::White(), false);
    name.bold = true;
    Engine::Text& artist = Label(Box("Artist", body.transform(), {0, 0.5f}, {440, 50}, {410, -14}), "", 32, kMuted,
                                 false);

    // Holds the gold stars alone. The dim star in each slot stays visible as the empty place when
    // the gold one over it is switched off.
    Engine::Handle<Engine::GameObject> stars[3];
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform& slot = Box("Star Slot", body.transform(), {0, 0.5f}, {48, 48}, {210.0f + 52 * i, -62});
        Icon(slot, kIconStar, 38, Engine::Color::White().WithAlpha(0.18f));
        Engine::RectTransform& star = Fill("Star", slot.transform());
        Icon(star, kIconStar, 38, kGold);
        stars[i] = &star.gameObject();
    }

    // The tag covers 385 to 535 and the mastered mark 385 to 585. They share one place after the
    // third star, which ends at 338, so a cell has room for one or the other, not both.
    Engine::RectTransform& tag = Box("Tag", body.transform(), {0, 0.5f}, {150, 48}, {460, -62});
    Panel(tag, kPinkFill, 24);
    // The label reaches past the pill's height: scripts with tall lines (Persian) fit at full size.
    Engine::Text& tagText = Label(Fill("Text", tag.transform(), 8, -12, 8, -12), "", 28, Engine::Color::White());
    tagText.bold = true;
    Engine::RectTransform& mastered = Box("Mastered", body.transform(), {0, 0.5f}, {200, 48}, {485, -62});
    Panel(mastered, kGold, 24);
    Localised(Fill("Text", mastered.transform(), 8, 0, 8, 0), 18, 28, Engine::Color::Hex(0x2a1450)).bold = true;

    // A player's own song can be removed: a bin under the heart's left, where catalogue tags end.
    Engine::RectTransform& remove = Box("Remove", body.transform(), {0, 0.5f}, {60, 56}, {615, -62});
    // A clear image draws nothing but gives the button its whole 60 by 56 box to be touched.
    Engine::Image& removeHit = remove.gameObject().AddComponent<Engine::Image>();
    removeHit.SetColor(Engine::Color::Clear());
    Engine::Button& removeButton = remove.gameObject().AddComponent<Engine::Button>();
    Icon(Fill("Icon", remove.transform()), kIconTrash, 40, kMuted);

    // Centred at 700 of the body's 1000, so it takes 645 to 755, between the texts and the Play
    // button that starts at 760. The touch area of 110 is well over the 60-unit heart.
    Engine::RectTransform& favourite = Box("Favorite", body.transform(), {1, 0.5f}, {110, 110}, {-300, 0});
    Engine::Image& favouriteHit = favourite.gameObject().AddComponent<Engine::Image>();
    favouriteHit.SetColor(Engine::Color::Clear());
    Engine::Button& favouriteButton = favourite.gameObject().AddComponent<Engine::Button>();
    Engine::Text& heart = Icon(Fill("Heart", favourite.transform()), kIconHeartEmpty, 60, kMuted);

    Engine::RectTransform& play = Box("Play", body.transform(), {1, 0.5f}, {210, 100}, {-135, 0});
    Engine::Button& playButton = MakeButton(play, kCyan.WithAlpha(0.2f), kCyan, 50);
    Localised(Fill("Label", play.transform(), 10, 0, 10, 0), 1, 38, kCyan).bold = true;

    // Spans 52 to 92 units below the middle, just under the Play button, which ends at 50, and
    // inside the body, which ends at 98.
    Engine::Text& progressText = Label(Box("Percent", body.transform(), {1, 0.5f}, {200, 40}, {-135, -72}), "", 28,
                                       kCyan);

    CellBaiHat& cell = root.AddComponent<CellBaiHat>();
    cell.nameText = &name;
    cell.artistText = &artist;
    cell.star1 = stars[0];
    cell.star2 = stars[1];
    cell.star3 = stars[2];
    cell.favoriteButton = &favouriteButton;
    cell.favoriteIcon = &heart;
    cell.favoriteOnGlyph = kIconHeart;
    cell.favoriteOffGlyph = kIconHeartEmpty;
    cell.favoriteOnColor = kPink;
    cell.favoriteOffColor = kMuted;
    cell.playButton = &playButton;
    cell.tagObject = &tag.gameObject();
    cell.tagText = &tagText;
    cell.masteredMark = &mastered.gameObject();
    cell.progressImage = &progress;
    cell.progressText = &progressText;
    cell.previewButton = &previewButton;
    cell.removeButton = &removeButton;
    cell.previewDisc = &previewDisc;
    // Read back from the image, after SetColor above, so the stored colour and the one on screen
    // cannot differ at the start.
    cell.previewDiscColor = previewDisc.color();
    cell.previewOffIcon = &off.gameObject();
    cell.previewOnIcon = &on.gameObject();
    root.AddComponent<RightToLeftLayout>();  // the cell reads from the reading side
    // The mask is given no edge here: ProvideItem sets its below on the items it hands out.
    root.AddComponent<Engine::RectMask>();   // the list clips it under the filter bar
}

// The layout row asks for the caption's width plus padding and the fitter makes the button that
// wide, so the 220 set here does not last: a caption 150 wide gives 32 + 150 + 32 = 214. The
// height stays at 84.
void BuildGenreButton(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({220, 84});
    Engine::Image& body = Panel(rect, Engine::Color::Hex(0x24164f, 0.9f), 42);
    Engine::Button& button = root.AddComponent<Engine::Button>();
    button.targetGraphic = &body;
    // As wide as its name: "Easy Listening" reads whole beside "All".
    auto& row = root.AddComponent<Engine::HorizontalLayoutGroup>();
    row.padding = {.left = 32, .right = 32};
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    row.childForceExpandHeight = true;
    auto& fit = root.AddComponent<Engine::ContentSizeFitter>();
    fit.horizontalFit = Engine::ContentSizeFitter::Fit::PreferredSize;
    fit.verticalFit = Engine::ContentSizeFitter::Fit::Unconstrained;
    Engine::RectTransform& icon = Fill("iconPosition", root.transform());
    // Outside the layout: counted as a child of the row, the outline would take a share of the
    // width beside the caption instead of framing the button.
    icon.gameObject().AddComponent<Engine::LayoutElement>().ignoreLayout = true;
    Engine::Image& glow = icon.gameObject().AddComponent<Engine::Image>();
    glow.sprite = Engine::UiShapes::RoundedOutline(42, 4);
    glow.type = Engine::Image::Type::Sliced;
    glow.raycastTarget = false;
    glow.SetColor(kPink);
    // Hidden in the template, with the caption in the kGenreOff colour, so a new button starts in
    // its off look.
    icon.gameObject().SetActive(false);
    Engine::RectTransform& caption = Fill("Text", root.transform());
    Engine::Text& label = Label(caption, "", 34, kGenreOff);
    label.bold = true;
    // One line only, so the width asked for is that of the whole name.
    label.wrap = false;
}

}  // namespace Tonvale
