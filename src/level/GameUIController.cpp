/*
 * Cross-fades sprites over two stacked images: Next() tweens the back image in, and its completion
 * calls Show(), which swaps the sprite to the front and hides the back again.
 */
#include "level/GameUIController.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Tonvale {

using Engine::Color;
using Engine::Image;
using Engine::Tween;

void GameUIController::Start() { Show(0); }

void GameUIController::Show(int spriteIndex) {
    if (sprites.empty()) return;
    index = spriteIndex % static_cast<int>(sprites.size());
    if (Image* front = frontImage.Get()) {
        front->sprite = sprites[static_cast<size_t>(index)];
        front->SetColor(Color::White());
    }
    if (Image* back = backImage.Get()) back->SetColor(Color::White().WithAlpha(0));
}

void GameUIController::Next() {
    if (sprites.empty()) return;
    // The index advances only in Show(), so a call during a fade picks the same sprite again; with
    // three sprites, 2 wraps to 0.
    const int next = (index + 1) % static_cast<int>(sprites.size());
    Image* front = frontImage.Get();
    Image* back = backImage.Get();
    if (!front || !back) {
        Show(next);
        return;
    }
    Tween::Kill(*front);
    Tween::Kill(*back);
    back->sprite = sprites[static_cast<size_t>(next)];
    Tween::Fade(*front, 0, fadeSeconds);
    // The fade may outlast this component, so the callback goes through a handle.
    Engine::Handle<GameUIController> self(this);
    Tween::Fade(*back, 1, fadeSeconds).OnComplete([self, next] {
        if (GameUIController* g = self.Get()) g->Show(next);
    });
}

}  // namespace Tonvale
