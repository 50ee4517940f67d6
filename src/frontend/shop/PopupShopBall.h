#pragma once
// The ball shop's dialog box: the popup framework's behaviour with nothing of its own.
#include "frontend/popups/Popup.h"

namespace Tonvale {

class PopupShopBall final : public Popup {};

}  // namespace Tonvale
