#pragma once
// The saved record of one level in SaveData.json, members in this order.

struct SaveData {
    int LevelNumber = 0;
    int Stars = 0;
    bool Locked = false;
};
