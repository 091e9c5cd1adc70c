#pragma once
// The game scene's buy popup: a card over a dimmed screen with the locked
// tool's shop entry (picture and price), the player's balance, Buy, coins
// for a video and a close control.

#include "platform/scene.h"

class BuyToolPanel;

namespace BuyToolPopup {
// Builds the popup, hidden, as the last child of `canvas` (over the rest of it).
BuyToolPanel* Build(Transform* canvas);
}  // namespace BuyToolPopup
