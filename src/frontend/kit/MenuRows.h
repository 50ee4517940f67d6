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

struct Row {
    Engine::RectTransform* rect = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* icon = nullptr;
    Engine::Text* caption = nullptr;
    Engine::Text* value = nullptr;  // the far-end label
};

// A page stretched over the tab, hidden unless it is the main one.
Engine::RectTransform& Page(Engine::Transform& tab, const char* name, bool main);
// The tab lays itself out right to left while the language reads that way.
void FollowReadingDirection(Engine::GameObject& root);

// One page of a tab's template: its object name, the tab's field for it and its builder.
template <class Tab>
struct PageLayout {
    const char* name;
    Engine::Handle<Engine::RectTransform> Tab::*page;
    void (*build)(Tab& tab, Engine::RectTransform& page);
};
// Makes the tab's pages in order under root (the first is the main page), then lets the whole
// tab follow the reading direction.
template <class Tab>
void BuildPages(Engine::GameObject& root, Tab& tab, std::span<const PageLayout<Tab>> pages) {
    for (size_t i = 0; i < pages.size(); ++i) {
        Engine::RectTransform& page = Page(root.transform(), pages[i].name, i == 0);
        tab.*pages[i].page = &page;
        pages[i].build(tab, page);
    }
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
