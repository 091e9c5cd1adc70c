#pragma once
// The result of a level on the game-over panel. When the panel first
// becomes active, at the end of the level, the result is recorded at once:
// a pass sets the level's stars, unlocks the next level (which saves), pays
// the reward and hands the piece to the shelf. Then, each time the panel
// becomes active, it shows the result: the log plays its finish animation,
// the match percentage counts up from 0 % to its whole number, the stars pop
// in one after another while the paid coins burst into the coin counter, and
// then the controls for going on (passed) or trying again (failed) appear.
// The triple-coins control pays twice the reward more, once, for a rewarded
// video, and hides; those coins fly into the counter as the first did.

#include <functional>
#include <vector>

#include "platform/animation.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/ui.h"

class CoinEffect;
class Star;

class LevelCompletePanel : public Component {
public:
    // ---- scene data ----
    Ref<ParticleSystem> _Fireworks;
    Ref<Text> _PercentageTextObj;
    std::vector<Ref<Star>> _Stars;  // exactly three
    Ref<GameObject> _NextLevelButtons;
    Ref<GameObject> _RestartLevelButtons;
    float _PercentageFillSpeed = 1.0f;  // share of the final percentage added per second, above 0
    float _StarPopupDelay = 0.4f;
    Ref<Animator> _LogAnimator;
    Ref<CoinEffect> _CoinEffect;
    Ref<GameObject> _NextLevelButton;
    Ref<GameObject> _RestartLevelButton;
    Ref<GameObject> _MainUIObject;
    // The triple-coins control, in the passed group; hidden once it has paid.
    Ref<GameObject> TripleCoinsControl;
    // The match share, 0 to 1; unset, the carving controller's.
    std::function<float()> MatchShare;

    // Raised once for a passed level, when it ends, after its stars, unlock,
    // save and coins are recorded.
    Event<> OnPassed;

    // Asks for a rewarded video whose reward triples this play's coins.
    void Button_Get3XCoins();

    // ---- read access for the dump and tests ----
    float percentageScore() const { return _percentageScore; }
    // The stars this showing's percentage earns, 0 to 3.
    int stars() const;
    int coinsReceived() const { return _coinsReceived; }
    // Whether this showing's reward has been tripled.
    bool tripled() const { return tripled_; }

    std::string TypeName() const override { return "LevelCompletePanel"; }

protected:
    // Starts the result sequence; the panel's controls and stars exist.
    void OnEnable() override;

private:
    void RecordResult();
    Routine PercentageFill();
    Routine StarFill();
    void UnlockNextLevel();
    void AssignStars();
    void AssignCoinReward(int count);
    void SetActiveButton();
    void Reward3XCoins();
    bool Passed() const;
    void ShowPercentage(int percent);

    float _percentageScore = 0.0f;
    int _coinsReceived = 0;
    // The play paid a reward that may still be tripled.
    bool tripleOffered_ = false;
    bool tripled_ = false;
    // The play's result is recorded once, when the level ends.
    bool resultRecorded_ = false;
    // The reward is paid; its coins have not flown to the counter yet.
    bool burstOwed_ = false;
};
