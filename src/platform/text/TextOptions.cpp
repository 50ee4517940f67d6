/*
 * Compares two sets of options field by field, floats exactly, so widths 100 and 100.5 differ. A
 * new field that affects layout must join the chain, or options differing only in it compare
 * equal.
 */
#include "platform/text/TextOptions.h"

namespace Engine {

bool TextOptions::SameLayout(const TextOptions& other) const {
    return fontSize == other.fontSize && width == other.width && height == other.height &&
           horizontalAlignment == other.horizontalAlignment && verticalAlignment == other.verticalAlignment &&
           wrap == other.wrap && overflow == other.overflow && bestFit == other.bestFit && minSize == other.minSize &&
           maxSize == other.maxSize && lineSpacing == other.lineSpacing && direction == other.direction &&
           language == other.language && bold == other.bold;
}

}  // namespace Engine
