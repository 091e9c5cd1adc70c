#pragma once
// The controls the main menu's two screens share: the balance pill and the
// big rounded buttons with a mark and a caption.

#include <string>

#include "platform/ui.h"
#include "scenes/MenuLayout.h"

namespace MenuWidgets {

inline constexpr Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
inline constexpr Color kCream{0.99f, 0.95f, 0.86f, 1.0f};
inline constexpr Color kPlayGreen{0.30f, 0.74f, 0.29f, 1.0f};
inline constexpr Color kShopOrange{0.96f, 0.55f, 0.16f, 1.0f};
inline constexpr Color kShelfBrown{0.62f, 0.40f, 0.22f, 1.0f};
inline constexpr Color kVideoPurple{0.55f, 0.36f, 0.86f, 1.0f};

// A coin and the balance on a dark pill at the top right; the label follows
// the balance (it carries a CoinText). Returns the label.
Text* AddCoinPill(Transform* screen);

// A rounded button tinted `face` with a white mark (a picture of
// sprites/menu or sprites/panel) on its left and a bold caption.
Button* AddBigButton(Transform* parent, const std::string& name, const std::string& caption,
                     const std::string& markPicture, Color face, Vector2 size);

// A full-screen layer of the canvas, kept above the bottom banner.
GameObject* AddScreen(Transform* canvas, MenuLayout* layout, const std::string& name);

}  // namespace MenuWidgets
