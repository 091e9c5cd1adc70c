#include "scenes/PersistentObjects.h"

void BuildPersistentObjects() {}
