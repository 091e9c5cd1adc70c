/*
 * Runs a small state machine once a frame: LateUpdate turns a reported repair into a note, drops
 * the shown hint once Done accepts it, asks Wanted for the next one and lets Place move the hand.
 * Wanted, Pending and Done answer from the manager's stage, the controller's wood and the stored
 * flags, while Show alone changes shown_ and writes a flag. Because Show writes the flag at once,
 * a hint on screen is no longer Pending and stays up until Done says otherwise. Hand positions
 * start as screen pixels or world points and end in the canvas units of _Screen.
 */
#include "level/GuideHints.h"

#include <cmath>

#include "carving/WoodCuttingController.h"
#include "data/PrefsManager.h"
#include "level/GameSceneManager.h"
#include "localization/Localization.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "tools/Tool.h"

namespace {

// The stages of a level, in order: carve, smooth, polish, paint.
constexpr int kCarveStage = 0;
// These are compared with the manager's currentStageIndex, so they must follow the order of its
// _Stages list.
constexpr int kSmoothStage = 1;
constexpr int kPolishStage = 2;
constexpr int kPaintStage = 3;
// A cell counts as cut along the line when its radius is within this share
// of the log's radius of its target radius.
constexpr float kNearLine = 0.08f;
// A cell needs cutting when its target radius is below this.
constexpr float kNeedsCut = 0.97f;

// Smooth start and stop for t in 0 to 1: the slope is zero at both ends, and 0.25 gives about
// 0.16. Nothing is clamped here, so callers keep t in range.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

const char* GuideHints::LineKey(Step step) {
    switch (step) {
        case Step::TapTool: return "Tap a tool";
        case Step::DragUp: return "Drag up into the wood";
        case Step::FollowLine: return "Follow the dashed line";
        case Step::Smooth: return "Rub the smoother along the wood";
        case Step::Polish: return "Polish the wood until it shines";
        case Step::Paint: return "Pick a colour and brush the wood";
        case Step::RepairNote: return "The wood is back above the line: carve it down again";
        case Step::None: break;
    }
    return "";
}

// Steps that fall to the default have no flag, so Show records nothing for them and the repair
// note can return after every repair.
std::string GuideHints::FlagOf(Step step) {
    switch (step) {
        case Step::TapTool: return PrefsManager::HintTapToolID;
        case Step::DragUp: return PrefsManager::HintDragUpID;
        case Step::FollowLine: return PrefsManager::HintFollowLineID;
        case Step::Smooth: return PrefsManager::HintSmoothID;
        case Step::Polish: return PrefsManager::HintPolishID;
        case Step::Paint: return PrefsManager::HintPaintID;
        default: break;
    }
    return "";
}

void GuideHints::Start() {
    // Asked once and kept for the scene's life. The first test is needed because calling an unset
    // std::function throws.
    guiding_ = IsFirstLevel && IsFirstLevel();
    // The callback only raises noteWanted_; the note itself appears in LateUpdate, so several
    // repairs before then give one note.
    if (WoodCuttingController* wood = _Controller.Get())
        repairedSubscription_ = wood->OnLogRepaired.Subscribe([this] { noteWanted_ = true; });
    Show(Step::None);
}

void GuideHints::OnDestroy() {
    if (WoodCuttingController* wood = _Controller.Get())
        if (repairedSubscription_) wood->OnLogRepaired.Unsubscribe(repairedSubscription_);
}

// The -1 matches no stage constant, so with no manager or after game over every stage hint counts
// as done and none is wanted.
int GuideHints::Stage() {
    GameSceneManager* manager = _Manager.Get();
    if (!manager || manager->IsGameOver()) return -1;
    return manager->currentStageIndex();
}

bool GuideHints::ToolOnLathe() {
    WoodCuttingController* wood = _Controller.Get();
    return wood && wood->ActiveTool.Get() != nullptr;
}

// Enough of the cells that need cutting lie near their target radius.
bool GuideHints::CutAlongLine() {
    WoodCuttingController* wood = _Controller.Get();
    if (!wood) return true;
    const std::vector<float>& profile = wood->woodStrengths();
    const std::vector<float>& target = wood->targetStrengths();
    int needing = 0, near = 0;
    for (std::size_t i = 0; i < profile.size() && i < target.size(); ++i) {
        // Target strengths are cut depths while the profile holds radii, hence the inversion. A
        // strength of 0.4 means a radius of 0.6, and wood from about 0.52 to 0.68 counts as near.
        const float radius = 1.0f - target[i];
        if (radius >= kNeedsCut) continue;
        ++needing;
        if (std::fabs(profile[i] - radius) <= kNearLine) ++near;
    }
    // A target with nothing to cut is done at once. With 40 cells needing a cut and a share of
    // 0.25, 10 near ones are enough.
    return needing == 0 || static_cast<float>(near) >= _AlongLineShare * static_cast<float>(needing);
}

// Each stage hint is also done when its stage is not the current one, which is how pressing Next
// clears it.
bool GuideHints::Done(Step step) {
    WoodCuttingController* wood = _Controller.Get();
    const int stage = Stage();
    const bool touching = wood && wood->IsContacting();
    switch (step) {
        case Step::TapTool: return stage != kCarveStage || ToolOnLathe();
        case Step::DragUp: return stage != kCarveStage || touching;
        case Step::FollowLine: return stage != kCarveStage || CutAlongLine();
        case Step::Smooth: return stage != kSmoothStage || touching;
        case Step::Polish: return stage != kPolishStage || touching;
        case Step::Paint: return stage != kPaintStage || touching;
        case Step::RepairNote:
            // The strict comparison with shownAt_ keeps a contact in the note's own first frame
            // from closing it before it is seen.
            return stage < 0 || Time::GetTime() >= noteUntil_ || (touching && Time::GetTime() > shownAt_);
        case Step::None: break;
    }
    return true;
}

// A step hint that has not been shown, whose step has come and is not done yet.
bool GuideHints::Pending(Step step) {
    if (PrefsManager::GetHintShown(FlagOf(step))) return false;
    if ((step == Step::DragUp || step == Step::FollowLine) && !ToolOnLathe()) return false;
    // The drag hint's flag is set as it appears, so this keeps the order; the line hint still
    // waits until the drag hint on screen is done.
    if (step == Step::FollowLine && !PrefsManager::GetHintShown(PrefsManager::HintDragUpID)) return false;
    return !Done(step);
}

GuideHints::Step GuideHints::Wanted() {
    if (!guiding_) return Step::None;
    switch (Stage()) {
        case kCarveStage:
            for (Step step : {Step::TapTool, Step::DragUp, Step::FollowLine})
                if (Pending(step)) return step;
            return Step::None;
        case kSmoothStage: return Pending(Step::Smooth) ? Step::Smooth : Step::None;
        case kPolishStage: return Pending(Step::Polish) ? Step::Polish : Step::None;
        case kPaintStage: return Pending(Step::Paint) ? Step::Paint : Step::None;
        default: return Step::None;
    }
}

void GuideHints::LateUpdate() {
    if (noteWanted_) {
        // Cleared even when no stage is running, so a repair reported after game over is dropped
        // rather than kept.
        noteWanted_ = false;
        if (Stage() >= 0) {
            Show(Step::RepairNote);
            // Must be set before the Done test below, which would otherwise read the old deadline
            // and close the note in the same frame.
            noteUntil_ = Time::GetTime() + _NoteSeconds;
        }
    }
    // Clearing comes before the search for a next step, so a following hint can replace a finished
    // one without an empty frame.
    if (shown_ != Step::None && Done(shown_)) Show(Step::None);
    // The repair note stands until it is done; a step hint waits behind it.
    if (shown_ == Step::None)
        if (Step next = Wanted(); next != Step::None) Show(next);
    // Show sets the text once per hint, so a language switched while a hint is up has to be caught
    // here.
    if (shown_ != Step::None && Localization::LanguageKey != shownLanguage_) {
        shownLanguage_ = Localization::LanguageKey;
        Localization::DynamicKey(_Line.Get(), LineKey(shown_));
    }
    Place();
}

void GuideHints::Show(Step step) {
    shown_ = step;
    // Also the zero point of the hand's motion, so each hint begins at the start of its sweep.
    shownAt_ = Time::GetTime();
    const std::string flag = FlagOf(step);
    if (!flag.empty()) PrefsManager::SetHintShown(flag);
    if (GameObject* card = _Card.Get()) card->SetActive(step != Step::None);
    const bool pointing = step == Step::TapTool || step == Step::DragUp || step == Step::FollowLine;
    if (RectTransform* hand = _Hand.Get()) hand->gameObject()->SetActive(pointing);
    if (step != Step::None && _Line) {
        shownLanguage_ = Localization::LanguageKey;
        Localization::DynamicKey(_Line.Get(), LineKey(step));
    }
}

float GuideHints::HandScale() {
    return Screen::width() > Screen::height() ? _LandscapeScale : 1.0f;
}

Vector2 GuideHints::FromScreen(Vector2 pixels) {
    RectTransform* screen = _Screen.Get();
    if (!screen) return pixels;
    const Rect r = screen->screenRect();
    const Vector2 size = screen->size();
    // Canvas units per pixel: a rectangle 2160 pixels wide with a size of 1080 gives 0.5. An empty
    // rectangle falls back to 1 to avoid dividing by zero.
    const float sx = r.width > 0.0f ? size.x / r.width : 1.0f;
    const float sy = r.height > 0.0f ? size.y / r.height : 1.0f;
    return {(pixels.x - r.x) * sx, (pixels.y - r.y) * sy};
}

Vector2 GuideHints::FromWorld(Vector3 world) {
    Camera* camera = Camera::main();
    if (!camera) return {};
    const Vector3 pixels = camera->WorldToScreenPoint(world);
    return FromScreen({pixels.x, pixels.y});
}

// Puts the hand where its step points, moving it along a sweep that repeats.
void GuideHints::Place() {
    // The card is sized before the early return below because it also shows for steps without a
    // hand; doing it every frame follows a turned screen.
    if (GameObject* plate = _Card.Get(); plate && plate->activeSelf())
        if (RectTransform* card = RectTransform::Of(plate->transform()))
            card->sizeDelta = Screen::width() > Screen::height() ? _LandscapeCardSize : _CardSize;
    RectTransform* hand = _Hand.Get();
    WoodCuttingController* wood = _Controller.Get();
    if (!hand || !hand->gameObject()->activeSelf() || !wood || !wood->_MinPoint || !wood->_MaxPoint) return;
    const float k = HandScale();
    const bool down = shown_ == Step::TapTool;
    // The pivot sits on the fingertip, at the bottom of the downward picture and the top of the
    // upward one, so position and scale both work from the tip.
    hand->pivot = {0.5f, down ? 0.0f : 1.0f};
    if (Image* image = _HandImage.Get()) {
        const std::shared_ptr<Sprite>& sprite = down ? _PointingDown : _PointingUp;
        if (sprite && image->sprite != sprite) image->sprite = sprite;
    }
    hand->sizeDelta = {_HandSize, _HandSize};
    hand->SetLocalScale({k, k, 1.0f});
    // Runs from 0 up to 1 and starts over: 2 seconds into a 1.6 second motion gives 0.25.
    // _MotionSeconds must be above zero.
    const float phase = std::fmod((Time::GetTime() - shownAt_) / _MotionSeconds, 1.0f);
    const Vector3 low = wood->_MinPoint->position();
    const Vector3 axis = wood->_MaxPoint->position();
    // _MinPoint lies at the uncut log's lower edge and _MaxPoint at the height of its axis, so
    // their difference in y is the full radius.
    const float radius = axis.y - low.y;
    Vector2 tip{};
    switch (shown_) {
        case Step::TapTool: {
            RectTransform* row = _FirstToolRow.Get();
            if (!row || row->childCount() == 0) return;
            const Rect r = RectTransform::Of(row->children().front())->screenRect();
            // From above, the fingertip presses on the button's upper half and lifts off again.
            const float lift = std::fabs(std::sin(phase * 3.14159265f));
            // The tip is at 0.6 of the button's height at phase 0, rises to 0.95 at phase 0.5 and
            // comes back by the end.
            tip = FromScreen({r.x + r.width * 0.5f, r.y + r.height * (0.6f + 0.35f * lift)});
            break;
        }
        case Step::DragUp: {
            // From the tool's waiting point up into the wood, a third of the radius deep.
            const float middle = (low.x + axis.x) * 0.5f;
            const float from = wood->ToolInstantiatePoint ? wood->ToolInstantiatePoint->position().y : low.y - radius;
            const float to = low.y + radius * 0.35f;
            // The rise is complete at phase 0.8, and the hand rests in the wood for the last fifth
            // of the sweep.
            const float t = Ease(std::min(1.0f, phase * 1.25f));
            tip = FromWorld({middle, from + (to - from) * t, 0.0f});
            break;
        }
        case Step::FollowLine: {
            // Along the target's lower edge, over the cells that need cutting.
            const std::vector<float>& target = wood->targetStrengths();
            const int n = static_cast<int>(target.size());
            int first = -1, last = -1;
            for (int i = 0; i < n; ++i)
                if (1.0f - target[static_cast<std::size_t>(i)] < kNeedsCut) {
                    if (first < 0) first = i;
                    last = i;
                }
            // With no cell to cut there is no path to trace, and the hand keeps its last position.
            if (first < 0) return;
            const float t = Ease(phase);
            // Sweeps from the first to the last such cell, crossing shallow cells between them: 10
            // and 30 at t 0.5 give cell 20.
            const int cell = first + static_cast<int>(static_cast<float>(last - first) * t);
            const float depth = target[static_cast<std::size_t>(cell)];
            const float x = low.x + (static_cast<float>(cell) + 0.5f) / static_cast<float>(n) * wood->GetLogWidth();
            // A deeper cut puts the target's lower edge nearer the axis, so a depth of 0.4 raises
            // the tip by 40% of the radius.
            tip = FromWorld({x, low.y + radius * depth, 0.0f});
            break;
        }
        default: return;
    }
    hand->anchoredPosition = tip;
}
