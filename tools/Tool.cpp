#include "tools/Tool.h"

#include "carving/WoodCuttingController.h"
#include "framework/PersonalUtility.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {

bool Contact() {
    WoodCuttingController* wood = WoodCuttingController::Instance();
    return wood && wood->IsContacting();
}

}  // namespace

void Tool::Start() {
    _mainCamera = Camera::main();
    StopVfx();
    WoodCuttingController* wood = WoodCuttingController::Instance();
    if (wood) {
        // Every tool start resets the paint colour, whatever the tool.
        wood->PaintColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        if (!_valuesAssigned && !(_ChiselStart && _ChiselEnd)) {
            Debug::LogError(name() + ": the head marks _ChiselStart and _ChiselEnd are missing; the tool works nothing");
        } else if (!_valuesAssigned) {
            Vector3 start = _ChiselStart->position();
            Vector3 end = _ChiselEnd->position();
            std::shared_ptr<Sprite> sprite = _SpriteRenderer ? _SpriteRenderer->sprite : nullptr;
            wood->AssignValues(end.y - start.y, (end.x - start.x) / wood->GetLogWidth(), sprite, _ChiselEnd.Get());
            _valuesAssigned = true;
        }
    } else {
        Debug::LogWarning(name() + ": no carving controller in the scene; the tool works nothing");
    }
    StartRoutine(VFXPlay());
}

void Tool::Update() {
    // A lifted finger ends the work at once: the wood would otherwise go on
    // reporting the last step's contact, and the chisel would buzz in the hand.
    // Its effect ends with it rather than lingering over a tool nobody holds.
    if (Input::GetMouseButtonUp(0)) LeaveWood();
    CheckContact();
    if (Input::GetMouseButtonDown(0)) {
        if (PersonalUtility::IsPointerOverUIObject()) {
            _blockInput = true;
            return;
        }
        _blockInput = false;
        TakeAnchor();
    }
    if (_blockInput || !Input::GetMouseButton(0)) return;

    float factor = 1.0f;
    if (_MoveHardness != 0.0f && _moveHardnessEnabled) {
        // A harder wood holds the tool back more.
        const WoodCuttingController* wood = WoodCuttingController::Instance();
        const float hardness = wood && wood->WoodHardness > 0.0f ? wood->WoodHardness : 1.0f;
        factor = _MoveHardness / hardness;
        if (!moveHardEnabledFrame) {
            TakeAnchor();
            moveHardEnabledFrame = true;
        }
    } else if (moveHardEnabledFrame) {
        TakeAnchor();
        moveHardEnabledFrame = false;
    }
    Vector3 w = PointerWorld();
    transform()->SetPosition({objStartPos.x + factor * (w.x - startPos.x), objStartPos.y + factor * (w.y - startPos.y),
                              objStartPos.z});
    ExecuteTool();
}

void Tool::CheckContact() {
    if (Contact()) {
        _moveHardnessEnabled = true;
        VfxUpdate();
    } else {
        _moveHardnessEnabled = false;
    }
}

// Starts the effect within a frame of contact, keeps it at least half a
// second, and stops it half a second after the last contact.
Routine Tool::VFXPlay() {
    for (;;) {
        if (Contact()) {
            if (!VfxPlaying()) {
                PlayVfx();
                co_await WaitForSeconds{0.5f};
            }
            co_await NextFrame();
            continue;
        }
        float timer = 0.5f;
        while (!Contact() && timer > 0.0f) {
            timer -= Time::DeltaTime();
            co_await NextFrame();
        }
        if (timer <= 0.0f) {
            StopVfx();
        } else if (!VfxPlaying()) {
            PlayVfx();
        }
        co_await NextFrame();
    }
}

void Tool::PlaceAt(Vector3 position) {
    transform()->SetPosition(position);
    if (Input::GetMouseButton(0)) TakeAnchor();
}

void Tool::LeaveWood() {
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) wood->EndContact();
    _moveHardnessEnabled = false;
    StopVfx();
}

void Tool::TakeAnchor() {
    Vector3 w = PointerWorld();
    startPos = {w.x, w.y, 0.0f};
    objStartPos = transform()->position();
}

Vector3 Tool::PointerWorld() const {
    Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::main();
    Vector3 screen = Input::MousePosition();
    if (!camera) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void Tool::PlayVfx() {
    if (_Vfx) _Vfx->Play();
}
void Tool::StopVfx() {
    if (_Vfx) _Vfx->Stop();
}
bool Tool::VfxPlaying() const { return _Vfx && _Vfx->isPlaying(); }
