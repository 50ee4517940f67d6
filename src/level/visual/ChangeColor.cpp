/*
 * Shifts a set of sprites, images and particle systems to the hue of one given colour. The colour
 * arrives by a GameData::colorChanged broadcast, which starts a cross-over, or is read from the
 * ground on Start and pool spawn, which applies it at once. Recolour stores start and end colours
 * in from_ and to_, and Update then moves fadeTime_ on and lets Apply write the blend. Those two
 * arrays hold the renderers first and the images after them, so each loop over them must keep that
 * order.
 */
#include "level/visual/ChangeColor.h"

#include <algorithm>
#include <cmath>

#include "level/visual/Ground.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "player/GameData.h"

namespace Tonvale {

using Engine::Color;

namespace {
// The remembered ground, else a quiet search (a scene without a ground is no error here).
Ground* CurrentGround() { return Ground::Exists() ? Ground::Instance() : nullptr; }
}  // namespace

// Picks the hue sector by the largest channel. For (0.2, 0.4, 0.8) delta is 0.6, blue gives (0.2 -
// 0.4) / 0.6 + 4 = 3.667, so h is 0.611, s 0.75 and v 0.8. Greys return hue 0 and saturation 0.
Engine::Vector3 ChangeColor::RgbToHsv(Color c) {
    const float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    float h = 0;
    if (delta > 0) {
        if (maxC == c.r)
            h = std::fmod((c.g - c.b) / delta, 6.0f);
        else if (maxC == c.g)
            h = (c.b - c.r) / delta + 2;
        else
            h = (c.r - c.g) / delta + 4;
        h /= 6;
        // Red as the largest channel with more blue than green gives a negative hue: (1, 0, 0.5)
        // yields -0.083, wrapped to 0.917.
        if (h < 0) h += 1;
    }
    const float s = maxC > 0 ? delta / maxC : 0;
    return {h, s, maxC};
}

Color ChangeColor::HsvToRgb(float h, float s, float v, float a) {
    // Wraps a hue outside 0..1, so 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    const float i = std::floor(h * 6), f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

Color ChangeColor::Recoloured(Color element, Color given) {
    const Engine::Vector3 mine = RgbToHsv(element);
    const Engine::Vector3 theirs = RgbToHsv(given);
    return HsvToRgb(theirs.x, mine.y, mine.z, element.a);
}

void ChangeColor::SetFlags() {
    hasRenderers = !Renderer.empty();
    hasParticles = !particles.empty();
    hasImages = !Image.empty();
}

// Subscribing here rather than at Start: a pooled copy is created with the scene but first starts
// in play, and a steady frame of play allocates nothing.
void ChangeColor::Awake() {
    SetFlags();
    from_.assign(Renderer.size() + Image.size(), Color{});
    to_.assign(Renderer.size() + Image.size(), Color{});
    Engine::Handle<ChangeColor> self(this);
    colorToken_ = GameData::colorChanged.Subscribe([self](Color c) {
        if (ChangeColor* me = self.Get()) me->Recolour(c, false);
    });
}

void ChangeColor::Start() {
    SetFlags();
    if (from_.size() != Renderer.size() + Image.size()) {  // arrays set after creation
        from_.assign(Renderer.size() + Image.size(), Color{});
        to_.assign(Renderer.size() + Image.size(), Color{});
    }
    if (Ground* ground = CurrentGround()) Recolour(ground->PhaseColour(), true);
}

void ChangeColor::OnDestroy() {
    if (colorToken_) GameData::colorChanged.Unsubscribe(colorToken_);
    colorToken_ = 0;
}

void ChangeColor::OnPoolSpawn() {
    SetFlags();
    // Ends a cross-over left from the copy's earlier use, even when there is no ground to recolour
    // from.
    fadeTime_ = -1;
    if (Ground* ground = CurrentGround()) Recolour(ground->PhaseColour(), true);
}

void ChangeColor::Recolour(Color given, bool atOnce) {
    for (auto& h : particles)
        if (Engine::ParticleSystem* p = h.Get()) p->startColor = Recoloured(p->startColor, given);
    // The fadeSeconds test also keeps Update from dividing by zero, and the size test keeps the
    // indexing of from_ and to_ in range.
    if (atOnce || fadeSeconds <= 0 || from_.size() != Renderer.size() + Image.size()) {
        for (auto& h : Renderer)
            if (auto* r = h.Get()) r->color = Recoloured(r->color, given);
        for (auto& h : Image)
            if (auto* i = h.Get()) i->SetColor(Recoloured(i->color(), given));
        fadeTime_ = -1;
        return;
    }
    size_t k = 0;
    for (auto& h : Renderer) {
        // An expired handle still fills its slot, so that k matches the same element in Apply.
        const Color c = h ? h->color : Color{};
        // Starting from the colour shown now lets a broadcast during a cross-over carry on without
        // a jump.
        from_[k] = c;
        to_[k++] = Recoloured(c, given);
    }
    for (auto& h : Image) {
        const Color c = h ? h->color() : Color{};
        from_[k] = c;
        to_[k++] = Recoloured(c, given);
    }
    fadeTime_ = 0;
}

void ChangeColor::Apply(float t) {
    size_t k = 0;
    for (auto& h : Renderer) {
        if (auto* r = h.Get()) r->color = Color::Lerp(from_[k], to_[k], t);
        ++k;
    }
    for (auto& h : Image) {
        if (auto* i = h.Get()) i->SetColor(Color::Lerp(from_[k], to_[k], t));
        ++k;
    }
}

void ChangeColor::Update() {
    if (fadeTime_ < 0) return;
    fadeTime_ += Engine::Time::deltaTime();
    const float t = std::min(1.0f, fadeTime_ / fadeSeconds);
    Apply(t);
    if (t >= 1) fadeTime_ = -1;
}

void ChangeColor::OnBecameInvisible() { gameObject().SetActive(false); }

}  // namespace Tonvale
