#include "frontend/kit/RightToLeftLayout.h"

#include <array>
#include <utility>

#include "frontend/kit/NeonUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tonvale {

namespace {

// Icon-font glyphs that point left or right, in pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDirectionPairs{{
    {NeonUi::kIconChevronLeft, NeonUi::kIconChevronRight},
    {NeonUi::kIconArrowLeft, NeonUi::kIconArrowRight},
    {NeonUi::kIconAngleLeft, NeonUi::kIconAngleRight},
    {NeonUi::kIconCaretLeft, NeonUi::kIconCaretRight},
}};

void MirrorOne(Engine::GameObject& object) {
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(object)) {
        const Engine::Vector2 min = rect->anchorMin(), max = rect->anchorMax();
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - rect->pivot().x, rect->pivot().y});
        const Engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({-at.x, at.y});
    }
    if (auto* text = object.GetComponent<Engine::Text>()) {
        const std::string_view opposite = RightToLeftLayout::OppositeGlyph(text->text());
        if (opposite != text->text()) text->SetText(opposite);
        // Paragraphs take the layout's direction, so Latin names line up on the reading side too.
        // (A label fixed left to right, such as "+5", stays so.)
        if (text->direction == Engine::TextDirection::Auto)
            text->direction = Engine::TextDirection::RightToLeft;
        else if (text->direction == Engine::TextDirection::RightToLeft)
            text->direction = Engine::TextDirection::Auto;
        if (text->alignment == Engine::HorizontalAlignment::Left)
            text->alignment = Engine::HorizontalAlignment::Right;
        else if (text->alignment == Engine::HorizontalAlignment::Right)
            text->alignment = Engine::HorizontalAlignment::Left;
    }
    // Rows laid out by a layout group run from the reading side.
    if (auto* row = object.GetComponent<Engine::HorizontalLayoutGroup>())
        row->reverseArrangement = !row->reverseArrangement;
    // Bars fill from the reading side.
    if (auto* image = object.GetComponent<Engine::Image>(); image && image->type == Engine::Image::Type::Filled &&
                                                            image->fillMethod == Engine::Image::FillMethod::Horizontal)
        image->fillOrigin = 1 - image->fillOrigin;
}

void MirrorTree(Engine::Transform& node, bool isRoot) {
    if (!isRoot && node.gameObject().GetComponent<RightToLeftLayout>()) return;
    MirrorOne(node.gameObject());
    for (Engine::Transform* child : node.children()) MirrorTree(*child, false);
}

}  // namespace

std::string_view RightToLeftLayout::OppositeGlyph(std::string_view glyph) {
    for (const auto& [left, right] : kDirectionPairs) {
        if (glyph == left) return right;
        if (glyph == right) return left;
    }
    return glyph;
}

void RightToLeftLayout::Mirror(Engine::Transform& root) {
    for (Engine::Transform* child : root.children()) MirrorTree(*child, false);
}

void RightToLeftLayout::Follow() {
    if (NeonUi::IsRightToLeft() == mirrored_) return;
    // The root keeps its own place unless told: its parent lays it out.
    if (mirrorsItself_)
        MirrorTree(transform(), true);
    else
        Mirror(transform());
    mirrored_ = !mirrored_;
}

}  // namespace Tonvale
