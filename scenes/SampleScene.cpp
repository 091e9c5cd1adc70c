#include "scenes/SampleScene.h"

#include "carving/LogProfileTexture.h"
#include "carving/TargetShowThrough.h"
#include "carving/WoodCuttingController.h"
#include "data/GameDataAssets.h"
#include "data/PersistentData.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "level/RestartQuestion.h"
#include "scenes/GameOverPanel.h"
#include "scenes/GameSceneHud.h"
#include "scenes/LatheArt.h"
#include "menus/BuyToolPanel.h"
#include "scenes/BuyToolPopup.h"
#include "scenes/GameToolPanels.h"
#include "scenes/GuideBuilder.h"
#include "scenes/LatheControls.h"
#include "scenes/LatheFraming.h"
#include "scenes/LogMesh.h"
#include "scenes/QuadMesh.h"
#include "scenes/RestartQuestionPopup.h"
#include "scenes/WoodGrain.h"
#include "showcase/PieceRecorder.h"

namespace {

constexpr float kLogScale = 1.5f;          // mesh units -> world units (uniform, so the target reads right)
constexpr float kLogLength = 3.0f * kLogScale;
constexpr float kAxisY = 1.5f;
constexpr float kStartRotateSpeed = 2.0f;  // the log material's own spin, turns per second
constexpr int kSmoothRange = 4;            // cells each side of a smoothed cell
constexpr float kViewHalfHeight = 6.5f;    // world units from the screen's middle to its top

// The scene's own target picture, shown until the active level's replaces it.
constexpr const char* kDefaultShape = "sprites/shapes/level_01.png";

// The log is turned from `wood`, the species the player chose (null: the
// grain as drawn).
GameObject* BuildLog(Transform* lathe, const WoodSpecies* wood) {
    GameObject* log = GameObject::Create("Log", lathe);
    log->transform()->SetLocalScale({kLogScale, kLogScale, kLogScale});
    auto* filter = log->AddComponent<MeshFilter>();
    filter->sharedMesh = BuildLogMesh(GameLogMeshShape());
    auto* renderer = log->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("log");
    material->name = "Log";
    // The grain picture tiles both ways; it repeats along the log.
    material->SetMainTexture(WoodGrain::For(wood));
    material->SetFloat("_RotateSpeed", kStartRotateSpeed);
    material->SetFloat("_Opaque", 1.0f);  // solid wood: nothing behind it shows through
    renderer->SetMaterial(material);
    return log;
}

GameObject* BuildTargetQuad(Transform* lathe) {
    GameObject* quad = GameObject::Create("TargetQuad", lathe);
    // The picture's full height stands for the log's length, its middle row for
    // the axis. It stands behind the log, drawn before it, so it shows only
    // where a cut went below the target (TargetShowThrough keeps its mesh to
    // those parts); on the wood the log shader draws the target's outline.
    // Only the band of rows the log's diameter covers is drawn: the rows
    // above and below it are clear in every shape and would cost a blended
    // pass over them for nothing.
    constexpr float kBand = 2.0f * kLogScale / kLogLength;  // the diameter as a share of the picture
    quad->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    quad->transform()->SetLocalScale({kLogLength, kLogLength * kBand, 1.0f});
    auto mesh = BuildQuadMesh();
    const float v0 = 0.5f - kBand * 0.5f, v1 = 0.5f + kBand * 0.5f;
    mesh->SetUV({{0, v0}, {1, v0}, {0, v1}, {1, v1}});
    quad->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* renderer = quad->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("unlit");
    material->name = "Target";
    material->SetMainColor({0.55f, 0.9f, 1.0f, 0.6f});
    renderer->SetMaterial(material);
    renderer->sortingOrder = -1;  // the log (0) covers it
    return quad;
}

Transform* Mark(const char* name, Transform* parent, Vector3 local) {
    GameObject* mark = GameObject::Create(name, parent);
    mark->transform()->SetLocalPosition(local);
    return mark->transform();
}

}  // namespace

void BuildSampleScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Portrait framing: the lathe in the upper half, the tools rising from below.
    auto* view = camera->AddComponent<Camera>();
    view->orthographicSize = kViewHalfHeight;
    view->backgroundColor = {0.16f, 0.14f, 0.13f, 1.0f};
    camera->transform()->SetPosition({0, 0, -10});
    auto* framing = camera->AddComponent<LatheFraming>();
    framing->_HalfHeight = kViewHalfHeight;

    GameObject* lathe = GameObject::Create("Lathe");
    lathe->transform()->SetPosition({0.0f, kAxisY, 0.0f});
    const std::shared_ptr<WoodSpecies> wood = GameDataAssets::Woods()->Chosen();
    GameObject* log = BuildLog(lathe->transform(), wood.get());
    GameObject* quad = BuildTargetQuad(lathe->transform());
    const float half = kLogLength * 0.5f;
    Transform* minPoint = Mark("MinPoint", lathe->transform(), {-half, -kLogScale, 0.0f});
    Transform* maxPoint = Mark("MaxPoint", lathe->transform(), {half, 0.0f, 0.0f});
    Transform* toolPoint = Mark("ToolInstantiatePoint", lathe->transform(), {0.0f, -2.0f * kLogScale - 0.5f, 0.0f});
    // On its side the tool waits nearer the log: its head 0.2 units below
    // the wood (a head is at most 0.64 high), its handle hanging 1.75 below.
    framing->_ToolPoint = Ref<Transform>(toolPoint);
    framing->_ToolPointY = -2.0f * kLogScale - 0.5f;
    framing->_LandscapeToolPointY = -kLogScale - 0.84f;
    framing->_LandscapeBand = {kAxisY - kLogScale - 0.84f - 1.75f - 0.1f, kAxisY + kLogScale + 0.15f};

    GameObject* holder = GameObject::Create("WoodCuttingController");
    auto* controller = holder->AddComponent<WoodCuttingController>();
    controller->_WoodStrengthSize = GameLogMeshShape().cells;
    controller->_SmoothRange = kSmoothRange;
    controller->_MinPoint = minPoint;
    controller->_MaxPoint = maxPoint;
    controller->logMeshFilter = log->GetComponent<MeshFilter>();
    controller->LogRenderer = log->GetComponent<MeshRenderer>();
    controller->_TargetTextureQuadRenderer = quad->GetComponent<MeshRenderer>();
    quad->AddComponent<TargetShowThrough>()->_Controller = controller;
    controller->ToolInstantiatePoint = toolPoint;
    if (wood) {
        controller->WoodSpecies = wood->ID;
        controller->WoodHardness = wood->Hardness;
    }
    auto* profile = log->AddComponent<LogProfileTexture>();
    profile->_Controller = controller;
    profile->_LogRenderer = controller->LogRenderer;
    controller->TargetTexture = Resources::LoadTexture(kDefaultShape);
    controller->ActiveLevelShape = []() -> std::shared_ptr<Sprite> {
        PersistentData* data = PersistentData::Instance();
        if (!data || !data->ActiveLevelData) return nullptr;
        return data->ActiveLevelData->ShapeSprite;
    };

    BuildLatheArt({kAxisY, half, kLogScale});
    GameObject* hum = GameObject::Create("LatheHum");
    auto* source = hum->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("sounds/lathe_hum.wav");
    source->loop = true;
    source->SetVolume(0.25f);
    LatheControls* controls = LatheControls::Build(controller);
    auto* manager = GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
    manager->_Controller = controller;
    manager->_FixLogButton = controls->_FixButton;
    GameObject* match = controls->_MatchLabel->transform()->parent()->gameObject();
    // One stage per tool area; the match meter shows while the profile is being shaped.
    RectTransform* carveTools = nullptr;
    for (const GameToolPanels::StageArea& area : GameToolPanels::Build(controls->_SafeArea, controls->_Layout)) {
        if (area.category == "Chisel")
            if (Transform* row = area.area->transform()->Find("Tools/Row")) carveTools = RectTransform::Of(row);
        GameSceneManager::SceneObjectList stage;
        stage.Objects.push_back(area.area);
        if (area.category == "Chisel" || area.category == "Smoother") stage.Objects.push_back(match);
        area.next->onClick.Subscribe([manager] { manager->Button_Next(); });
        manager->_Stages.push_back(stage);
        controls->AddBottomRow(static_cast<RectTransform*>(area.area->transform()));
    }
    GameSceneHud::Build(controls->_SafeArea, manager, controls->_Layout);
    // The first level's hints, the star marks and the too-deep warning.
    GuideBuilder::Build({controls, manager, controller, carveTools});
    // The match meter is the in-game UI the stages leave; the panel hides it too.
    LevelCompletePanel* panel = BuildGameOverPanel({manager, log, match, controller});
    // A passed level's piece goes to the shelf with the input that made it.
    auto* recorder = GameObject::Create("PieceRecorder")->AddComponent<PieceRecorder>();
    recorder->_Controller = controller;
    recorder->_Manager = manager;
    recorder->_Panel = panel;
    // Over everything else of the scene's canvas.
    BuyToolPanel* buy = BuyToolPopup::Build(controls->transform());
    controls->AddCardAboveBanner(static_cast<RectTransform*>(buy->transform()->Find("SafeArea/Panel")));
    RestartQuestion* question = RestartQuestionPopup::Build(controls->transform(), manager);
    question->_Controller = controller;
    controls->AddCardAboveBanner(static_cast<RectTransform*>(question->transform()->Find("SafeArea/Panel")));
}
