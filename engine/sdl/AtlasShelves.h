#pragma once
// Where rectangles go in a square picture of pictures: rows ("shelves")
// filled from the left, each as tall as the first rectangle that opened it;
// a rectangle takes the lowest shelf that holds it without wasting more than
// half its height, or opens a new shelf above the others. Nothing is taken
// back one at a time: Clear() empties the whole square.

#include <optional>
#include <vector>

struct AtlasBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AtlasBox&) const = default;
};

class AtlasShelves {
public:
    explicit AtlasShelves(int size) : size_(size) {}
    // A free box of this size, now taken; none when the square has no room.
    std::optional<AtlasBox> Place(int width, int height);
    void Clear();
    int size() const { return size_; }

private:
    struct Shelf {
        int y, height, used;
    };
    int size_;
    int top_ = 0;  // where the next shelf opens
    std::vector<Shelf> shelves_;
};
