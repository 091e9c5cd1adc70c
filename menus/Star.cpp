/*
 * Tints the star's picture; without a picture both calls do nothing.
 */
#include "menus/Star.h"

void Star::EnableStar() {
    if (_StarImage) _StarImage->color = _EnabledColor;
}

void Star::DisableStar() {
    if (_StarImage) _StarImage->color = _DisabledColor;
}
