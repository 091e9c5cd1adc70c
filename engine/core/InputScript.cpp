/*
 * Turns a JSON array of timed events into a script and replays it into a World. Parse checks every
 * event up front and refuses the whole text at the first bad one, then sorts by frame; Feed relies
 * on that order, walking forward from next_ and stopping at the first event still in the future.
 * Pointer and key events go to the world's input, app events to the caller's sink or the world's
 * lifecycle. A tap is stored as an object path and becomes a screen point only when its frame
 * comes, because the element must be shown and uncovered at that moment.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace {

// An event's frame: a whole number from 1 up to the most a run can count.
// Gives what is wrong with it, or nothing.
std::string ReadFrame(const OrderedJson& event, long long& frame) {
    if (!event.contains("frame")) return "needs a \"frame\", a whole number of 1 or more";
    const OrderedJson& value = event["frame"];
    // The value can be of any JSON type here, a string included; the replace handler keeps dump
    // from throwing on bytes that are not valid UTF-8.
    const std::string shown = "\"frame\" is " + value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // Tested before is_number_integer, which is also true for unsigned values: 9223372036854775808
    // read as a long long would turn negative.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(kMost))
            return shown + ", more than the " + std::to_string(kMost) + " frames a run can count";
        frame = static_cast<long long>(value.get<unsigned long long>());
    } else if (value.is_number_integer()) {
        frame = value.get<long long>();
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // 2^63 is the first double beyond the count; a frame of 3.0 is frame 3.
        if (v >= 9223372036854775808.0)
            return shown + ", more than the " + std::to_string(kMost) + " frames a run can count";
        if (v != std::floor(v)) return shown + ", not a whole number";
        // Below 1 the cast is skipped, since converting a double such as -1e300 to long long is
        // undefined; the 0 put in its place is refused just below.
        frame = v < 1 ? 0 : static_cast<long long>(v);
    } else {
        return shown + ", not a number";
    }
    if (frame < 1) return shown + "; frames count from 1";
    return {};
}

}  // namespace

Result<InputScript> InputScript::Parse(const std::string& text) {
    using R = Result<InputScript>;
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail("the script is not valid JSON: " + parsed.error());
    const OrderedJson& doc = parsed.value();
    if (!doc.is_array()) return R::Fail("the script must be a JSON array of events");
    InputScript script;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const OrderedJson& e = doc[i];
        // Counted from 0 in the order of the text, before the sort, so the message leads to the
        // entry as written.
        std::string where = "event " + std::to_string(i);
        if (!e.is_object()) return R::Fail(where + " is not an object");
        ScriptEvent ev;
        if (std::string problem = ReadFrame(e, ev.frame); !problem.empty()) return R::Fail(where + ": " + problem);
        // An event with both "key" and "tap" counts 2 and one with only a frame counts 0; both are
        // refused, so the last branch below can read "tap" without looking for it.
        int kinds = int(e.contains("pointer")) + int(e.contains("key")) + int(e.contains("tap")) + int(e.contains("app"));
        if (kinds != 1) return R::Fail(where + " needs exactly one of \"pointer\", \"key\", \"tap\" or \"app\"");
        if (e.contains("pointer")) {
            const auto& p = e["pointer"];
            std::string kind = p.is_string() ? p.get<std::string>() : "";
            if (kind == "down")
                ev.kind = ScriptEvent::Kind::PointerDown;
            else if (kind == "move")
                ev.kind = ScriptEvent::Kind::PointerMove;
            else if (kind == "up")
                ev.kind = ScriptEvent::Kind::PointerUp;
            else
                return R::Fail(where + ": \"pointer\" must be \"down\", \"move\" or \"up\"");
            if (!e.contains("x") || !e["x"].is_number() || !e.contains("y") || !e["y"].is_number())
                return R::Fail(where + ": a pointer event needs numeric \"x\" and \"y\"");
            // Checked as a double, before the narrowing to float below. The negated comparison
            // would refuse NaN as well.
            for (const char* axis : {"x", "y"})
                if (double v = e[axis].get<double>(); !(std::fabs(v) <= kMaxCoordinate))
                    return R::Fail(where + ": \"" + axis + "\" is " + e[axis].dump() + ", beyond " +
                                   std::to_string(static_cast<int>(kMaxCoordinate)) + " pixels");
            ev.position = {e["x"].get<float>(), e["y"].get<float>()};
        } else if (e.contains("key")) {
            if (!e["key"].is_string() || KeyCodeFromName(e["key"].get<std::string>()) == KeyCode::None)
                return R::Fail(where + ": unknown \"key\"");
            ev.kind = ScriptEvent::Kind::Key;
            // The name is kept, not the code; Feed looks it up again, and this check ensures that
            // it will not get None.
            ev.key = e["key"].get<std::string>();
        } else if (e.contains("app")) {
            if (!e["app"].is_string() || !AppEventFromName(e["app"].get<std::string>(), ev.app))
                return R::Fail(where + ": \"app\" must be \"background\", \"foreground\", \"low-memory\", "
                                       "\"terminate\" or \"context-loss\"");
            ev.kind = ScriptEvent::Kind::App;
        } else {
            if (!e["tap"].is_string() || e["tap"].get<std::string>().empty())
                return R::Fail(where + ": \"tap\" must be an object path");
            ev.kind = ScriptEvent::Kind::Tap;
            ev.path = e["tap"].get<std::string>();
        }
        script.events_.push_back(ev);
    }
    // Stable, so events of one frame keep their written order: a down, move and up all on frame 5
    // must not be swapped.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return R::Ok(std::move(script));
}

Result<InputScript> InputScript::Load(const std::string& path) {
    auto text = Storage::ReadAllText(path, kMaxBytes);
    if (!text) return Result<InputScript>::Fail("cannot read the script: " + text.error());
    return Parse(text.value());
}

// The last event has the highest frame because Parse sorted them; 0 can only mean an empty script,
// as frames start at 1.
long long InputScript::LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

// Splits at the first slash: "HUD/Panel/Play" looks for "Panel/Play" under a root named HUD. Roots
// may share a name, so a failed search goes on to the next one; without a slash the first match
// wins. Inactive objects are not filtered out here.
GameObject* FindObjectByPath(const std::string& path) {
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : AllRootObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

namespace {

// The object counts as below itself, so a hit on a button or on a label inside it both pass for
// the button.
bool IsAtOrBelow(GameObject* object, GameObject* ancestor) {
    for (Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Where a player would tap the element at `path`: the centre of its screen
// rectangle, provided the element is there, shown and on top at that point.
bool TapPoint(const std::string& path, Vector2& centre, std::string& problem) {
    GameObject* target = FindObjectByPath(path);
    if (!target || !target->activeInHierarchy()) {
        problem = "no shown element at " + path;
        return false;
    }
    auto* rect = dynamic_cast<RectTransform*>(target->transform());
    if (!rect) {
        problem = path + " is not a UI element";
        return false;
    }
    Rect r = rect->screenRect();
    centre = {r.x + r.width / 2, r.y + r.height / 2};
    std::vector<GameObject*> hits = EventSystem::RaycastAll(centre);
    // Only the front hit counts: a target further down the list is covered, and so is one whose
    // parent is hit instead.
    if (hits.empty() || !IsAtOrBelow(hits.front(), target)) {
        problem = path + " is covered" + (hits.empty() ? std::string(" by nothing that takes taps")
                                                         : " by " + hits.front()->Path());
        return false;
    }
    return true;
}

}  // namespace

// Handles everything due up to the current frame, so events for frames that passed without a call
// are caught up, in order. Calling it twice in a frame repeats nothing.
void InputScript::Feed(World& world, const AppEventSink& deliver) {
    long long frame = world.frameCount();
    float height = static_cast<float>(world.screenHeight());
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        // The script's y runs the opposite way to the input's: at height 960, a y of 100 becomes
        // 860. Tap centres are already in screen space and skip this.
        Vector2 screen{e.position.x, height - e.position.y};
        switch (e.kind) {
            case ScriptEvent::Kind::PointerDown: world.input().PushPointer(InputState::PointerEvent::Down, screen); break;
            case ScriptEvent::Kind::PointerMove: world.input().PushPointer(InputState::PointerEvent::Move, screen); break;
            case ScriptEvent::Kind::PointerUp: world.input().PushPointer(InputState::PointerEvent::Up, screen); break;
            case ScriptEvent::Kind::Key: {
                KeyCode key = KeyCodeFromName(e.key);
                // Press and release are pushed together, so a script cannot hold a key across
                // frames.
                world.input().PushKey(key, true);
                world.input().PushKey(key, false);
                break;
            }
            case ScriptEvent::Kind::App:
                if (deliver)
                    deliver(e.app);
                else
                    world.app().Handle(e.app);
                break;
            case ScriptEvent::Kind::Tap: {
                // A press and a release at the element's centre, routed like
                // a player's; a tap that no player could make ends the run.
                std::string problem;
                Vector2 centre{};
                if (!TapPoint(e.path, centre, problem)) {
                    std::fprintf(stderr, "spindle: script frame %lld: %s; stopping\n", frame, problem.c_str());
                    world.quitRequested = true;
                    world.exitCode = 2;
                    // Drops the remaining events, those of this same frame included, so nothing
                    // more is fed while the run winds down.
                    next_ = events_.size();
                    return;
                }
                world.input().PushPointer(InputState::PointerEvent::Down, centre);
                world.input().PushPointer(InputState::PointerEvent::Up, centre);
                break;
            }
        }
    }
}
