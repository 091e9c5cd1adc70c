/*
 * Gives the scene names one shared spelling; being inline, each is a single object across the
 * program.
 */
#pragma once
// The names of the game's scenes.

#include <string>

struct Constants {
    static inline const std::string Scene_MainMenu = "MainMenu";
    static inline const std::string Scene_LevelSelect = "LevelSelect";
    static inline const std::string Scene_Game = "SampleScene";
    static inline const std::string Scene_Shelf = "Shelf";
};
