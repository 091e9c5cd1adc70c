#pragma once
// The wood species of the game, loaded from assets/woods.json. The first
// species is the starting wood: free, owned by every player, and the one a
// log is turned from until the player chooses another.

#include <memory>
#include <string>
#include <vector>

#include "data/WoodSpecies.h"
#include "platform/result.h"

class WoodDataHolder {
public:
    std::vector<std::shared_ptr<WoodSpecies>> Woods;

    // The species with this ID, or null.
    std::shared_ptr<WoodSpecies> Find(const std::string& id) const;
    // The starting wood (the first species); never null once built.
    std::shared_ptr<WoodSpecies> Starting() const;
    // The species the next log is turned from: the chosen one, when it is
    // in the list and owned, else the starting wood.
    std::shared_ptr<WoodSpecies> Chosen() const;
    // Whether the player owns the species: the starting wood, a free one, or one bought.
    bool Owns(const WoodSpecies& wood) const;
    // Saves `id` as the chosen wood when that species is owned; false otherwise.
    bool Choose(const std::string& id) const;

    // Builds the list from a woods file: an object with a "Woods" array of
    // species. A bad species (a wrong or missing member, an ID used before,
    // a hardness outside 0.25 to 4, a negative price) is skipped with an error
    // naming it; a file left with no species fails. `source` names the file.
    static Result<std::shared_ptr<WoodDataHolder>> FromJson(const std::string& text, const std::string& source);
    static Result<std::shared_ptr<WoodDataHolder>> Load(const std::string& path);
    // The game's own species, for a woods file that is missing or broken.
    static std::shared_ptr<WoodDataHolder> Defaults();

    // The prefix of a species' bought flag in the preference store.
    static constexpr const char* kBoughtPrefix = "Wood";
};
