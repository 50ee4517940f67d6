#pragma once
// The page slide both menu tabs share: a sub-page comes in from the reading side (the right, or
// the left in a right-to-left language) while the main page leaves the other way, and back.
#include <functional>
#include <span>

#include "platform/core/Handle.h"

namespace Engine {
class Behaviour;
class RectTransform;
}  // namespace Engine

namespace Tonvale {

class TabPages {
public:
    static constexpr float kPageWidth = 1080;  // canvas units a page travels

    // pages[0] is the main page; shownPage the one on screen now. Sub-pages other than the target
    // are left as they are. Missing pages are skipped.
    static void Show(std::span<const Engine::Handle<Engine::RectTransform>> pages, int shownPage, int page,
                     float duration);
    // A tab on a sub-page answers Back with its way back (onSubPage), on its main page not at all.
    static void AnswerBack(Engine::Behaviour& tab, bool onSubPage, std::function<void()> back);
    // +1 when sub-pages come in from the right, -1 in a right-to-left language.
    static float SubPageSide();
};

}  // namespace Tonvale
