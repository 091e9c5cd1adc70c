#pragma once
// Paints the surface under its head with the controller's paint colour, and
// shows that colour on its paint layer and in its spray.

#include "tools/Tool.h"

class PaintTool : public Tool {
public:
    Ref<SpriteRenderer> _PaintLayer;

    void ExecuteTool() override;
    // Tints the tool; the colour painting writes is the controller's PaintColor.
    void OnChangeColor(Color color);

protected:
    void Start() override;
};
