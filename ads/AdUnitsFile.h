#pragma once
// The ad unit identifiers are configuration: assets/ads.json names, for each
// provider and unit type, the unit identifier on each platform and the one
// used in test mode, and whether test mode is on.
//
//   {"testMode": true,
//    "providers": [{"provider": "AdMob",
//                   "units": [{"type": "Banner", "testingUnitId": "...",
//                              "unitIds": [{"platform": "Android", "id": "..."}]}]}]}

#include <cstddef>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/result.h"

namespace AdUnitsFile {

// The app text resource that holds the table, assets/ads.json.
constexpr const char* kResourceName = "ads";
// The game's own file is well under a kilobyte; a larger one is broken.
constexpr std::size_t kMaxBytes = std::size_t(64) << 10;

struct Table {
    bool testMode = false;
    std::vector<AdManager::AdProviderData> providers;
};

// Reads the table from JSON text; the message names what is wrong and where.
Result<Table> Parse(const std::string& text);
// Reads assets/ads.json.
Result<Table> Load();
// Gives the manager the table, or, when the file is missing or broken, logs
// why and leaves the manager's ads off. True when the table was applied.
bool ApplyTo(AdManager& manager);

}  // namespace AdUnitsFile
