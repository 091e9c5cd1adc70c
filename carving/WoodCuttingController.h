#pragma once
// The carving simulation of the game scene. It keeps the log's radius
// profile (one value per cell along the log, 1 = uncut, 0 = cut to the
// axis), turns the active tool's position into a cut, a smoothing, a polish
// or a paint of the cells under the tool head, moves the log mesh's vertices
// to show the new radii, scores the profile against the level's target
// silhouette and repairs cells cut too deep.
//
// Geometry: the log mesh is a cylinder around its local x axis, radius 1,
// x from -1.5 to 1.5, with radial unit normals. `_MinPoint` marks the log's
// left end (x) and lower surface (y), `_MaxPoint` its right end (x) and axis
// height (y), both in world space. Tools work from below: the tool's
// `_ChiselTop` mark reaches the wood once it is above `_MinPoint`.y.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/SceneSingleton.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"

class WoodCuttingController : public SceneSingleton<WoodCuttingController> {
public:
    // ---- scene data ----
    int _WoodStrengthSize = 256;  // N, the number of cells along the log
    Ref<Transform> _MinPoint;
    Ref<Transform> _MaxPoint;
    Ref<MeshFilter> logMeshFilter;
    // The scene's target picture; replaced at start-up by the active level's shape.
    std::shared_ptr<Texture2D> TargetTexture;
    Ref<Renderer> _TargetTextureQuadRenderer;
    Ref<Renderer> LogRenderer;
    int _SmoothRange = 2;  // smoothing half-width in cells, at least 1
    Ref<Transform> ToolInstantiatePoint;

    // The shape sprite of the level being played, or null; read once at
    // start-up. The game scene points it at the active level record.
    std::function<std::shared_ptr<Sprite>()> ActiveLevelShape;

    // ---- run time, shared with the tools and the tool panel ----
    Color PaintColor = Color::White();
    Ref<GameObject> ActiveTool;

    // Raised for every cell cut below its target radius; the game scene flow
    // answers by offering the log repair.
    Event<> OnFixLogNeeded;
    // Raised after every repair, whoever asked for it (the button, key P), so
    // the offer can be withdrawn and the tool taken out of the mended wood.
    Event<> OnLogRepaired;

    // ---- operations ----
    float GetLogWidth() const;
    // A tool hands over its head: height in world units, width as a fraction
    // of the log's length, picture, and the mark at the head's top edge.
    void AssignValues(float chiselPower, float chiselRatio, std::shared_ptr<Sprite> chiselSprite,
                      Transform* chiselTop);
    void ExecuteChiselMove(Vector3 chiselPosition);
    void ExecuteSmooth(Vector3 toolPosition);
    void ExecutePolishMove(Vector3 toolPosition);
    void ExecutePaintWood(Vector3 toolPosition);
    bool IsContacting() const { return _isContacting; }
    // The finger holding the tool was lifted: nothing works the wood until
    // the next step says otherwise, so the tool's effect and pulses stop.
    void EndContact() { _isContacting = false; }

    float CalculatePercentage() const;
    float CalculateEasierPercentage() const;
    float GetLevelOfCarve() const;
    void FixLog();
    void SetRotateSpeed(float speed);

    // Runs the start-up now unless it has run; Start and AssignValues call it,
    // so a tool that starts first still gets a head sized to the profile.
    void EnsureStartedUp();
    bool startedUp() const { return startedUp_; }

    // ---- read access for the game's panels, the dump and tests ----
    const std::vector<float>& woodStrengths() const { return _woodStrengths; }
    const std::vector<float>& chiselStrengths() const { return _chiselStrengths; }
    const std::vector<float>& targetStrengths() const { return _targetStrengths; }
    const std::vector<std::vector<int>>& vertexBuckets() const { return dictionaryVerts; }
    float baselinePercentage() const { return _baselinePercentage; }
    float powerSize() const { return _PowerSize; }
    float chiselPower() const { return _ChiselPower; }
    float chiselRatio() const { return _ChiselRatio; }
    const std::shared_ptr<Sprite>& chiselSprite() const { return _ChiselSprite; }
    const std::shared_ptr<Texture2D>& polishTexture() const { return _PolishTexture; }
    const std::shared_ptr<Texture2D>& paintTexture() const { return _PaintTexture; }
    // How many over-cut cells asked for the repair offer so far.
    std::uint64_t fixLogRequests() const { return fixLogRequests_; }
    // Whether the target came from the active level (false: the scene's picture).
    bool targetFromLevel() const { return targetFromLevel_; }

    std::string TypeName() const override { return "WoodCuttingController"; }

protected:
    // Registers the dump section; the scene data is set, nothing has started.
    void Awake() override;
    // Singletons are bound and the active level is known.
    void Start() override;
    // Key P: logs the score and repairs the log.
    void Update() override;

private:
    void ProcessPolish();
    void ProcessLog();
    void ProcessPaint();
    void ProcessTargetTexture();
    void AssignWoodStrengths();
    // Whether the end marks give the log a positive, finite length; the
    // first refusal says so in the log, later ones are quiet.
    bool LogLengthUsable();
    void ProcessChisel();
    void CutWood(float position, float strength);
    bool FinishingHeadInWood(float& strength);
    void SmoothWood(float position, float strength);
    void PolishWood(float position, float strength);
    void PaintWood(float position, float strength);
    template <class Touch>
    bool TouchSurface(float position, float strength, Touch&& touch) const;
    // The cut and the smoother's shared walk: every cell under the head whose
    // wood stands above the head's level takes newValue(k, wood, level), moves
    // its vertices and is checked against the target; sets the contact flag.
    template <class NewValue>
    void LowerCellsUnderHead(float position, float strength, NewValue&& newValue);
    void MistakeCheck(int index);
    // Mean absolute distance of the profile from the target radius.
    float ProfileError() const;

    // The tool step's strength: how far the head's top is above the lower
    // surface, or 0 when there is no head yet.
    float HeadStrength() const;
    float PositionAlongLog(Vector3 toolPosition) const;
    // The head columns of a window that lie over the log: i from first to
    // last (exclusive), cell start + i. Empty when the window is empty.
    struct Window {
        int start = 0;
        int end = 0;
        int firstColumn = 0;
        int lastColumn = 0;
        bool empty() const { return end <= start; }
    };
    Window HeadWindow(float position) const;
    // How far head column i reaches above the lower surface, 0.._PowerSize.
    float CutDepth(int column, float strength) const;
    // Moves the vertices of cell k to radius `level` in the working copy.
    void MoveCellVertices(int k, float level);
    void MarkDirty(const std::vector<int>& bucket);
    // Sends the changed range of the working copy to the mesh.
    void WriteBackVertices();

    std::vector<float> _woodStrengths;
    std::vector<float> _chiselStrengths;
    std::vector<float> _targetStrengths;
    float _PowerSize = 0.0f;
    float _ChiselPower = 0.0f;
    float _ChiselRatio = 0.0f;
    std::shared_ptr<Sprite> _ChiselSprite;
    Ref<Transform> _ChiselTop;
    std::vector<std::vector<int>> dictionaryVerts;  // cell -> vertex indices, ascending
    bool _isContacting = false;
    float _baselinePercentage = 0.0f;
    std::shared_ptr<Texture2D> _PolishTexture;
    std::shared_ptr<Texture2D> _PaintTexture;

    // The controller's copy of the log mesh's arrays: the vertices as last
    // written and the normals, which never change. Kept so a step touches
    // only the vertices of the cells it changes.
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;

    bool startedUp_ = false;
    bool targetFromLevel_ = false;
    bool lengthRefused_ = false;
    std::uint64_t fixLogRequests_ = 0;
};
