#pragma once
// One lathe tool. Shared like the level records; Locked changes only in memory.

#include <memory>
#include <string>

#include "data/TemplateReference.h"
#include "platform/texture.h"

struct ToolData {
    // The tool's identifier; also the preference key of its bought flag.
    std::string ID;
    // Icon on the tool button and the shop entry; null when none is named.
    std::shared_ptr<Sprite> ToolSprite;
    // The tool object copied when the player picks the tool.
    TemplateReference ToolTemplate;
    // True: the tool has to be bought before use. Never written to any file.
    bool Locked = false;
    // The shop offers the tool.
    bool InShop = false;
    // Price in coins.
    int CoinPrice = 0;
};
