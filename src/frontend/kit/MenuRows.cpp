/*
 * Builds the pages and rows of the menu tabs out of the NeonUi builders. Page makes the container,
 * SubPageTitle and MenuRow fill it, and StackRows lets a layout group place the rows. ClipPages
 * and FollowReadingDirection act on the tab's root once, after BuildPages has made its pages. The
 * heights all derive from the constants in the header, so the first row clears the band that
 * ClipPages cuts off.
 */
#include "frontend/kit/MenuRows.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/kit/ScrollingPage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Tonvale::MenuRows {

using namespace NeonUi;

// A scrolling main page gets a minimum height of 1580, a scrolling sub-page 1580 - 150 = 1430, as
// its top is already inset by 150.
Engine::RectTransform& Page(Engine::Transform& tab, const char* name, bool main, bool scrolls) {
    // Sub-pages begin below the door too, so their Back button is never under it.
    const float top = main ? 0 : kFirstRowTop;
    Engine::RectTransform& page = Fill(name, tab, 0, 0, 0, top);
    if (scrolls) {
        Engine::GameObject& object = page.gameObject();
        // A clear hit area under the rows: a drag begun between them scrolls the page too.
        Engine::RectTransform& hit = Fill("Hit Area", page.transform());
        hit.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
        // Keeps the hit area out of the stack that StackRows adds; otherwise it would take a place
        // among the rows.
        hit.gameObject().AddComponent<Engine::LayoutElement>().ignoreLayout = true;
        Engine::ScrollRect& scroll = object.AddComponent<Engine::ScrollRect>();
        // The page is both the scroll view and its own content, so it moves as a whole inside the
        // tab.
        scroll.content = &page;
        scroll.viewport = Engine::RectTransform::Of(tab.gameObject());
        scroll.restInsetTop = top;
        ScrollingPage& fit = object.AddComponent<ScrollingPage>();
        fit.minHeight = kTabHeight - top;
        fit.topInset = top;
    }
    page.gameObject().SetActive(main);
    return page;
}

void ClipPages(Engine::GameObject& root) {
    Engine::RectTransform& band = Box("Page Top", root.transform(), {0.5f, 1}, {0, kFirstRowTop});
    // Anchored to both top corners with a width of 0, the band spans the root whatever its width,
    // and the top pivot hangs it from the upper edge.
    band.SetAnchors({0, 1}, {1, 1});
    band.SetPivot({0.5f, 1});
    band.SetAnchoredPosition({0, 0});
    root.AddComponent<Engine::RectMask>().below = &band;
}

void FollowReadingDirection(Engine::GameObject& root) { root.AddComponent<RightToLeftLayout>(); }

void StackRows(Engine::RectTransform& page) {
    auto& stack = page.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // The gap is 126 - 112 = 14 units. Rows keep their own size because the group controls neither
    // width nor height.
    stack.spacing = kRowStep - kRowHeight;
    stack.padding.top = kFirstRowTop;
    stack.childAlignment = Engine::TextAnchor::UpperCenter;
    stack.controlChildWidth = false;
    stack.controlChildHeight = false;
}

Engine::Button& SubPageTitle(Engine::RectTransform& page, int captionRow) {
    // The centre lies half the height (65) below the page's top, so the bar touches that edge.
    Engine::RectTransform& bar = Box("Title", page.transform(), {0.5f, 1}, {1080, kTitleHeight},
                                     {0, -kTitleHeight / 2});
    Localised(Box("Caption", bar.transform(), {0.5f, 0.5f}, {760, 90}), captionRow, 54, Engine::Color::White()).bold =
        true;
    Engine::RectTransform& back = Box("Back", bar.transform(), {0, 0.5f}, {110, 110}, {85, 0});
    // A radius of 55 on a 110 unit box makes a round button. The caller connects the click.
    Engine::Button& button = MakeButton(back, kPanel, kCyan, 55);
    Icon(Fill("Icon", back.transform()), kIconChevronLeft, 50, kCyan);
    return button;
}

// With y = 206 the row reaches from 150 to 262 below the parent's top, which is the first row's
// place.
Row MenuRow(Engine::Transform& parent, const char* name, float y, const char* glyph, int captionRow, int valueRow,
            Engine::Color tint) {
    Row row;
    row.rect = &Box(name, parent, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, -y});
    row.button = &MakeButton(*row.rect, kCell, tint.WithAlpha(0.7f), 30);
    row.icon = &Icon(Box("Icon", row.rect->transform(), {0, 0.5f}, {90, 90}, {70, 0}), glyph, 48, tint);
    Engine::RectTransform& captionRect = Box("Caption", row.rect->transform(), {0, 0.5f}, {540, 80}, {410, 0});
    // The plain label has no AutoTranslate, so nothing here ties the text set by code to a table
    // row.
    row.caption = captionRow >= 0 ? &Localised(captionRect, captionRow, 40, Engine::Color::White(), false)
                                  : &Label(captionRect, "", 40, Engine::Color::White(), false);
    Engine::RectTransform& valueRect = Box("Value", row.rect->transform(), {1, 0.5f}, {300, 80}, {-170, 0});
    row.value = valueRow >= 0 ? &Localised(valueRect, valueRow, 36, tint) : &Label(valueRect, "", 36, tint);
    return row;
}

}  // namespace Tonvale::MenuRows
