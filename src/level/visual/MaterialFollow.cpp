/*
 * Recolours one material whenever GameData broadcasts a colour. Start paints the ground's present
 * colour and subscribes; the callback only records the fade's two ends and zeroes fadeTime_.
 * Update then runs the fade through Apply, and OnDestroy drops the subscription.
 */
#include "level/visual/MaterialFollow.h"

#include <algorithm>

#include "level/visual/Ground.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "player/GameData.h"

namespace Tonvale {

void MaterialFollow::Apply(Engine::Color c) {
    if (!material) return;
    if (highContrast) {
        material->SetColor("_Color", kHighContrastSurface);
        material->SetColor("_Emission", kHighContrastGlow);
        return;
    }
    material->SetColor("_Color", Engine::Color(c.r * albedo, c.g * albedo, c.b * albedo, 1));
    material->SetColor("_Emission", c.WithAlpha(emission));
}

void MaterialFollow::Start() {
    if (Ground* g = Engine::World::FindObjectOfType<Ground>()) Apply(g->PhaseColour());
    // The callback captures a handle instead of this, so it can check that the component still
    // exists.
    Engine::Handle<MaterialFollow> self(this);
    token_ = GameData::colorChanged.Subscribe([self](Engine::Color c) {
        MaterialFollow* me = self.Get();
        if (!me || !me->material) return;
        me->from_ = me->material->GetColor("_Color");
        me->to_ = c;
        me->fadeTime_ = 0;
    });
}

void MaterialFollow::Update() {
    // Negative means no fade is running.
    if (fadeTime_ < 0) return;
    fadeTime_ += Engine::Time::deltaTime();
    // Without a positive fadeSeconds the fade ends in one step.
    const float t = fadeSeconds > 0 ? std::min(1.0f, fadeTime_ / fadeSeconds) : 1.0f;
    Apply(Engine::Color::Lerp(from_, to_, t));
    if (t >= 1) fadeTime_ = -1;
}

void MaterialFollow::OnDestroy() {
    if (token_) GameData::colorChanged.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace Tonvale
