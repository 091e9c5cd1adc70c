/*
 * Builds the lathe's tools in code and registers each as a named template. Registration pairs a
 * row of look data with a builder; when run, the builder makes an object with its tool component,
 * two markers spanning the head, layered sprites and a particle effect, and hands these parts to
 * the component's fields. The ID that names a template also looks up the title players read, so a
 * new tool needs an entry in both places.
 */
#include "scenes/ToolTemplates.h"

#include <functional>

#include "framework/TemplateLibrary.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "tools/ChiselTool.h"
#include "tools/PaintTool.h"
#include "tools/PolishTool.h"
#include "tools/SmoothTool.h"

namespace {

enum class Effect { Chips, Dust, Sparkle, Spray };

// Rows are filled by position, so a field added or moved here must be matched in each Register
// call. Copying a row copies only the text pointers, so the texts must outlive the templates, as
// string literals do.
struct ToolLook {
    const char* name;
    const char* head;
    float width;     // head width, world units (the cut window)
    float height;    // head height, world units (the deepest cut)
    float hardness;  // share of the finger's travel followed in the wood
    Effect effect;
    bool chiselShank;
};

SpriteRenderer* AddSprite(GameObject* parent, const char* name, const char* path, Vector3 local, Vector2 size,
                          int order) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    auto sprite = Resources::LoadSprite(path);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    // Dividing by the sprite's own size makes the picture cover `size` world units: one 2 units
    // wide, asked to be 0.5 wide, gets an x scale of 0.25. A picture that did not load counts as 1
    // by 1, so no null sprite is read.
    Vector2 natural = sprite ? sprite->size() : Vector2{1.0f, 1.0f};
    go->transform()->SetLocalScale({size.x / natural.x, size.y / natural.y, 1.0f});
    return renderer;
}

// How each effect flies: wood chips spray out and fall, dust drifts,
// sparkles twinkle close to the head, paint mists in the brush's colour.
struct EffectLook {
    const char* picture;
    Color color;
    float size, speed, rate, gravity, lifetime, cone;
};

EffectLook LookOf(Effect effect) {
    switch (effect) {
        case Effect::Chips: return {"sprites/particles/chip.png", {0.93f, 0.78f, 0.55f, 1}, 0.16f, 3.0f, 40, 1.2f, 0.6f, 50};
        // The slightly negative gravity lets dust drift upwards, while chips and spray fall.
        case Effect::Dust: return {"sprites/particles/dust.png", {0.90f, 0.84f, 0.72f, 0.8f}, 0.28f, 0.8f, 30, -0.05f, 1.0f, 70};
        case Effect::Sparkle: return {"sprites/particles/sparkle.png", {1.0f, 0.95f, 0.7f, 1}, 0.22f, 0.6f, 20, 0.0f, 0.5f, 80};
        case Effect::Spray: return {"sprites/particles/spray.png", Color::White(), 0.2f, 1.6f, 45, 0.3f, 0.5f, 35};
    }
    // Reached only by a value outside the enum, so that every path returns a look.
    return {"sprites/particles/dust.png", Color::White(), 0.2f, 1.0f, 20, 0, 1, 30};
}

// The effect sits at the head's top edge, where the tool meets the wood.
// It waits for the tool to start it.
ParticleSystem* AddEffect(GameObject* tool, Effect effect, float height) {
    GameObject* go = GameObject::Create("Vfx", tool->transform());
    go->transform()->SetLocalPosition({0.0f, height, -0.1f});
    EffectLook look = LookOf(effect);
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->startColor = look.color;
    particles->startSize = look.size;
    particles->startSpeed = look.speed;
    particles->rateOverTime = look.rate;
    particles->gravityModifier = look.gravity;
    particles->startLifetime = look.lifetime;
    particles->coneAngle = look.cone;
    // Well above what the looks need: dust, the densest, emits 30 a second for 1 second each, so
    // about 30 are alive at once.
    particles->maxParticles = 200;
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 20;
    renderer->material()->SetMainTexture(Resources::LoadTexture(look.picture));
    renderer->material()->SetFloat("_Lerp", 0.0f);
    return particles;
}

// T must offer the fields assigned below; the head's box, its picture and the effect's height all
// come from `look`, so they stay in step.
template <class T>
GameObject* BuildTool(const ToolLook& look, Transform* parent) {
    GameObject* go = GameObject::Create(look.name, parent);
    T* tool = go->AddComponent<T>();
    tool->_MoveHardness = look.hardness;

    // The tool's origin is the middle of the head's lower edge.
    GameObject* start = GameObject::Create("_ChiselStart", go->transform());
    // The markers are opposite corners of the head: a 0.40 by 0.45 head gives (-0.20, 0) and
    // (0.20, 0.45).
    start->transform()->SetLocalPosition({-look.width * 0.5f, 0.0f, 0.0f});
    GameObject* end = GameObject::Create("_ChiselEnd", go->transform());
    end->transform()->SetLocalPosition({look.width * 0.5f, look.height, 0.0f});
    tool->_ChiselStart = start->transform();
    tool->_ChiselEnd = end->transform();

    tool->_SpriteRenderer =
        AddSprite(go, "Head", look.head, {0.0f, look.height * 0.5f, 0.0f}, {look.width, look.height}, 12);
    // The shank spans y 0 to -0.6 and its handle -0.55 to -1.75, a small overlap that hides the
    // joint. Without a shank the handle starts right at the head's lower edge.
    if (look.chiselShank) {
        AddSprite(go, "Shank", "sprites/tools/chisel_shank.png", {0.0f, -0.3f, 0.0f}, {0.12f, 0.6f}, 11);
        AddSprite(go, "Handle", "sprites/tools/tool_handle.png", {0.0f, -1.15f, 0.0f}, {0.3f, 1.2f}, 10);
    } else {
        AddSprite(go, "Handle", "sprites/tools/tool_handle.png", {0.0f, -0.6f, 0.0f}, {0.3f, 1.2f}, 10);
    }
    tool->_Vfx = AddEffect(go, look.effect, look.height);
    return go;
}

struct ToolName {
    const char* id;
    const char* title;
};
// The shop's name label is of the Written kind, so each title is also a key of the localization
// table.
constexpr ToolName kToolTitles[] = {
    {"ChiselPointed", "Pointed chisel"}, {"ChiselRound", "Round chisel"}, {"ChiselFlat", "Flat chisel"},
    {"Smoother", "Smoother"},           {"Polisher", "Polisher"},        {"PaintBrush", "Paint brush"},
};

void Register(const ToolLook& look, std::function<GameObject*(const ToolLook&, Transform*)> build) {
    // `look` refers to a temporary of the caller, so the builder captures its own copy and can run
    // after this call returns.
    ToolLook copy = look;
    TemplateLibrary::Register(Template(std::string("Tool_") + look.name,
                                       [copy, build](Transform* parent) { return build(copy, parent); }));
}

}  // namespace

void RegisterToolTemplates() {
    // Among the chisels a wider head follows the finger less: 0.40 wide takes 0.40 of the travel,
    // 0.60 wide only 0.30.
    const float h = 0.45f;
    Register({"ChiselPointed", "sprites/tools/chisel_pointed_head.png", 0.40f, h, 0.40f, Effect::Chips, true},
             BuildTool<ChiselTool>);
    Register({"ChiselRound", "sprites/tools/chisel_round_head.png", 0.50f, h, 0.35f, Effect::Chips, true},
             BuildTool<ChiselTool>);
    Register({"ChiselFlat", "sprites/tools/chisel_flat_head.png", 0.60f, h, 0.30f, Effect::Chips, true},
             BuildTool<ChiselTool>);
    Register({"Smoother", "sprites/tools/smoother_head.png", 0.70f, 0.35f, 0.50f, Effect::Dust, false},
             BuildTool<SmoothTool>);
    Register({"Polisher", "sprites/tools/polisher_head.png", 0.70f, 0.35f, 0.60f, Effect::Sparkle, false},
             BuildTool<PolishTool>);
    Register({"PaintBrush", "sprites/tools/brush_head.png", 0.50f, h, 0.70f, Effect::Spray, false},
             [](const ToolLook& look, Transform* parent) {
                 GameObject* go = BuildTool<PaintTool>(look, parent);
                 auto* brush = go->GetComponent<PaintTool>();
                 // The layer matches the head's size and place but sorts at 13, just above the
                 // head's 12, so it covers the head and stays under the particles at 20.
                 brush->_PaintLayer = AddSprite(go, "PaintLayer", "sprites/tools/brush_paint_layer.png",
                                                {0.0f, look.height * 0.5f, -0.01f}, {look.width, look.height}, 13);
                 return go;
             });
}

std::string ToolTitle(const std::string& id) {
    for (const ToolName& name : kToolTitles)
        if (id == name.id) return name.title;
    return id;
}
