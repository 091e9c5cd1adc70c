#pragma once
// The first scene's own objects: the camera, the animated logo (a turned
// walnut medallion spinning in, a maple spindle turned out across it while
// chips fly), the title fading up, and the splash manager that moves on to
// `nextSceneName` when the logo's finish clip ends.

#include <string>

void BuildSplashScene(const std::string& nextSceneName);
