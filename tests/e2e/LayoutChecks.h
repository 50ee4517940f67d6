#pragma once
// Layout checks on a UI dump, shared by the walks at many screen shapes: controls that overlap,
// controls out of reach (off the screen, under a notch or a home bar or under the tab bar, in no
// scroll view), a list cut at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace E2e::Layout {

using nlohmann::json;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;  // reference coordinates, y down
    bool Overlaps(const Box& o, double slack) const {
        return x + slack < o.x + o.w && o.x + slack < x + w && y + slack < o.y + o.h && o.y + slack < y + h;
    }
    // Whether the box reaches into the round picture drawn in o (a disc, whose turning widens
    // its rectangle in the dump but not the circle drawn).
    bool TouchesRound(const Box& o, double slack) const {
        const double r = std::min(o.w, o.h) / 2, cx = o.x + o.w / 2, cy = o.y + o.h / 2;
        const double dx = std::clamp(cx, x, x + w) - cx, dy = std::clamp(cy, y, y + h) - cy;
        return r > slack && dx * dx + dy * dy < (r - slack) * (r - slack);
    }
    bool Inside(const Box& o, double slack) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack && y + h <= o.y + o.h + slack;
    }
};

inline Box RectOf(const json& e, const char* key) {
    const json& r = e[key];
    return {r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(), r["h"].get<double>()};
}

// The part of an element that is drawn: its rectangle, cut by the masks above it.
inline Box Shown(const json& e) { return RectOf(e, e.contains("shown") ? "shown" : "rect"); }

inline bool IsControl(const json& e) {
    const std::string kind = e["kind"];
    return e["interactable"].get<bool>() &&
           (kind == "button" || kind == "toggle" || kind == "slider" || kind == "input");
}

inline bool Within(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/';
}

inline constexpr double kSlack = 2;  // reference units: rounding of the dump, hairline edges

// Round pictures that are no control but that no control may touch: the music header's disc, whose
// ring would run into a corner button.
inline bool KeptClear(const std::string& path) { return path.ends_with("/Top_Music/Card/Disc"); }

// No two controls overlap unless one is on a popup above the other, no control touches a picture
// kept clear, and every control lies inside the screen's safe area and clear of the tab bar, or
// inside a scroll view that brings it in.
inline void CheckControls(const json& dump) {
    std::vector<const json*> controls, pictures;
    std::vector<std::string> scrollViews;
    const json* tabBar = nullptr;
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (e["kind"] == "scroll view" && (e["visible"].get<bool>() || e.value("outside", false)))
            scrollViews.push_back(path);
        if (e["visible"].get<bool>() && path.ends_with("Main Menu/Tab Bar")) tabBar = &e;
        if (IsControl(e) && (e["visible"].get<bool>() || e.value("outside", false))) controls.push_back(&e);
        if (e["visible"].get<bool>() && KeptClear(path)) pictures.push_back(&e);
    }
    // Controls stand inside the safe area (the whole screen unless a notch or a home bar is declared).
    const json& safe = dump["screen"]["safeArea"];
    const Box screen = safe.is_object() ? RectOf(dump["screen"], "safeArea") : Box{0, 0, 1080, 1920};
    for (size_t i = 0; i < controls.size(); ++i) {
        const json& a = *controls[i];
        const std::string pathA = a["path"], popupA = a.value("popup", "");
        const bool scrolls = std::any_of(scrollViews.begin(), scrollViews.end(),
                                         [&](const std::string& view) { return Within(pathA, view); });
        if (!scrolls) {
            EXPECT_TRUE(a["visible"].get<bool>() && RectOf(a, "rect").Inside(screen, kSlack))
                << pathA << " lies outside the screen's safe area, in no scroll view";
            if (tabBar && popupA.empty() && !Within(pathA, (*tabBar)["path"])) {
                EXPECT_FALSE(Shown(a).Overlaps(RectOf(*tabBar, "rect"), kSlack)) << pathA << " is under the tab bar";
            }
        }
        if (!a["visible"].get<bool>()) continue;
        for (const json* picture : pictures) {
            if (a.value("popup", "") != picture->value("popup", "")) continue;
            EXPECT_FALSE(Shown(a).TouchesRound(Shown(*picture), kSlack)) << pathA << " touches " << (*picture)["path"];
        }
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const json& b = *controls[j];
            const std::string pathB = b["path"];
            if (!b["visible"].get<bool>() || b.value("popup", "") != popupA || Within(pathA, pathB) ||
                Within(pathB, pathA))
                continue;
            EXPECT_FALSE(Shown(a).Overlaps(Shown(b), kSlack)) << pathA << " overlaps " << pathB;
        }
    }
}

// The song list scrolled to its end: its lowest row is drawn whole, clear of the tab bar.
inline void CheckListEnd(const json& dump) {
    const json* lowest = nullptr;
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (!e["visible"].get<bool>() || !path.ends_with("/Body") || path.find("/UI_Song_Item") == std::string::npos)
            continue;
        if (!lowest || RectOf(e, "rect").y > RectOf(*lowest, "rect").y) lowest = &e;
    }
    ASSERT_NE(lowest, nullptr) << "no song row shows";
    const Box row = RectOf(*lowest, "rect"), shown = Shown(*lowest);
    EXPECT_NEAR(shown.h, row.h, kSlack) << (*lowest)["path"] << ": the last row is cut";
}

}  // namespace E2e::Layout
