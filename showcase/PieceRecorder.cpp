#include "showcase/PieceRecorder.h"

#include <algorithm>
#include <cmath>

#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "showcase/Shelf.h"

namespace {

// The preference store as it stands (changes are written through at once).
OrderedJson PreferencesNow() {
    // A missing, unreadable or unparsable file, or one whose top level is not an object, gives an
    // empty object, so the replay holds an object in every case.
    const std::string path = Storage::PersistentDataPath() + "/" + PlayerPrefs::kFileName;
    if (!Storage::FileExists(path)) return OrderedJson::object();
    auto text = Storage::ReadAllText(path);
    if (!text) return OrderedJson::object();
    auto parsed = ParseJson(text.value());
    return parsed && parsed.value().is_object() ? parsed.value() : OrderedJson::object();
}

}  // namespace

Piece PieceRecorder::PieceOf(const WoodCuttingController& controller, int levelNumber, int stars, float percentage) {
    Piece piece;
    piece.LevelNumber = levelNumber;
    piece.Stars = stars;
    piece.Percentage = percentage;
    piece.Wood = controller.WoodSpecies;
    piece.Profile = controller.woodStrengths();
    piece.Target = controller.targetRadii();
    const std::size_t n = piece.Profile.size();
    piece.Polish.assign(n, 0);
    piece.Paint.assign(n, PaintColor{0, 0, 0});
    // The surface rows hold texel 0 over the log's right end; the piece
    // keeps them in cell order, from the left end like the profile.
    if (const auto& polish = controller.polishTexture(); polish && polish->GetRawTextureData().size() >= n)
        for (std::size_t k = 0; k < n; ++k) piece.Polish[k] = polish->GetRawTextureData()[n - 1 - k];
    if (const auto& paint = controller.paintTexture(); paint && paint->GetRawTextureData().size() >= 3 * n)
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t c = 0; c < 3; ++c) piece.Paint[k][c] = paint->GetRawTextureData()[3 * (n - 1 - k) + c];
    return piece;
}

void PieceRecorder::Start() {
    replay_ = PieceReplay{};
    frames_ = 0;
    replayTooLong_ = false;
    turning_.clear();
    replay_.screenWidth = Screen::width();
    replay_.screenHeight = Screen::height();
    replay_.preferences = PreferencesNow();
    recording_ = true;
    if (_Panel) passedSubscription_ = _Panel->OnPassed.Subscribe([this] { OnPassed(); });
}

void PieceRecorder::OnDestroy() {
    if (LevelCompletePanel* panel = _Panel.Get(); panel && passedSubscription_)
        panel->OnPassed.Unsubscribe(passedSubscription_);
    passedSubscription_ = 0;
}

void PieceRecorder::Record(ReplayEvent::Kind kind, float x, float y) {
    if (!replayTooLong_) replay_.events.push_back({frames_, kind, x, y, {}});
    lastX_ = x;
    lastY_ = y;
}

// The frame's input as the game saw it: a press and a release in one frame
// both show, and the pointer's last position. Moves that change nothing are
// left out; they change nothing in a replay either.
void PieceRecorder::Update() {
    if (recording_) RecordFrame();
}

void PieceRecorder::RecordFrame() {
    ++frames_;
    if (!replayTooLong_ && frames_ > maxReplayFrames) {
        replayTooLong_ = true;
        replay_ = PieceReplay{};
        Debug::Log("The play is longer than " + std::to_string(maxReplayFrames) +
                   " frames; its piece keeps the wood and the time-lapse but no replay");
    }
    if (!replayTooLong_) replay_.frameTimes.push_back(Time::DeltaTime());
    const Vector3 p = Input::MousePosition();
    const float x = p.x, y = static_cast<float>(Screen::height()) - p.y;
    const bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp(), held = Input::GetMouseButton();
    using Kind = ReplayEvent::Kind;
    if (wasHeld_ && up) {
        Record(Kind::PointerUp, x, y);
        if (down) Record(Kind::PointerDown, x, y);
        if (down && !held) Record(Kind::PointerUp, x, y);
    } else if (down) {
        Record(Kind::PointerDown, x, y);
        if (up) Record(Kind::PointerUp, x, y);
    } else if (x != lastX_ || y != lastY_) {
        Record(Kind::PointerMove, x, y);
    }
    wasHeld_ = held;
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::DownArrow); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k)) && !replayTooLong_) {
            ReplayEvent key{frames_, Kind::Key, 0.0f, 0.0f, KeyCodeName(static_cast<KeyCode>(k))};
            replay_.events.push_back(std::move(key));
        }
    const bool over = _Manager && _Manager->IsGameOver();
    if (over || frames_ % kTurningStepFrames == 0) TakeTurningStep();
    if (over) recording_ = false;
}

// Only when the wood changed since the last step: the polish and paint
// stages add none.
void PieceRecorder::TakeTurningStep() {
    const WoodCuttingController* controller = _Controller.Get();
    if (!controller) return;
    TurningStep step{frames_, {}};
    for (float r : controller->woodStrengths())
        step.radii.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f)));
    if (!turning_.empty() && turning_.back().radii == step.radii) return;
    turning_.push_back(std::move(step));
}

// The level ends on a tap, before this frame's Update: the frame that ended
// it is taken now, so the piece's replay ends the level too.
void PieceRecorder::OnPassed() {
    if (recording_) RecordFrame();
    recording_ = false;
    PersistentData* data = PersistentData::Instance();
    WoodCuttingController* controller = _Controller.Get();
    LevelCompletePanel* panel = _Panel.Get();
    if (!data || !data->ActiveLevelData || !controller || !panel) {
        Debug::LogWarning("The level is passed but its piece cannot be taken; the shelf stays as it is");
        return;
    }
    Piece piece = PieceOf(*controller, data->ActiveLevelData->LevelNumber, panel->stars(), panel->percentageScore());
    piece.Replay = replay_;
    piece.Turning = turning_;
    Shelf::OfferPiece(piece);
}
