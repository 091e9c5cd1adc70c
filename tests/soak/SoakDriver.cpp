/*
 * Plays the game headless as a seeded random player, for a set number of frames or until something
 * goes wrong, and returns the counts and readings of the run. Each turn looks at the screen as it
 * stands, picks one action, pushes its input and lets frames pass through Step, which checks the
 * world after each frame. Nothing is thrown on a fault: Fail stores the first one as text, and the
 * loops stop once that text is no longer empty. Quiet visits to the main menu yield heap samples,
 * and a long clean run ends by comparing the early ones with the late ones.
 */
#include "tests/soak/SoakDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "data/Constants.h"
#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "menus/ToolButton.h"
#include "data/ToolData.h"
#include "platform/device.h"
#include "framework/AndroidManager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"
#include "tests/soak/LiveHeap.h"

namespace {

// The screen the player's moves are laid out on; other sizes scale them.
constexpr float kBaseWidth = 540, kBaseHeight = 960;
// Given to every RunFrame, so game time follows the frame count and not the speed of the machine:
// 600 frames are ten seconds of play.
constexpr float kFrameTime = 1.0f / 60.0f;
// Frames on the main menu before its heap is sampled: the loading overlay
// (at least a second) has gone and the menu's first requests have settled.
constexpr long long kMenuSettle = 150;
// A run shorter than this is too short for its tenths to say anything about growth.
constexpr long long kGrowthRunFrames = 20000;
// Warnings that mean something outlived its scene.
constexpr const char* kOutlivedWarning = "was made while its scene unloaded";

// One reading taken during a quiet main-menu visit. Samples are comparable because they are all
// taken in the same scene after the same settling time.
struct Sample {
    long long frame;
    long long live;
    long long persistentRoutines;
};

// Good for one run: the counters, the baseline and the generator are not reset by Run. world()
// dereferences app_, so the helpers work only between its creation and its reset in Run.
class Soak {
public:
    explicit Soak(const SoakOptions& options) : options_(options), random_(options.seed) {}

    SoakFigures Run() {
        TempDataDir dataDir;
        // The ads draw on the run's seed as well, so the same options give both the player and the
        // ads the same start.
        AdSim::Configure({.latency = 0.4, .fill = options_.fill, .duration = 3.0, .close = AdSim::CloseMode::Player,
                          .seed = options_.seed});
        app_ = std::make_unique<HeadlessApp>(kFrameTime, options_.width, options_.height);
        // A phone player's run: the desktop-only Quit is not on screen.
        struct PhonePlatform {
            // Tied to the object's lifetime, so the platform is put back when Run returns.
            PhonePlatform() { Device::SetRuntimePlatform(RuntimePlatform::Android); }
            ~PhonePlatform() { Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer); }
        } phone;
        AndroidManager::ResetForTesting();
        // The log is captured by OnLog instead, and its last lines go into the failure text.
        Debug::SetEchoToStderr(false);
        // Both subscriptions come before RegisterGame and Boot, so the first scene's log lines and
        // its load are seen too.
        const int logToken = Debug::LogMessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, LogType type) { OnLog(text, type); });
        const int loadToken =
            world().sceneLoaded().Subscribe([this](Scene& scene, LoadMode) { OnLoaded(scene.name()); });
        RegisterGame(GameStart{});
        // A failed boot is recorded like any other fault: the loop below does not start, but the
        // clean-up still runs.
        if (!world().Boot(FirstSceneName(), PreludeFor(FirstSceneName()))) Fail("the first scene does not boot");

        const auto start = std::chrono::steady_clock::now();
        // Step enforces the same two conditions, so an action that is under way when the run ends
        // adds no frames beyond the limit.
        while (figures_.failure.empty() && world().frameCount() < options_.frames) {
            ++figures_.steps;
            Act();
        }
        figures_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures_.frames = world().frameCount();
        // A run cut short by a fault would lack samples from its last tenth, so growth is judged
        // only after a clean one.
        if (figures_.failure.empty()) CheckGrowth();
        // Reads the game's own objects, so it must come before app_ is reset. It runs after a
        // failure too.
        Progress();
        figures_.peakResidentKb = ResidentMemory::PeakKb();

        // Both handlers capture this and reach the world through app_. They are removed before the
        // reset, because a line logged during teardown could otherwise lead Fail to a null app_.
        world().sceneLoaded().Unsubscribe(loadToken);
        Debug::LogMessageReceived().Unsubscribe(logToken);
        app_.reset();
        Debug::SetEchoToStderr(true);
        // Puts the simulator back on its default settings for whatever runs next in this process.
        AdSim::Configure({});
        return figures_;
    }

private:
    World& world() { return app_->world(); }
    long long frame() { return world().frameCount(); }
    std::string scene() { return SceneManager::GetActiveScene().name(); }
    // Both ends are included: Uniform(0, 2) gives 0, 1 or 2. The argument types choose between
    // this and the float form, so a mix of int and float does not compile.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    // ---- faults

    void Fail(const std::string& what) {
        // Only the first fault is kept, since later ones may just follow from it.
        if (!figures_.failure.empty()) return;
        std::string text = "seed " + std::to_string(options_.seed) + ", step " + std::to_string(figures_.steps) +
                           ", frame " + std::to_string(frame()) + " (" + scene() + "): " + what;
        text += "\n  last actions:";
        for (const std::string& a : recent_) text += "\n    " + a;
        text += "\n  last log lines:";
        for (const std::string& l : logTail_) text += "\n    " + l;
        figures_.failure = text;
    }

    void OnLog(const std::string& text, LogType type) {
        // The line is stored before the checks below, so a failure it causes shows it among the
        // last log lines.
        logTail_.push_back(std::string(LogTypeName(type)) + ": " + text);
        if (logTail_.size() > 12) logTail_.pop_front();
        // Warnings are counted but do not end the run, unless their text matches kOutlivedWarning.
        if (type == LogType::Warning) ++figures_.warnings;
        if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception)
            Fail(std::string("logged ") + LogTypeName(type) + ": " + text);
        else if (text.find(kOutlivedWarning) != std::string::npos)
            Fail("an object outlived its scene: " + text);
    }

    // Called before the action's own input is pushed, so that a fault during the action finds it
    // last in the list. The kind is the key of the count; the longer text serves only the failure
    // report.
    void Note(const std::string& kind, const std::string& what) {
        ++figures_.actions[kind];
        recent_.push_back("frame " + std::to_string(frame()) + " step " + std::to_string(figures_.steps) + ": " + what);
        if (recent_.size() > 12) recent_.pop_front();
    }

    // ---- frames and what is checked after each

    void OnLoaded(const std::string& name) {
        ++figures_.arrivals[name];
        // Checks and sampling measure a scene's age from here. Clearing menuSampled_ gives each
        // load of the menu one sample of its own.
        loadFrame_ = world().frameCount();
        menuSampled_ = false;
    }

    // Does nothing once a fault is recorded or the frame limit is reached, so callers need not
    // check before calling. A loop that waits for the game to change must have its own way out for
    // that case.
    void Step(int frames) {
        for (int i = 0; i < frames && figures_.failure.empty() && frame() < options_.frames; ++i) {
            world().RunFrame(kFrameTime);
            // The frame is credited to the scene that is active after it has run.
            ++figures_.framesIn[scene()];
            if (options_.afterFrame) options_.afterFrame(frame());
            AfterFrame();
        }
    }

    void AfterFrame() {
        if (world().exitCode != 0 || world().quitRequested) Fail("the game asked to quit");
        // Two frames after a load its start-up pass has run and its
        // duplicates are purged; then, and every few seconds, every object
        // must belong to the scene or the persistent objects.
        const long long sinceLoad = frame() - loadFrame_;
        if (sinceLoad == 2 || frame() % 600 == 0) CheckNothingOutlives();
        // The age is compared with >= because an ad may cover the menu at frame 150; the sample
        // then waits for the first frame without one.
        if (scene() == Constants::Scene_MainMenu && !menuSampled_ && sinceLoad >= kMenuSettle && !AdSim::Overlay()) {
            menuSampled_ = true;
            lastMenuSample_ = frame();
            ++figures_.menuVisits;
            samples_.push_back({frame(), LiveHeap::Allocations(), PersistentRoutines()});
        }
    }

    // Takes inactive objects as well, since they still belong to their scene.
    void CollectTree(Transform* t, std::unordered_set<const GameObject*>& into) {
        into.insert(t->gameObject());
        for (Transform* child : t->children()) CollectTree(child, into);
    }

    // Holds bare pointers, so the set is good only for the check at hand and must not be kept
    // across frames.
    std::unordered_set<const GameObject*> Reachable() {
        std::unordered_set<const GameObject*> objects;
        for (GameObject* root : world().AllRoots()) CollectTree(root->transform(), objects);
        return objects;
    }

    long long PersistentRoutines() {
        long long n = 0;
        // IsLive is tested first, because the owner's game object may be asked for only while the
        // component is live.
        for (Component* owner : world().routines().RunningOwners())
            if (owner->IsLive() && owner->gameObject()->scene() == &SceneManager::GetPersistentScene()) ++n;
        return n;
    }

    void CheckNothingOutlives() {
        if (loadFrame_ == frame()) return;  // what the load destroyed goes with the next purge
        const std::unordered_set<const GameObject*> reachable = Reachable();
        const long long loose = static_cast<long long>(world().objectCount()) - static_cast<long long>(reachable.size());
        // The first reading sets the norm, whatever it is. If it finds 3 loose objects, a later 5
        // fails with "2 objects", and a later 2 fails as well, with "-1".
        if (looseBaseline_ < 0) looseBaseline_ = loose;
        if (loose != looseBaseline_)
            Fail(std::to_string(loose - looseBaseline_) +
                 " objects live outside both the scene and the persistent objects");
        for (Component* owner : world().routines().RunningOwners()) {
            // Must stay the first test, as the two after it go through the owner's game object.
            if (!owner->IsLive()) {
                Fail("a routine runs on after its component was destroyed");
            } else if (!reachable.contains(owner->gameObject())) {
                Fail("a routine of " + owner->TypeName() + " runs on an object of no scene");
            } else if (!owner->gameObject()->activeInHierarchy()) {
                Fail("a routine of " + owner->gameObject()->Path() + " runs while its object is inactive");
            }
        }
    }

    // ---- the player

    struct Target {
        // Valid only until frames run again, since a frame may destroy the object. Act therefore
        // gathers targets anew for each action.
        GameObject* object;
        Vector2 centre;
    };

    // Every control that a finger could tap now (a button, a level card, a
    // toggle): active, interactable, and on top at its own centre.
    void Collect(Transform* t, std::vector<Target>& into) {
        GameObject* go = t->gameObject();
        // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
        // left out.
        if (!go->activeInHierarchy()) return;
        bool takesTaps = false;
        // One enabled and interactable handler is enough, whatever other components the object
        // has.
        go->ForEachComponent([&](Component* c) {
            if (auto* handler = dynamic_cast<ITapHandler*>(c))
                takesTaps = takesTaps || (c->isActiveAndEnabled() && handler->IsInteractable());
        });
        if (takesTaps)
            if (auto* rect = dynamic_cast<RectTransform*>(t)) {
                const Rect r = rect->screenRect();
                const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
                // The front hit counts as the topmost one. It may be the control or something
                // inside it, such as a button's label, so its parents are climbed in search of t.
                // A panel lying over the button leads elsewhere, and the button is skipped.
                const std::vector<GameObject*> hits = EventSystem::RaycastAll(centre);
                if (!hits.empty()) {
                    bool under = false;
                    for (Transform* h = hits.front()->transform(); h && !under; h = h->parent())
                        under = h == t;
                    if (under) into.push_back({go, centre});
                }
            }
        // Children are searched even when the parent takes taps, so nested controls become targets
        // of their own.
        for (Transform* child : t->children()) Collect(child, into);
    }

    std::vector<Target> Tappable() {
        std::vector<Target> targets;
        for (GameObject* root : world().AllRoots()) Collect(root->transform(), targets);
        return targets;
    }

    void Press(Vector2 at) { world().input().PushPointer(InputState::PointerEvent::Down, at); }
    void Move(Vector2 at) { world().input().PushPointer(InputState::PointerEvent::Move, at); }
    void Release(Vector2 at) { world().input().PushPointer(InputState::PointerEvent::Up, at); }

    void Tap(const Target& target) {
        // The path and name are read before Step, because the tap may unload the scene the object
        // is in.
        Note("tap", "tap " + target.object->Path());
        if (target.object->name().starts_with("Language_")) ++figures_.actions["language tap"];
        // Down and Up are pushed with no frame between them, so the game gets the whole tap at
        // once. The 1 to 21 frames that follow vary how far it has got when the next action comes.
        Press(target.centre);
        Release(target.centre);
        Step(1 + Uniform(0, 20));
    }

    // Any control, ways back less often than the rest, so the player gets
    // deep into the game as well as out of it.
    std::size_t PickOnward(const std::vector<Target>& targets) {
        // The list must not be empty: with no weights the distribution returns index 0, which the
        // caller would use. Act checks this first.
        std::vector<double> weights;
        for (const Target& t : targets) {
            const std::string& name = t.object->name();
            auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
            // The first match decides, so a name with both "Back" and "Play" weighs 1. With one
            // Back button, one Play button and one other control the weights are 1, 12 and 5, and
            // Play is picked 12 times in 18.
            weights.push_back(has("Back") || has("Restart") || has("Video") || has("MoreCoins") ? 1.0
                              : has("Play") || name.starts_with("Level")                    ? 12.0
                                                                                           : 5.0);
        }
        return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
    }

    // Back and close first: the way a player leaves a screen.
    bool TapHomeward(const std::vector<Target>& targets) {
        std::vector<const Target*> ways;
        for (const Target& t : targets) {
            const std::string& name = t.object->name();
            if (name.find("Back") != std::string::npos || name.find("Close") != std::string::npos) ways.push_back(&t);
        }
        // False tells Act that nothing was done, and it goes on to an ordinary action.
        if (ways.empty()) return false;
        Tap(*ways[static_cast<std::size_t>(Uniform(0, static_cast<int>(ways.size()) - 1))]);
        return true;
    }

    float width() const { return static_cast<float>(options_.width); }
    float height() const { return static_cast<float>(options_.height); }
    // A point of the upright 540 x 960 screen, at the same place of this one.
    Vector2 Scaled(float x, float y) const { return {x * width() / kBaseWidth, y * height() / kBaseHeight}; }
    // A point by the lathe on the upright 540 x 960 screen, by the same part
    // of the lathe on this one: the camera shows the same height of the world
    // on every screen, so the lathe scales with the height about the middle.
    Vector2 OnLathe(float x, float y) const {
        // On a 1080 x 960 screen k is 1, and x = 30 lands at 540 + (30 - 270) = 300, still 240
        // left of the middle. Scaled would put it at 60.
        const float k = height() / kBaseHeight;
        return {width() / 2 + (x - kBaseWidth / 2) * k, y * k};
    }

    // A player takes a tool before working the lathe: with none in hand the
    // move is a tap on one of the stage's tool buttons that is not locked.
    // Otherwise a drag.
    void WorkLathe(const std::vector<Target>& targets) {
        GameObject* holder = FindObjectByPath("WoodCuttingController");
        WoodCuttingController* lathe = holder ? holder->GetComponent<WoodCuttingController>() : nullptr;
        // If no unlocked tool can be tapped, the drag below is made even with no tool in hand.
        if (lathe && !lathe->ActiveTool) {
            std::vector<const Target*> tools;
            for (const Target& t : targets)
                if (auto* button = t.object->GetComponent<ToolButton>())
                    if (button->toolData() && !button->toolData()->Locked) tools.push_back(&t);
            if (!tools.empty()) return Tap(*tools[static_cast<std::size_t>(Uniform(0, static_cast<int>(tools.size()) - 1))]);
        }
        DragLathe();
    }

    // A finger that starts below the log, off every control, and sweeps
    // along and into it.
    void DragLathe() {
        Vector2 at{};
        for (int attempt = 0;; ++attempt) {
            // After eight starting points that all lie over controls the drag is given up. One
            // frame still runs, so the turn moves the run forward.
            if (attempt == 8) return Step(1);
            const float x = Uniform(30.0f, 510.0f);
            // Gives a height from 200 to 400 on the base screen. The sweep below may range from
            // 180 to 560.
            const float y = kBaseHeight - Uniform(560.0f, 760.0f);
            at = OnLathe(x, y);
            if (!EventSystem::IsPointerOverUI(at)) break;
        }
        Note("lathe drag", "drag on the lathe from " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        Press(at);
        Step(1);
        const int moves = Uniform(15, 120);
        WoodCuttingController* lathe = nullptr;
        if (GameObject* holder = FindObjectByPath("WoodCuttingController"))
            lathe = holder->GetComponent<WoodCuttingController>();
        bool touched = false;
        const float k = height() / kBaseHeight;
        const float low = OnLathe(0, kBaseHeight - 780.0f).y, high = OnLathe(0, kBaseHeight - 400.0f).y;
        for (int i = 0; i < moves && figures_.failure.empty(); ++i) {
            at.x = std::clamp(at.x + Uniform(-14.0f, 14.0f) * k, 5.0f, width() - 5.0f);
            // The step is lopsided on purpose of reaching the log: it averages +3 a frame, so 60
            // moves carry a finger from 200 to about 380, while x only wanders.
            at.y = std::clamp(at.y + Uniform(-6.0f, 12.0f) * k, low, high);
            Move(at);
            Step(1);
            touched = touched || (lathe && lathe->IsLive() && lathe->IsContacting());
        }
        // Counted once per drag, however many frames the contact lasted. Set against "lathe drag",
        // it shows how many drags reached the log.
        if (touched) ++figures_.actions["lathe drag on the log"];
        Release(at);
        Step(1);
    }

    // A fling or a slow pull anywhere: the level row, the shop, the lathe.
    void Swipe() {
        const float x = Uniform(40.0f, 500.0f);
        Vector2 at = Scaled(x, Uniform(150.0f, 850.0f));
        // Drawn once for the whole swipe, so the speed is steady: near 0 it is a slow pull, near
        // 40 a fling that soon stops at the screen's edge.
        const float dx = Scaled(Uniform(-40.0f, 40.0f), 0).x;
        Note("swipe", "swipe from " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        Press(at);
        Step(1);
        for (int i = Uniform(3, 25); i > 0 && figures_.failure.empty(); --i) {
            at.x = std::clamp(at.x + dx, 0.0f, width());
            Move(at);
            Step(1);
        }
        Release(at);
        Step(1);
    }

    void CloseAd(const AdSim::OverlayState& overlay) {
        const Rect r = overlay.layout.closeButton;
        const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        Press(centre);
        Release(centre);
        Step(2);
    }

    // A full-screen ad: closed at once, or watched to its end and then closed.
    void HandleAd(const AdSim::OverlayState& overlay) {
        const bool video = overlay.kind == AdSim::AdKind::RewardedVideo;
        // One ad in three is closed early.
        if (Uniform(0, 2) == 0) {
            Note(video ? "video closed early" : "interstitial closed early", "close the ad at once");
            Step(Uniform(1, 60));
            // The ad may have gone or changed during the wait, so its state is asked for again
            // rather than taken from the argument.
            if (auto now = AdSim::Overlay()) CloseAd(*now);
            return;
        }
        Note(video ? "video watched" : "interstitial watched", "watch the ad to its end");
        // At most 1800 frames, or 30 seconds of game time, against the 3 second ads set up in Run.
        for (int i = 0; i < 60 * 30 && figures_.failure.empty(); ++i) {
            // Step does nothing at the frame limit, so the countdown would stand still and the
            // loop would end in a false failure.
            if (frame() >= options_.frames) return;  // the run ends first
            auto now = AdSim::Overlay();
            if (!now) return;
            if (now->secondsLeft <= 0) return CloseAd(*now);
            Step(1);
        }
        Fail("a full-screen ad never finished its countdown");
    }

    void AppAway() {
        const int kind = Uniform(0, 2);
        if (kind == 0) {
            Note("low memory", "low-memory warning");
            world().app().Handle(AppEvent::LowMemory);
            return Step(1);
        }
        Note("background", "to the background and back");
        // Foreground is sent even if the run ends during the wait, so the app is not left in the
        // background.
        world().app().Handle(AppEvent::Background);
        Step(Uniform(1, 30));
        world().app().Handle(AppEvent::Foreground);
        Step(1);
    }

    void PressKey() {
        // I: the text extractor collects the screen's texts.
        static const KeyCode keys[] = {KeyCode::P, KeyCode::Space, KeyCode::Escape, KeyCode::I};
        // The upper bound is the last index of keys and must change with the list.
        const KeyCode key = keys[Uniform(0, 3)];
        Note("key", std::string("key ") + KeyCodeName(key));
        if (key == KeyCode::I) ++figures_.actions["text extractor"];
        app_->PressKey(key);
        Step(Uniform(1, 10));
    }

    bool Homeward() {
        const long long n = options_.frames;
        // With 36000 frames this holds from frame 32400 until the menu is sampled once more.
        // CheckGrowth fails a run that has no sample there.
        if (frame() >= n * 9 / 10 && lastMenuSample_ < n * 9 / 10) return true;  // the last tenth needs a visit
        // Otherwise a visit is due after n / 25 frames, but no sooner than 1800: a run of 36000
        // uses 1800, one of 100000 uses 4000.
        return frame() - lastMenuSample_ > std::max<long long>(1800, n / 25);
    }

    void Act() {
        // Comes before the menu rule below: an ad over the menu holds back the sample, so the
        // player has to close it for the run to go on.
        if (auto overlay = AdSim::Overlay()) return HandleAd(*overlay);
        // The main menu is left alone until its heap is sampled.
        if (scene() == Constants::Scene_MainMenu && !menuSampled_) return Step(1);
        const std::vector<Target> targets = Tappable();
        // Three times in four, so even an overdue player sometimes does something else. With no
        // way back on screen the turn falls through to the roll.
        if (Homeward() && Uniform(0, 3) != 0 && TapHomeward(targets)) return;
        const bool lathe = scene() == Constants::Scene_Game;
        const int roll = Uniform(0, 99);
        // In the game scene 35 rolls in 100 tap, 45 work the lathe and 4 swipe. Elsewhere 50 tap
        // and 34 swipe. In both, 3 press a key, 2 send the app away and 11 wait.
        if (roll < (lathe ? 35 : 50)) {
            if (targets.empty()) return Step(Uniform(1, 30));
            return Tap(targets[PickOnward(targets)]);
        }
        if (roll < 80 && lathe) return WorkLathe(targets);
        if (roll < 84) return Swipe();
        if (roll < 87) return PressKey();
        if (roll < 89) return AppAway();
        Note("wait", "wait");
        Step(Uniform(1, 90));
    }

    // ---- the end of the run

    void CheckGrowth() {
        const long long n = options_.frames;
        if (n < kGrowthRunFrames) return;
        // -1 means no sample yet, which keeps a missing sample apart from a true count of 0.
        long long firstLive = -1, lastLive = -1, firstRoutines = -1, lastRoutines = -1;
        for (const Sample& s : samples_) {
            // The highest early sample is set against the lowest late one, so a passing peak is
            // not taken for growth. With 50000 and 52000 early, 53000 and 60000 late, the growth
            // is 1000.
            if (s.frame <= n / 10) {
                firstLive = std::max(firstLive, s.live);
                firstRoutines = std::max(firstRoutines, s.persistentRoutines);
            }
            if (s.frame >= n * 9 / 10) {
                lastLive = lastLive < 0 ? s.live : std::min(lastLive, s.live);
                lastRoutines = lastRoutines < 0 ? s.persistentRoutines : std::min(lastRoutines, s.persistentRoutines);
            }
        }
        // Stored before the verdicts, so the report has the numbers for a failed run too.
        figures_.firstTenthLive = firstLive;
        figures_.lastTenthLive = lastLive;
        figures_.firstTenthRoutines = firstRoutines;
        figures_.lastTenthRoutines = lastRoutines;
        if (firstLive < 0 || lastLive < 0) return Fail("no quiet visit of the main menu in the first or the last tenth");
        if (lastLive - firstLive > kLiveGrowthBound)
            Fail("live allocations grew from " + std::to_string(firstLive) + " to " + std::to_string(lastLive) +
                 " between the first and the last tenth");
        // Routines get no allowance, unlike allocations: a single one more is a failure.
        if (lastRoutines > firstRoutines)
            Fail("routines of the persistent objects grew from " + std::to_string(firstRoutines) + " to " +
                 std::to_string(lastRoutines));
    }

    void Progress() {
        PersistentData* data = PersistentData::Instance();
        if (!data) return;
        if (data->LevelDataHolder)
            for (const auto& level : data->LevelDataHolder->LevelDatas) figures_.levelsOpen += level->Locked ? 0 : 1;
        if (data->ToolDataHolder)
            for (const auto& category : data->ToolDataHolder->ToolCategories)
                for (const auto& tool : category->ToolDatas)
                    figures_.toolsOwned += PrefsManager::GetToolUnlockStatus(tool->ID) ? 1 : 0;
        figures_.coins = PrefsManager::GetCoinCount();
    }

    SoakOptions options_;
    // Every choice of the player draws from this one generator. Adding, removing or reordering a
    // draw changes all later actions of the same seed.
    std::mt19937 random_;
    std::unique_ptr<HeadlessApp> app_;
    SoakFigures figures_;
    std::deque<std::string> recent_, logTail_;
    std::vector<Sample> samples_;
    long long loadFrame_ = 0;
    long long lastMenuSample_ = 0;
    bool menuSampled_ = false;
    // -1 until CheckNothingOutlives has made its first count.
    long long looseBaseline_ = -1;
};

}  // namespace

// A new Soak for each call, so no state passes from one run to the next.
SoakFigures RunSoak(const SoakOptions& options) { return Soak(options).Run(); }

std::string Describe(const SoakOptions& options, const SoakFigures& f) {
    // Used for the lines of fixed shape; snprintf cuts what does not fit. The lists of scenes and
    // actions can grow, so they are appended to the string directly.
    char line[512];
    std::string out;
    std::snprintf(line, sizeof line,
                  "soak: seed %u, %d x %d, ad fill %.2f, %lld frames in %.1f s (%.0f frames/s), %lld steps, peak resident "
                  "%.1f MB\n",
                  options.seed, options.width, options.height, options.fill, f.frames, f.seconds, f.seconds > 0 ? f.frames / f.seconds : 0.0, f.steps,
                  f.peakResidentKb / 1024.0);
    out += line;
    out += "soak: scene loads:";
    for (const auto& [name, n] : f.arrivals) out += " " + name + " " + std::to_string(n);
    out += "\nsoak: frames by scene:";
    for (const auto& [name, n] : f.framesIn) out += " " + name + " " + std::to_string(n);
    out += "\nsoak: actions:";
    for (const auto& [name, n] : f.actions) out += " " + name + " " + std::to_string(n) + ",";
    // Turns the comma after the last action into the line's end. With no actions it replaces the
    // colon of the heading instead.
    out.back() = '\n';
    std::snprintf(line, sizeof line,
                  "soak: main-menu visits sampled %d; live allocations first tenth %lld, last tenth %lld (bound +%lld); "
                  "persistent routines %lld -> %lld\n",
                  f.menuVisits, f.firstTenthLive, f.lastTenthLive, kLiveGrowthBound, f.firstTenthRoutines,
                  f.lastTenthRoutines);
    out += line;
    std::snprintf(line, sizeof line, "soak: levels open %d, tools bought %d, coins %d, warnings logged %d\n", f.levelsOpen,
                  f.toolsOwned, f.coins, f.warnings);
    out += line;
    return out;
}
