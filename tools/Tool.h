#pragma once
// A lathe tool the player drags with one finger. It follows the finger, by
// its hardness factor while it touches the wood, ignores presses that begin
// on a UI control, hands its head to the carving simulation at start and
// shows its particle effect while it works. Each kind of tool says what one
// step of work is.
//
// The head is described by two child marks: `_ChiselStart` at its lower-left
// corner and `_ChiselEnd` at its upper-right corner (the top edge). The
// tool's own origin sits at the horizontal centre of the head.

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"

class Tool : public Component {
public:
    // ---- scene data ----
    // Factor of the finger's travel the tool follows while in the wood; 0
    // switches the factor off (always one to one).
    float _MoveHardness = 0.0f;
    Ref<ParticleSystem> _Vfx;
    Ref<Transform> _ChiselStart;
    Ref<Transform> _ChiselEnd;
    Ref<SpriteRenderer> _SpriteRenderer;

    // One step of work at the tool's current position.
    virtual void ExecuteTool() = 0;

    // Puts the tool at `position`; a finger still on the screen carries on
    // dragging it from there instead of pulling it back.
    void PlaceAt(Vector3 position);
    // The tool is out of the wood, whatever the last step reported: the
    // contact ends and the effect stops at once, so no pulse or chip follows.
    void LeaveWood();

    // State shown to tests and the dump.
    bool moveHardnessEnabled() const { return _moveHardnessEnabled; }
    bool blockInput() const { return _blockInput; }

protected:
    // The tool has been placed; the carving controller of the scene is bound.
    void Start() override;
    void Update() override;

    // Called every frame the wood reports contact; empty for most tools.
    virtual void VfxUpdate() {}
    // The first act of every frame step: reads the contact flag the previous
    // frame's step of work left.
    virtual void CheckContact();

    Routine VFXPlay();

    Ref<Camera> _mainCamera;
    bool _moveHardnessEnabled = false;
    bool _valuesAssigned = false;
    Vector3 startPos{};
    Vector3 objStartPos{};
    bool moveHardEnabledFrame = false;
    bool _blockInput = false;

private:
    void TakeAnchor();
    Vector3 PointerWorld() const;
    void PlayVfx();
    void StopVfx();
    bool VfxPlaying() const;
};
