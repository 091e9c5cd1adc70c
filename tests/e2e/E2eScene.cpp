/*
 * Builds a scene in code and reports where its parts land on screen, so that another process can
 * aim clicks and sample pixels. RegisterE2eScene gives SceneManager the BuildScene callback, which
 * creates the objects and then hands pointers to the ones of interest to an E2eDirector. The
 * director's Update counts frames, prints the positions once, and later counts down to the quit
 * that the button's handler arms. Those pointers are raw and used unchecked, so the objects have
 * to stay alive while the director updates.
 */
#include "tests/e2e/E2eScene.h"

#include <cmath>
#include <cstdio>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"

namespace {

constexpr float kPi = 3.14159265f;

// Makes an open tube along the x axis, without end caps. Vertices are stored ring by ring, so 48
// rings of 48 segments give 2304 vertices and 47 * 48 * 6 = 13536 indices. It needs at least two
// rings, because positions and UVs divide by rings - 1.
std::shared_ptr<Mesh> Cylinder(int rings, int segments, float length, float radius) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // Dividing by rings - 1 puts the first and last rings exactly on the ends: a length of
            // 5 runs from -2.5 to 2.5.
            float x = -length / 2 + length * static_cast<float>(i) / static_cast<float>(rings - 1);
            v.push_back({x, radius * std::cos(a), radius * std::sin(a)});
            n.push_back({0, std::cos(a), std::sin(a)});
            uv.push_back({static_cast<float>(i) / static_cast<float>(rings - 1),
                          static_cast<float>(j) / static_cast<float>(segments)});
        }
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // The modulo closes the tube by joining the last segment to the first: with 48
            // segments, at(0, 48) is 0. Without it the index would land on the next ring.
            auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * segments + (s % segments)); };
            // Clockwise as the camera sees the front.
            idx.insert(idx.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j), at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUV(uv);
    mesh->SetTriangles(idx);
    return mesh;
}

// Screen y grows upwards here while the printed pixels count down from the top, so y is flipped:
// 200 on a screen 960 high becomes 760.
Vector2 TopLeft(Vector2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

void Probe(const char* name, Vector2 screen) {
    Vector2 p = TopLeft(screen);
    std::printf("e2e: probe %s %d %d\n", name, static_cast<int>(p.x), static_cast<int>(p.y));
}

// Reports the probes once the layout is on screen, and quits after the click.
class E2eDirector : public Component {
public:
    Button* button = nullptr;
    Text* label = nullptr;
    Text* buttonLabel = nullptr;
    Image* buttonImage = nullptr;
    Transform* mesh = nullptr;
    // Updates left before quitting; zero or less means no countdown is running.
    int quitIn = -1;

protected:
    void Update() override {
        // The counter equals 3 on a single Update, so the report is printed once.
        if (++frames_ == 3) {
            Probe("mesh", Camera::main()->WorldToScreenPoint(mesh->position()).xy());
            RectTransform* b = button->gameObject()->GetComponent<Graphic>()->rectTransform();
            Rect r = b->screenRect();
            Probe("button", {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            // Six pixels in from the lower left corner, so the point lies inside the rect and not
            // on its edge.
            Probe("buttoncorner", {r.x + 6, r.y + 6});
            Rect t = label->rectTransform()->screenRect();
            // With y growing upwards, the label's top edge is yMax, which is what gets flipped;
            // width and height need no conversion.
            std::printf("e2e: labelrect %d %d %d %d\n", static_cast<int>(t.x),
                        static_cast<int>(Screen::height() - t.yMax()), static_cast<int>(t.width),
                        static_cast<int>(t.height));
            std::printf("e2e: bestfit %d\n", label->bestFitSize());
            std::printf("e2e: ready\n");
            // Output to a pipe is normally block buffered, so without the flush a reader could
            // wait for these lines until the program exits.
            std::fflush(stdout);
        }
        // The first test stops the decrement at zero, so Quit is called once per countdown.
        if (quitIn > 0 && --quitIn == 0) Application::Quit();
    }

private:
    int frames_ = 0;
};

GameObject* AddImage(const std::string& name, Transform* parent, Color color) {
    GameObject* go = UI::CreateUIObject(name, parent);
    go->AddComponent<Image>()->color = color;
    return go;
}

void BuildScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    cam->backgroundColor = {0.08f, 0.1f, 0.16f, 1};
    camera->transform()->SetPosition({0, 0, -10});

    GameObject* log = GameObject::Create("Log");
    log->AddComponent<MeshFilter>()->sharedMesh = Cylinder(48, 48, 5.0f, 1.2f);
    auto* renderer = log->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::make_shared<Material>("lit"));
    renderer->material()->SetMainColor({0.95f, 0.55f, 0.15f, 1});
    log->transform()->SetPosition({0, 1.8f, 0});

    GameObject* coin = GameObject::Create("Coin");
    auto* sprite = coin->AddComponent<SpriteRenderer>();
    sprite->sprite = Resources::LoadSprite("sprites/ui/circle.png");
    sprite->color = {0.2f, 0.6f, 1.0f, 1};
    coin->transform()->SetPosition({-1.6f, -1.2f, 0});

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({1.6f, -1.4f, 0});
    auto* effect = sparks->AddComponent<ParticleSystem>();
    effect->startColor = {1.0f, 0.85f, 0.3f, 1};
    effect->startSize = 0.25f;
    effect->startSpeed = 1.5f;
    effect->rateOverTime = 40;
    effect->gravityModifier = 0.1f;
    auto* effectRenderer = sparks->AddComponent<ParticleSystemRenderer>();
    effectRenderer->material()->SetMainTexture(Resources::LoadTexture("sprites/particles/sparkle.png"));
    effectRenderer->material()->SetFloat("_Lerp", 0.3f);

    GameObject* hum = GameObject::Create("Lathe Hum");
    auto* source = hum->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("sounds/lathe_hum.wav");
    source->loop = true;
    source->SetVolume(0.3f);

    GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
    auto* root = static_cast<RectTransform*>(canvas->transform());

    GameObject* title = UI::CreateUIObject("Title", root);
    auto* titleRect = static_cast<RectTransform*>(title->transform());
    titleRect->AnchorAt({0.5f, 1.0f}, {0, -60}, {900, 160});
    auto* label = title->AddComponent<Text>();
    label->SetText("Spindle turns wood into shapes");
    label->alignment = TextAnchor::MiddleCenter;
    label->resizeTextForBestFit = true;
    // The text has 30 characters and the box is 900 wide, about 30 units each, so size 150 cannot
    // fit on one line and best fit has to choose a smaller one.
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 150;
    label->fontSize = 150;
    label->color = Color::White();

    GameObject* view = AddImage("Scroll View", root, {0.2f, 0.2f, 0.25f, 1});
    static_cast<RectTransform*>(view->transform())->AnchorAt({0.5f, 0.0f}, {0, 520}, {960, 220});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = UI::CreateUIObject("Content", view->transform());
    auto* contentRect = static_cast<RectTransform*>(content->transform());
    contentRect->AnchorAt({0, 0.5f}, {0, 0}, {100, 200});
    contentRect->pivot = {0, 0.5f};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->padding = {20, 20, 10, 10};
    row->childAlignment = TextAnchor::MiddleLeft;
    // Twelve tiles of 160 and eleven gaps of 20 take 2140 units, over twice the 960 of the view,
    // so the row has something to scroll.
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 12; ++i) {
        // Runs from 0 at the first tile to 1 at the twelfth, so red climbs from 0.3 to 0.9 while
        // green falls from 0.8 to 0.3.
        float k = static_cast<float>(i) / 11.0f;
        GameObject* tile = AddImage("Tile" + std::to_string(i), content->transform(), {0.3f + 0.6f * k, 0.8f - 0.5f * k, 0.9f, 1});
        static_cast<RectTransform*>(tile->transform())->sizeDelta = {160, 180};
    }
    scroll->content = contentRect;

    GameObject* buttonObject = AddImage("Button", root, {0.85f, 0.15f, 0.15f, 1});
    static_cast<RectTransform*>(buttonObject->transform())->AnchorAt({0.5f, 0.0f}, {0, 200}, {600, 180});
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* buttonText = UI::CreateUIObject("Text", buttonObject->transform());
    static_cast<RectTransform*>(buttonText->transform())->StretchToParent(10, 10, 10, 10);
    auto* buttonLabel = buttonText->AddComponent<Text>();
    buttonLabel->SetText("Press me");
    buttonLabel->fontSize = 70;
    buttonLabel->alignment = TextAnchor::MiddleCenter;

    GameObject* directorObject = GameObject::Create("Director");
    auto* director = directorObject->AddComponent<E2eDirector>();
    // These fields must be filled before the director's third Update, which dereferences the
    // button, label and mesh.
    director->button = button;
    director->label = label;
    director->buttonLabel = buttonLabel;
    director->buttonImage = buttonObject->GetComponent<Image>();
    director->mesh = log->transform();
    // The lambda holds the bare director pointer, so the director must live as long as the button
    // can be clicked.
    button->onClick.Subscribe([director] {
        director->buttonImage->color = {0.1f, 0.8f, 0.2f, 1};
        director->buttonLabel->SetText("Done");
        std::printf("e2e: clicked\n");
        std::fflush(stdout);
        // Leaves several frames for the green button and its new text to be drawn before the
        // program quits; another click starts the count again.
        director->quitIn = 10;
    });
}

}  // namespace

void RegisterE2eScene() { SceneManager::RegisterScene("E2eTestScene", BuildScene); }
