#pragma once
// The "MainMenu" scene: the front screen (logo, balance, Play, settings,
// shop) and the shop screen that takes its place, over a workshop backdrop.
//
// Tap paths: Canvas/SafeArea/MainScreen/PlayButton, Canvas/SafeArea/MainScreen/SettingsButton,
// Canvas/SafeArea/MainScreen/ShopButton, Canvas/SafeArea/ShopScreen/BackButton,
// Canvas/SafeArea/ShopScreen/VideoButton and Canvas/SafeArea/ShopScreen/Items/<tool ID>.

void BuildMainMenuScene();
