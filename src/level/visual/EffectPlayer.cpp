/*
 * Lets other objects drive a particle system by message, without holding a reference to it; the
 * handlers look the system up on each message and do nothing when it is gone.
 */
#include "level/visual/EffectPlayer.h"

#include <any>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Tonvale {

void EffectPlayer::Awake() { Prepare(); }

void EffectPlayer::Prepare() {
    // Prepare may run from a builder and again from Awake; the guard keeps the listeners from
    // being registered twice.
    if (prepared_) return;
    prepared_ = true;
    if (auto* particles = gameObject().GetComponent<Engine::ParticleSystem>()) particles->Reserve();
    Engine::Handle<Engine::GameObject> self(gameObject());
    // Copied here, so burst must be set before Prepare; later changes have no effect on "Play".
    const int count = burst;
    ListenMessage("Play", [self, count](const std::any&) {
        Engine::GameObject* o = self.Get();
        auto* p = o ? o->GetComponent<Engine::ParticleSystem>() : nullptr;
        if (!p) return;
        if (count > 0) {
            p->Emit(count);
        } else {
            p->Stop(true);
            p->Play();
        }
    });
    ListenMessage("SetStartAlpha", [self](const std::any& value) {
        Engine::GameObject* o = self.Get();
        auto* p = o ? o->GetComponent<Engine::ParticleSystem>() : nullptr;
        // The pointer form of any_cast gives null for another type, so a double is ignored rather
        // than thrown on.
        const float* a = std::any_cast<float>(&value);
        if (!p || !a) return;
        p->startColor = p->startColor.WithAlpha(*a);
        p->startColorAlt = p->startColorAlt.WithAlpha(*a);
    });
    ListenMessage("GetStartAlpha", [self](const std::any& value) {
        Engine::GameObject* o = self.Get();
        auto* p = o ? o->GetComponent<Engine::ParticleSystem>() : nullptr;
        float* const* out = std::any_cast<float*>(&value);
        if (p && out && *out) **out = p->startColor.a;
    });
}

}  // namespace Tonvale
