/*
 * Turns a path or a shown text into one element of a collected UI list, or into a sentence saying
 * why none fits. The two lookups meant for tapping gather every match first and hand them to
 * Choose, which tests them from the top of the draw order down with a raycast at each centre. When
 * nothing matches, elements are ranked by edit distance for the message. The pointers returned
 * point into the caller's vector, so they hold only while it lives unchanged.
 */
#include "app/UiTargets.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace Beatbound {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Levenshtein distance in a single row: while row i is being filled, the entries not yet reached
// still hold row i-1. "cat" to "cut" gives 1, and an empty a gives b.size(). It counts bytes, so
// one changed UTF-8 letter can cost more than 1.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Save the old value before the overwrite: the next column needs it as its diagonal.
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The last `segments` names of a path.
std::string_view Tail(std::string_view path, size_t segments) {
    size_t at = path.size();
    // Each step moves one slash to the left: two segments of "A/B/C" stop at index 3, then 1,
    // leaving "B/C". Running out of slashes yields the whole path.
    for (size_t n = 0; n < segments && at != std::string_view::npos && at > 0; ++n) at = path.rfind('/', at - 1);
    return at == std::string_view::npos || at == 0 ? path : path.substr(at + 1);
}

std::string State(const UiElement& e) {
    return std::string(e.visible ? "visible" : "hidden") + ", " +
           (e.interactable ? "interactable" : "not interactable");
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The object a finger at the element's centre would reach: the nearest one above the hit that takes
// it; `hit` is what the finger lands on.
const Engine::GameObject* Reached(const UiElement& e, Engine::GameObject*& hit) {
    hit = Engine::UiSystem::Raycast(e.centre);
    for (Engine::GameObject* o = hit; o;) {
        if (TakesPointer(*o)) return o;
        Engine::Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// An object that is not in the list is given by its bare name.
std::string PathOf(const std::vector<UiElement>& ui, const Engine::GameObject* object) {
    for (const UiElement& e : ui)
        if (e.object.Get() == object) return e.path;
    return object ? object->name : "nothing";
}

// The topmost of the candidates a finger can take; the reason when none.
const UiElement* Choose(const std::vector<UiElement>& ui, const std::vector<const UiElement*>& matches,
                        std::string_view what, std::string& why) {
    std::string covered;
    // Matches were gathered in draw order, so walking backwards tries the topmost first.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const UiElement& e = **it;
        if (!e.visible || !e.interactable) continue;
        Engine::GameObject* hit = nullptr;
        // A match counts only when the finger resolves to that very element; if another control
        // takes it, the next match below is tried.
        if (Reached(e, hit) == e.object.Get()) return &e;
        // Only the topmost covered match is reported.
        if (covered.empty()) covered = e.path + " is covered at its centre by " + PathOf(ui, hit);
    }
    if (!covered.empty()) {
        why = covered;
        return nullptr;
    }
    why = std::string(what) + " matches only elements that cannot be tapped now: ";
    for (size_t i = 0; i < matches.size() && i < 5; ++i)
        why += (i ? "; " : "") + matches[i]->path + " (" + State(*matches[i]) + ")";
    return nullptr;
}

}  // namespace

std::string ClosePaths(const std::vector<UiElement>& ui, std::string_view path, size_t count) {
    // Compare like with like: a wanted "Panel/Close" has one slash, so only the last two names of
    // each element's path are measured against it.
    const size_t segments = static_cast<size_t>(std::count(path.begin(), path.end(), '/')) + 1;
    const std::string wanted = Lower(path);
    std::vector<std::pair<size_t, const UiElement*>> ranked;
    ranked.reserve(ui.size());
    for (const UiElement& e : ui) ranked.push_back({EditDistance(Lower(Tail(e.path, segments)), wanted), &e});
    // A stable sort keeps draw order among equal distances, so the message is repeatable.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < count; ++i)
        out += (i ? "; " : "") + ranked[i].second->path + " (" + State(*ranked[i].second) + ")";
    return out.empty() ? "no UI elements at all" : out;
}

const UiElement* FindByPath(const std::vector<UiElement>& ui, std::string_view path, std::string& why) {
    std::vector<const UiElement*> matches;
    for (const UiElement& e : ui)
        if (PathMatches(e.path, path)) matches.push_back(&e);
    if (matches.empty()) {
        why = "no UI element has the path " + Quoted(path) + "; closest: " + ClosePaths(ui, path);
        return nullptr;
    }
    return Choose(ui, matches, "the path " + Quoted(path), why);
}

const UiElement* FindByText(const std::vector<UiElement>& ui, std::string_view text, std::string& why) {
    std::vector<const UiElement*> matches;
    std::vector<const UiElement*> plainLabels;
    for (const UiElement& e : ui) {
        // Exact and case-sensitive, unlike the lower-cased ranking further down. An element
        // matched here is not also counted as a plain label.
        if (std::find(e.labels.begin(), e.labels.end(), text) != e.labels.end())
            matches.push_back(&e);
        else if (e.kind == "text" && e.text == text)
            plainLabels.push_back(&e);
    }
    if (!matches.empty()) return Choose(ui, matches, "the text " + Quoted(text), why);
    if (!plainLabels.empty()) {
        why = "the text " + Quoted(text) + " is shown only by labels that take no tap: ";
        for (size_t i = 0; i < plainLabels.size() && i < 5; ++i)
            why += (i ? "; " : "") + plainLabels[i]->path + " (" + State(*plainLabels[i]) + ")";
        return nullptr;
    }
    // The shown texts nearest to the one asked for.
    const std::string wanted = Lower(text);
    std::vector<std::pair<size_t, const UiElement*>> ranked;
    for (const UiElement& e : ui)
        if (e.hasText && !e.text.empty()) ranked.push_back({EditDistance(Lower(e.text), wanted), &e});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    why = "no element shows the text " + Quoted(text) + "; closest:";
    for (size_t i = 0; i < ranked.size() && i < 5; ++i)
        why += (i ? "; " : " ") + Quoted(ranked[i].second->text) + " on " + ranked[i].second->path + " (" +
               State(*ranked[i].second) + ")";
    if (ranked.empty()) why += " no texts are shown";
    return nullptr;
}

const UiElement* FindVisible(const std::vector<UiElement>& ui, std::string_view path) {
    // Returns the first match in draw order without a raycast, so an element covered by another
    // still counts.
    for (const UiElement& e : ui)
        if (e.visible && PathMatches(e.path, path)) return &e;
    return nullptr;
}

}  // namespace Beatbound
