#pragma once
// Sprites drawn in code for the neon look: rounded panels (9-slice), outlines, soft glows, discs,
// rings and gradients. White shapes with alpha, tinted by the Image colour; made once per shape
// and size, then shared.
#include "platform/core/Math.h"
#include "platform/ui/UiSprite.h"

namespace Engine {

class UiShapes {
public:
    static UiSprite RoundedRect(int radius);                // filled, borders = radius
    static UiSprite RoundedOutline(int radius, int width);  // a stroke along the edge
    static UiSprite Glow(int radius, int spread);           // a soft halo around a rounded rect
    static UiSprite Disc(int diameter);
    static UiSprite Ring(int diameter, int width);
    static UiSprite VerticalGradient(Color bottom, Color top);  // stretch over any rectangle

    static void Clear();  // drops the shared textures (tests)
};

}  // namespace Engine
