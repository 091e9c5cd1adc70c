/*
 * Boxes never overlap until Clear(), because each placement advances its shelf's used width or the
 * top edge.
 */
#include "engine/sdl/AtlasShelves.h"

std::optional<AtlasBox> AtlasShelves::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    // A box 10 high fits shelves 10 to 20 high and skips one of 21.
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && 2 * height >= shelf.height && shelf.used + width <= size_) {
            AtlasBox box{shelf.used, shelf.y, width, height};
            shelf.used += width;
            return box;
        }
    // This can fail while a much taller shelf still has free width.
    if (top_ + height > size_) return std::nullopt;
    shelves_.push_back({top_, height, width});
    top_ += height;
    return AtlasBox{0, shelves_.back().y, width, height};
}

void AtlasShelves::Clear() {
    shelves_.clear();
    top_ = 0;
}
