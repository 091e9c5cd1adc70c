/*
 * Builds a small lathe scene in code and drives the carving controller through it, one tool move
 * at a time. The constructor registers a scene builder, boots the app into that scene and steps
 * one frame, after which the controller and the chisel transform are ready. A test then hands over
 * a head with UseHead and calls the move methods. Each move first sets the height of the shared
 * chisel transform, from which the controller takes its depth.
 */
#include "CarvingRig.h"

#include "scenes/LogMesh.h"

std::shared_ptr<Texture2D> MakePicture(int w, int h, const std::function<int(int x, int y)>& alpha) {
    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = texture->RawPixel(x, y);
            p[0] = p[1] = p[2] = 200;
            p[3] = static_cast<std::uint8_t>(alpha(x, y));
        }
    texture->name = "test picture";
    return texture;
}

std::shared_ptr<Sprite> HeadSprite(const std::vector<int>& tops, int height) {
    // A top is a row index, inclusive: {1} at height 2 fills rows 0 and 1, yet counts as 1/2 of
    // the height. With -1 no row qualifies.
    auto picture = MakePicture(static_cast<int>(tops.size()), height,
                               [&](int x, int y) { return y <= tops[static_cast<std::size_t>(x)] ? 255 : 0; });
    return Sprite::FromTexture(picture);
}

std::shared_ptr<Sprite> HalfHead(int width) { return HeadSprite(std::vector<int>(static_cast<std::size_t>(width), 1), 2); }

std::shared_ptr<Texture2D> TargetPicture(const std::vector<int>& depthRows, int height) {
    const int lower = height / 4;
    const int centre = height / 2;
    return MakePicture(static_cast<int>(depthRows.size()), height, [&](int x, int y) {
        int j = depthRows[static_cast<std::size_t>(x)];
        // Symmetric about the axis, as the shape pictures are.
        int mirrored = y >= centre ? 2 * centre - 1 - y : y;
        return mirrored >= lower + j && mirrored < centre ? 255 : 0;
    });
}

CarvingRig::CarvingRig(RigConfig config) : config_(std::move(config)) {
    // The builder below reads this list, so it is filled before the scene is booted.
    if (config_.targetDepthRows.empty()) config_.targetDepthRows.assign(static_cast<std::size_t>(config_.cells), 0);
    SceneManager::RegisterScene("CarvingRig", [this] {
        GameObject* lathe = GameObject::Create("Lathe");
        GameObject* log = GameObject::Create("Log", lathe->transform());
        filter_ = log->AddComponent<MeshFilter>();
        filter_->sharedMesh = BuildLogMesh({config_.cells, 4});
        auto* logRenderer = log->AddComponent<MeshRenderer>();
        GameObject* quad = GameObject::Create("TargetQuad", lathe->transform());
        quad->AddComponent<MeshFilter>();
        auto* quadRenderer = quad->AddComponent<MeshRenderer>();
        GameObject* minPoint = GameObject::Create("MinPoint", lathe->transform());
        minPoint->transform()->SetPosition({0, 0, 0});
        GameObject* maxPoint = GameObject::Create("MaxPoint", lathe->transform());
        maxPoint->transform()->SetPosition({4, 1, 0});
        GameObject* tool = GameObject::Create("Tool");
        chiselTop_ = GameObject::Create("ChiselTop", tool->transform())->transform();
        // The head starts below the lower surface at y = 0, clear of the wood until a strength is
        // set.
        chiselTop_->SetPosition({0, -1, 0});

        controller_ = GameObject::Create("Controller")->AddComponent<WoodCuttingController>();
        controller_->_WoodStrengthSize = config_.cells;
        controller_->_SmoothRange = config_.smoothRange;
        controller_->_MinPoint = minPoint->transform();
        controller_->_MaxPoint = maxPoint->transform();
        controller_->logMeshFilter = filter_;
        controller_->LogRenderer = logRenderer;
        controller_->_TargetTextureQuadRenderer = quadRenderer;
        // The shared pointer is captured by value below, which keeps the picture alive for as long
        // as the shape callback exists.
        auto picture = config_.picture ? config_.picture : TargetPicture(config_.targetDepthRows, config_.targetHeight);
        if (config_.levelShape)
            controller_->ActiveLevelShape = [picture] { return Sprite::FromTexture(picture); };
        else
            controller_->TargetTexture = picture;
    });
    app_.Boot("CarvingRig");
    app_.StepFrames(1);
}

void CarvingRig::UseHead(std::shared_ptr<Sprite> head, float ratio, float power) {
    // AssignValues takes power before ratio, the reverse of this method's order; both are floats,
    // so a swap would compile.
    controller_->AssignValues(power, ratio, std::move(head), chiselTop_);
}

// The lower surface lies at y = 0, so the strength serves directly as the height.
void CarvingRig::SetStrength(float strength) { chiselTop_->SetPosition({0.0f, strength, 0.0f}); }

float CarvingRig::CellStart(int k, float ratio) const {
    // The extra half cell keeps the start away from a cell border, where rounding could pick the
    // neighbour. For k = 2, 8 cells and ratio 0.25 the position is 0.3125 + 0.125 = 0.4375; the
    // window starts at 0.3125 * 8 = 2.5, truncated to cell 2.
    return (static_cast<float>(k) + 0.5f) / static_cast<float>(config_.cells) + ratio * 0.5f;
}

void CarvingRig::Chisel(float position, float strength) {
    SetStrength(strength);
    controller_->ExecuteChiselMove(At(position));
}

void CarvingRig::Smooth(float position, float strength) {
    SetStrength(strength);
    controller_->ExecuteSmooth(At(position));
}

void CarvingRig::Polish(float position, float strength) {
    SetStrength(strength);
    controller_->ExecutePolishMove(At(position));
}

void CarvingRig::Paint(float position, float strength, Color color) {
    SetStrength(strength);
    controller_->PaintColor = color;
    controller_->ExecutePaintWood(At(position));
}
