/*
 * One platform comparison decides both showing and hiding the object.
 */
#include "framework/PlatformSpecificLayout.h"

void PlatformSpecificLayout::Initialize() { gameObject()->SetActive(_Platform == Application::platform()); }
