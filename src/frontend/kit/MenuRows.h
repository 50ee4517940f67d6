#pragma once
// Builders the profile and settings tabs share: a page with its title and Back button, and the
// row of a menu page (icon, caption and a value or switch state at the far end).
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Tonvale::MenuRows {

inline constexpr float kRowWidth = 960;
inline constexpr float kRowHeight = 112;
inline constexpr float kRowStep = 126;  // row height and the gap below it
inline constexpr float kTitleHeight = 130;
inline constexpr float kFirstRowTop = 150;  // the rows start below the menu's ball-shop door
// The room of a tab on the 1080×1920 reference screen (the menu less its top and tab bars): a page
// keeps at least this height and scrolls where a safe area leaves less.
inline constexpr float kTabHeight = 1580;

struct Row {
    Engine::RectTransform* rect = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* icon = nullptr;
    Engine::Text* caption = nullptr;
    Engine::Text* value = nullptr;  // the far-end label
};

// A page over the tab, hidden unless it is the main one. A scrolling page is its own scroll view
// (the tab its viewport) and keeps the reference height; the others fill the tab (a page with a
// list of its own).
Engine::RectTransform& Page(Engine::Transform& tab, const char* name, bool main, bool scrolls);
// The tab clips its pages below the band at its top, where the rows of a scrolled page pass
// under the menu's ball-shop door.
void ClipPages(Engine::GameObject& root);
// The tab lays itself out right to left while the language reads that way.
void FollowReadingDirection(Engine::GameObject& root);

// One page of a tab's template: its object name, the tab's field for it and its builder.
template <class Tab>
struct PageLayout {
    const char* name;
    Engine::Handle<Engine::RectTransform> Tab::*page;
    void (*build)(Tab& tab, Engine::RectTransform& page);
    bool scrolls = true;  // false: the page has a scroll view of its own
};
// Makes the tab's pages in order under root (the first is the main page), then lets the whole
// tab follow the reading direction.
template <class Tab>
void BuildPages(Engine::GameObject& root, Tab& tab, std::span<const PageLayout<Tab>> pages) {
    for (size_t i = 0; i < pages.size(); ++i) {
        Engine::RectTransform& page = Page(root.transform(), pages[i].name, i == 0, pages[i].scrolls);
        tab.*pages[i].page = &page;
        pages[i].build(tab, page);
    }
    ClipPages(root);
    FollowReadingDirection(root);
}
// Stacks the page's rows from the top, so a hidden row leaves no gap.
void StackRows(Engine::RectTransform& page);
// The title bar of a sub-page: its caption (a text row) and a Back button on the leading side.
Engine::Button& SubPageTitle(Engine::RectTransform& page, int captionRow);
// A row whose centre is y below the top of its parent. captionRow or valueRow < 0: that text is
// set by code.
Row MenuRow(Engine::Transform& parent, const char* name, float y, const char* glyph, int captionRow, int valueRow,
            Engine::Color tint);

}  // namespace Tonvale::MenuRows
