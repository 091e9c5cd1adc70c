#pragma once
// The screen edge a banner is placed at.

enum class BannerPosition { Top = 0, Bottom = 1 };
