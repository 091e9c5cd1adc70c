#pragma once
// The "MainMenu" scene: the front screen (logo, balance, Play, settings,
// shop) and the shop screen that takes its place, over a workshop backdrop.
//
// Tap paths: Canvas/MainScreen/PlayButton, Canvas/MainScreen/SettingsButton,
// Canvas/MainScreen/ShopButton, Canvas/ShopScreen/BackButton,
// Canvas/ShopScreen/VideoButton and Canvas/ShopScreen/Items/<tool ID>.

void BuildMainMenuScene();
