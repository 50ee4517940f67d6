/*
 * Picks a theme for the song, shows one background picture per phase and cross-fades between them.
 * Awake settles the theme, and Start builds the pictures and scenery from it, then listens for
 * phase requests. NextPhase only sets up a fade and broadcasts the new colour; Update carries the
 * fade out through ShowImage. fadingIn_ marks a running fade and is -1 at rest.
 */
#include "level/visual/Ground.h"

#include <algorithm>
#include <map>
#include <string>

#include "level/GenMap.h"
#include "level/visual/ChangeColor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/GroundData.h"
#include "player/SongUserState.h"

namespace Tonvale {

using Engine::Color;

std::shared_ptr<Engine::Sprite> Ground::LoadSprite(const std::string& packagedPath, Engine::Vector2 pivot) {
    // Pictures are shared by every level of the process; a replay reads nothing again.
    static std::map<std::string, std::shared_ptr<Engine::Texture>> textures;
    if (packagedPath.empty()) return nullptr;
    auto it = textures.find(packagedPath);
    // A failed load is stored as well, as a null texture, so a missing picture is not read from
    // storage again. Sprites are made anew per call and share the texture.
    if (it == textures.end()) it = textures.emplace(packagedPath, Engine::Texture::LoadPng(packagedPath)).first;
    if (!it->second) return nullptr;
    // Sized so that the picture's height is one world unit; the scene scales it.
    auto sprite = Engine::Sprite::Create(it->second, {}, pivot, static_cast<float>(it->second->height()));
    sprite->name = packagedPath;
    return sprite;
}

void Ground::Awake() {
    int id = songId;
    if (id < 0)
        if (GameData* data = Engine::World::FindObjectOfType<GameData>())
            if (const auto& song = data->GetSelectedSong()) id = song->info.Id;
    int count = GameResources::GroundThemes;
    if (GameResources* resources = Engine::World::FindObjectOfType<GameResources>())
        if (resources->groundThemeCount > 0) count = resources->groundThemeCount;
    // With 5 themes, song 7 gets theme 2. Without a song the id stays negative and theme 0 is
    // used.
    themeIndex = id >= 0 ? id % count : 0;
    theme = Engine::Resources::Load<GroundData>(GroundData::TemplatePath(themeIndex));
    if (!theme) Engine::Debug::LogWarning("Ground theme not found: " + GroundData::TemplatePath(themeIndex));
}

void Ground::Start() {
    const size_t phases = theme ? theme->phases.size() : 0;
    scenery_.assign(phases, {});
    // Pictures that cannot be loaded are left out, so a phase's list may be shorter than the
    // theme's, or empty. The pivot at the bottom centre makes the scenery stand on its position.
    for (size_t i = 0; i < phases; ++i)
        for (const std::string& path : theme->phases[i].scenery)
            if (auto s = LoadSprite(path, {0.5f, 0.0f})) scenery_[i].push_back(std::move(s));

    // One picture per phase, cloned from the first under the parent when missing.
    Engine::SpriteRenderer* first = backgrounds.empty() ? nullptr : backgrounds[0].Get();
    // Without a first picture there is nothing to clone and the loop is skipped. Growing the
    // vector moves handles only, so first stays valid.
    while (first && backgrounds.size() < phases) {
        Engine::Transform* parent = backgroundParent ? &backgroundParent->transform() : first->transform().parent();
        Engine::GameObject& copy = Engine::GameObject::Create("Background " + std::to_string(backgrounds.size()),
                                                              parent);
        copy.transform().SetLocalPosition(first->transform().localPosition());
        copy.transform().SetLocalRotation(first->transform().localRotation());
        copy.transform().SetLocalScale(first->transform().localScale());
        auto& r = copy.AddComponent<Engine::SpriteRenderer>();
        r.sharedMaterial = first->sharedMaterial;
        r.solidMaterial = first->solidMaterial;
        r.sortingOrder = first->sortingOrder;
        r.color = first->color;
        backgrounds.emplace_back(&r);
    }
    tints_.assign(backgrounds.size(), Color::White());
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        Engine::SpriteRenderer* r = backgrounds[i].Get();
        if (!r) continue;
        // Must be read before ShowImage below, which overwrites the renderer's colour and alpha.
        tints_[i] = r->color;
        if (i < phases) r->sprite = LoadSprite(theme->phases[i].sprite, {0.5f, 0.5f});
        ShowImage(i, i == 0 ? 1.0f : 0.0f);
    }
    for (size_t i = 0; i < decorations.size(); ++i)
        if (Engine::GameObject* d = decorations[i].Get()) d->SetActive(static_cast<int>(i) == themeIndex);

    Engine::Handle<Ground> self(this);
    phaseToken_ = GenMap::groundPhaseRequested.Subscribe([self](float duration) {
        if (Ground* g = self.Get()) g->NextPhase(duration);
    });
    // Comes last, when the theme and pictures are ready. Objects already listening get the colour
    // here, and a ChangeColor starting later asks PhaseColour itself.
    Broadcast();
}

void Ground::OnDestroy() {
    if (phaseToken_) GenMap::groundPhaseRequested.Unsubscribe(phaseToken_);
    phaseToken_ = 0;
}

void Ground::ShowImage(size_t index, float alpha, bool under) {
    if (index >= backgrounds.size()) return;
    Engine::SpriteRenderer* r = backgrounds[index].Get();
    if (!r) return;
    // The incoming picture stays active even at alpha 0, which is why NextPhase sets fadingIn_
    // before it calls this.
    r->gameObject().SetActive(alpha > 0 || static_cast<int>(index) == fadingIn_);
    const Color tint = index < tints_.size() ? tints_[index] : r->color;
    // At alpha 0.25 a tint channel of 0.8 is drawn as 0.2, while the tint keeps its own alpha.
    if (under && r->solidMaterial)
        r->color = Color(tint.r * alpha, tint.g * alpha, tint.b * alpha, tint.a);
    else
        r->color = tint.WithAlpha(alpha);
}

int Ground::PhaseCount() const { return theme ? static_cast<int>(theme->phases.size()) : 0; }

Color Ground::PhaseColour() const {
    if (!theme || theme->phases.empty()) return Color::White();
    return theme->phases[static_cast<size_t>(phaseIndex) % theme->phases.size()].color;
}

const Ground::SpriteList& Ground::PhaseScenery() const {
    if (scenery_.empty()) return empty_;
    return scenery_[static_cast<size_t>(phaseIndex) % scenery_.size()];
}

void Ground::NextPhase(float duration) {
    // A fade still running ends where it was heading.
    if (fadingOut_ >= 0) ShowImage(static_cast<size_t>(fadingOut_), 0.0f);
    // Without a theme the count would be 0 and the modulo below undefined. With 3 phases, phase 2
    // is followed by phase 0.
    const int count = std::max(1, PhaseCount());
    const int old = phaseIndex;
    phaseIndex = (phaseIndex + 1) % count;
    fadingOut_ = old;
    fadingIn_ = phaseIndex;
    fadeTime_ = 0;
    // Keeps the division in Update defined when the duration is zero or negative.
    fadeDuration_ = std::max(duration, 1e-4f);
    ShowImage(static_cast<size_t>(fadingIn_), 0.0f);
    // With a single phase the line above has just hidden the only picture, so it is put back to
    // full as the start of its dip.
    if (fadingOut_ == fadingIn_) ShowImage(static_cast<size_t>(fadingOut_), 1.0f);
    Broadcast();
}

void Ground::Update() {
    if (fadingIn_ < 0) return;
    fadeTime_ += Engine::Time::deltaTime();
    const float t = std::min(1.0f, fadeTime_ / fadeDuration_);
    if (fadingOut_ == fadingIn_) {
        // One phase: the only picture fades out and in again.
        ShowImage(static_cast<size_t>(fadingIn_), std::abs(1.0f - 2.0f * t));
    } else {
        ShowImage(static_cast<size_t>(fadingOut_), 1.0f - t, true);
        ShowImage(static_cast<size_t>(fadingIn_), t);
    }
    if (t >= 1) {
        const int in = fadingIn_;
        fadingIn_ = fadingOut_ = -1;
        // Hides every other picture and gives it its plain tint again, since the outgoing one may
        // have been left darkened by the solid drawing.
        for (size_t i = 0; i < backgrounds.size(); ++i)
            if (static_cast<int>(i) != in) ShowImage(i, 0.0f);
        ShowImage(static_cast<size_t>(in), 1.0f);
    }
}

void Ground::Broadcast() {
    const Color c = PhaseColour();
    const Engine::Vector3 hsv = ChangeColor::RgbToHsv(c);
    // The fog takes the phase's hue with slightly less saturation, 0.5 becoming 0.45, and its
    // brightness from fogValue alone.
    Engine::RenderSettings::fogColor = ChangeColor::HsvToRgb(hsv.x, std::min(1.0f, hsv.y * 0.9f), fogValue);
    GameData::colorChanged.Raise(c);
}

}  // namespace Tonvale
