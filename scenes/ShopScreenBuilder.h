#pragma once
// The main menu's shop screen: a back control, the title and the balance
// along the top, a row of tiles (one per tool on sale: its picture, and its
// price or the owned check) and the video that pays 1000 coins.

class GameObject;
class MenuLayout;
class Transform;

// Builds the screen hidden under `canvas`; returns its object.
GameObject* BuildShopScreen(Transform* canvas, MenuLayout* layout);
