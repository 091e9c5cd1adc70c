#pragma once
// Keeps the input of the game scene from its first frame until the level is
// over, and offers the finished piece to the shelf when the level is passed:
// the wood, polish and paint as they stand, the stars and percentage the
// complete panel gave, and that input as the piece's replay.

#include "platform/scene.h"
#include "showcase/Piece.h"
#include "showcase/PieceFile.h"

class GameSceneManager;
class LevelCompletePanel;
class WoodCuttingController;

class PieceRecorder : public Component {
public:
    Ref<WoodCuttingController> _Controller;
    Ref<GameSceneManager> _Manager;
    Ref<LevelCompletePanel> _Panel;

    // The piece the controller's wood makes now, without a replay.
    static Piece PieceOf(const WoodCuttingController& controller, int levelNumber, int stars, float percentage);

    // Frames between two steps of the time-lapse of the turning.
    static constexpr long long kTurningStepFrames = 30;
    // A play longer than this keeps no replay (its piece keeps the wood and
    // the time-lapse); the shelf reads no longer one.
    long long maxReplayFrames = PieceFile::kMaxReplayFrames;

    const PieceReplay& replay() const { return replay_; }
    const std::vector<TurningStep>& turning() const { return turning_; }
    bool recording() const { return recording_; }
    std::string TypeName() const override { return "PieceRecorder"; }

protected:
    // The scene is built and the preference store loaded; the scene's first
    // frame has not run.
    void Start() override;
    // Every frame's input, until the level is over.
    void Update() override;
    void OnDestroy() override;

private:
    void Record(ReplayEvent::Kind kind, float x, float y);
    // This frame's input and, once the level is over, the last step of the
    // time-lapse; recording stops there.
    void RecordFrame();
    void OnPassed();
    void TakeTurningStep();

    PieceReplay replay_;
    long long frames_ = 0;         // frames recorded, the replay's or not
    bool replayTooLong_ = false;   // the replay was let go at maxReplayFrames
    std::vector<TurningStep> turning_;
    bool recording_ = false;
    bool wasHeld_ = false;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    int passedSubscription_ = 0;
};
