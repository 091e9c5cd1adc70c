#include "engine/core/Dump.h"

#include <map>

#include "engine/core/World.h"
#include "platform/diagnostics.h"
#include "platform/log.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace {

std::vector<std::pair<std::string, std::function<OrderedJson()>>>& Sections() {
    // A list rather than a map, so that the sections keep their order in the output. It lives as
    // long as the process, and whatever a section captures must stay valid until the section is
    // replaced.
    static std::vector<std::pair<std::string, std::function<OrderedJson()>>> sections;
    return sections;
}

OrderedJson Node(const GameObject* go) {
    OrderedJson node;
    node["name"] = go->name();
    node["active"] = go->activeSelf();
    OrderedJson components = OrderedJson::array();
    const Text* label = nullptr;
    const Component* control = nullptr;
    for (const auto& c : go->Components()) {
        if (!c->IsLive()) continue;
        components.push_back(c->TypeName());
        if (!label) label = dynamic_cast<const Text*>(c.get());
        if (!control && dynamic_cast<const ITapHandler*>(c.get())) control = c.get();
    }
    node["components"] = components;
    // What a label shows is its text as set last: localised labels and
    // formatted ones hold the text in the player's language.
    if (label) node["text"] = label->text();
    // A control takes taps when its handler is enabled and says it is
    // interactable (a disabled button, one under a group that blocks it, an
    // empty shelf place do not); whether it is shown is the "active" of the
    // object and its parents.
    if (control)
        node["interactable"] = control->enabled() && dynamic_cast<const ITapHandler*>(control)->IsInteractable();
    OrderedJson children = OrderedJson::array();
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->IsLive()) children.push_back(Node(child->gameObject()));
    node["children"] = children;
    return node;
}

}  // namespace

void Diagnostics::RegisterDumpSection(const std::string& name, std::function<OrderedJson()> section) {
    for (auto& entry : Sections())
        if (entry.first == name) {
            // Registering a name again replaces the function but keeps its place in the order.
            entry.second = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

namespace Dump {

OrderedJson ObjectTree(World& world) {
    OrderedJson tree;
    OrderedJson scene = OrderedJson::array();
    for (GameObject* go : world.activeScene().GetRootGameObjects()) scene.push_back(Node(go));
    OrderedJson persistent = OrderedJson::array();
    for (GameObject* go : world.persistentScene().GetRootGameObjects()) persistent.push_back(Node(go));
    tree["scene"] = scene;
    tree["persistent"] = persistent;
    return tree;
}

OrderedJson Preferences() {
    std::string path = Storage::PersistentDataPath() + "/" + PlayerPrefs::kFileName;
    // No file, a failed read, text that does not parse and a value that is not an object all give
    // the same empty object, so readers can rely on the type.
    if (!Storage::FileExists(path)) return OrderedJson::object();
    auto text = Storage::ReadAllText(path);
    if (!text) return OrderedJson::object();
    auto parsed = ParseJson(text.value());
    return parsed && parsed.value().is_object() ? parsed.value() : OrderedJson::object();
}

OrderedJson Snapshot(World& world) {
    OrderedJson out;
    out["frames"] = world.frameCount();
    out["scene"] = world.activeScene().name();
    out["objects"] = ObjectTree(world);
    out["preferences"] = Preferences();
    for (auto& [name, section] : Sections()) {
        try {
            out[name] = section();
        } catch (const std::exception& e) {
            Debug::LogError("dump section " + name + " failed: " + e.what());
            // A section that throws a standard exception shows up as null, and the sections after
            // it are still written.
            out[name] = nullptr;
        }
    }
    return out;
}

}  // namespace Dump
