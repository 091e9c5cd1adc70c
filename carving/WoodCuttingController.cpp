#include "carving/WoodCuttingController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "carving/CarvingDump.h"
#include "carving/FloatIndex.h"
#include "carving/ProfileComparison.h"
#include "platform/input.h"
#include "platform/log.h"

namespace {

constexpr float kHeadAlpha = 0.6f;    // a head pixel of at least this alpha is steel
constexpr float kShapeAlpha = 0.6f;   // a shape pixel above this alpha is wood to keep
constexpr float kRepairMargin = 0.2f; // a repaired cell stands this much above its target
// A normal shorter than this counts as having no direction; dividing by its length would blow up
// rounding noise.
constexpr float kNormalEpsilon = 0.00001f;

// A zero result puts the vertex on the axis in FixLog, where the normal's y and z are scaled by
// the cell's radius.
Vector3 UnitOrZero(Vector3 n) {
    float m = n.Magnitude();
    return m < kNormalEpsilon ? Vector3{} : n / m;
}

}  // namespace

// ---- lifecycle ----

void WoodCuttingController::Awake() { RegisterCarvingDumpSection(); }

void WoodCuttingController::Start() { EnsureStartedUp(); }

void WoodCuttingController::EnsureStartedUp() {
    if (startedUp_) return;
    startedUp_ = true;
    if (_WoodStrengthSize < 1) {
        Debug::LogError("WoodCuttingController: _WoodStrengthSize " + std::to_string(_WoodStrengthSize) +
                        " is not positive; using 1 cell");
        _WoodStrengthSize = 1;
    }
    if (_SmoothRange < 1) {
        Debug::LogWarning("WoodCuttingController: _SmoothRange below 1 leaves the smoothing mean empty; using 1");
        _SmoothRange = 1;
    }
    ProcessPolish();
    ProcessLog();
    ProcessPaint();
    ProcessTargetTexture();
    targetRadii_ = ProfileComparison::RadiiOfDepths(_targetStrengths);
    AssignWoodStrengths();
    _baselinePercentage = CalculatePercentage();
}

void WoodCuttingController::Update() {
    if (!Input::GetKeyDown(KeyCode::P)) return;
    char text[160];
    std::snprintf(text, sizeof text, "Key P: score error %.6f (0 is the uncut log, below 0 closer to the target); repairing the log",
                  static_cast<double>(CalculatePercentage()));
    Debug::Log(text);
    // After the score is logged, so the message tells the state before the repair.
    FixLog();
}

// ---- start-up steps ----

void WoodCuttingController::ProcessPolish() {
    const int n = _WoodStrengthSize;
    _PolishTexture = std::make_shared<Texture2D>(n, 1, TextureFormat::Alpha8, MipChain::None);
    _PolishTexture->name = "_PolishTexture";
    // Zero alpha means unpolished; PolishWood only ever raises it.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(n), 0);
    _PolishTexture->LoadRawTextureData(zeros.data(), zeros.size());
    _PolishTexture->Apply();
    if (LogRenderer && LogRenderer->material()) LogRenderer->material()->SetTexture("_PolishTexture", _PolishTexture);
}

// Sorts the mesh's vertices into one bucket per cell by their x, so a cut moves just the vertices
// of the cells it touches. Without a mesh the buckets stay empty but present, and the profile can
// still be cut and scored.
void WoodCuttingController::ProcessLog() {
    const int n = _WoodStrengthSize;
    dictionaryVerts.assign(static_cast<std::size_t>(n), {});
    vertices_.clear();
    normals_.clear();
    Mesh* mesh = logMeshFilter ? logMeshFilter->mesh() : nullptr;
    if (!mesh) {
        Debug::LogError("WoodCuttingController: no log mesh; cuts change the profile but nothing is drawn");
        return;
    }
    vertices_ = mesh->vertices();
    normals_ = mesh->normals();
    if (normals_.size() != vertices_.size()) {
        Debug::LogError("WoodCuttingController: the log mesh has " + std::to_string(normals_.size()) +
                        " normals for " + std::to_string(vertices_.size()) + " vertices; missing ones count as zero");
        // A vertex with a zero normal drops to the axis as soon as its cell is cut.
        normals_.resize(vertices_.size());
    }
    int outside = 0;
    const float scale = static_cast<float>(n - 1);
    for (int v = 0; v < static_cast<int>(vertices_.size()); ++v) {
        // Maps x -1.5..1.5 to 0..n - 1. With 101 cells, x 0 gives 50 and x 1.5 gives 100, so the
        // last cell takes the end ring, not a full cell's width. Truncation toward zero also lets
        // a vertex less than one cell left of -1.5 into cell 0.
        int key = TruncateToInt((vertices_[v].x + 1.5f) / 3.0f * scale);
        if (key < 0 || key >= n) {
            ++outside;  // no cell ever reads such a bucket
            continue;
        }
        // Vertices are added in rising order, so a bucket's front and back are its lowest and
        // highest index. MarkDirty relies on that.
        dictionaryVerts[static_cast<std::size_t>(key)].push_back(v);
    }
    int empty = static_cast<int>(std::count_if(dictionaryVerts.begin(), dictionaryVerts.end(),
                                               [](const std::vector<int>& b) { return b.empty(); }));
    if (outside > 0)
        Debug::LogWarning("WoodCuttingController: " + std::to_string(outside) +
                          " log vertices lie outside x -1.5..1.5 and never move");
    if (empty > 0)
        Debug::LogError("WoodCuttingController: " + std::to_string(empty) + " of " + std::to_string(n) +
                        " cells have no log vertices; the mesh needs more rings");
}

void WoodCuttingController::ProcessPaint() {
    const int n = _WoodStrengthSize;
    _PaintTexture = std::make_shared<Texture2D>(n, 1, TextureFormat::RGB24, MipChain::None);
    _PaintTexture->name = "_PaintTexture";
    // Each cell shows its own colour up to the cell's edge: blended with an
    // unpainted (black) neighbour the colour would darken into the next
    // cell, a dark seam along every groove the brush did not reach.
    _PaintTexture->filterMode = FilterMode::Point;
    // Three bytes per texel; black stands for unpainted.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(n) * 3, 0);
    _PaintTexture->LoadRawTextureData(zeros.data(), zeros.size());
    _PaintTexture->Apply();
    if (LogRenderer && LogRenderer->material()) LogRenderer->material()->SetTexture("_PaintTexture", _PaintTexture);
}

void WoodCuttingController::ProcessTargetTexture() {
    targetFromLevel_ = false;
    if (ActiveLevelShape) {
        std::shared_ptr<Sprite> shape = ActiveLevelShape();
        if (shape && shape->texture()) {
            TargetTexture = shape->texture();
            targetFromLevel_ = true;
        }
    }
    if (_TargetTextureQuadRenderer && _TargetTextureQuadRenderer->material())
        _TargetTextureQuadRenderer->material()->SetMainTexture(TargetTexture);

    const int n = _WoodStrengthSize;
    _targetStrengths.assign(static_cast<std::size_t>(n), 0.0f);
    _baselinePercentage = 0.0f;
    // Read as a picture with no shape at all: every cell to the axis.
    auto toTheAxis = [this](const char* why) {
        Debug::LogError(std::string("WoodCuttingController: ") + why + "; the target is cut to the axis everywhere");
        std::fill(_targetStrengths.begin(), _targetStrengths.end(), 1.0f);
    };
    if (!TargetTexture) return toTheAxis("no target picture");
    const int w = TargetTexture->width();
    const int h = TargetTexture->height();
    const float radius = (_MaxPoint && _MinPoint) ? _MaxPoint->position().y - _MinPoint->position().y : 0.0f;
    const float length = GetLogWidth();
    // A log without length has no band of rows to read (and its band would
    // put the lower row at minus infinity): every cell goes to the axis.
    if (!LogLengthUsable()) {
        std::fill(_targetStrengths.begin(), _targetStrengths.end(), 1.0f);
        return;
    }
    const float band = 2.0f * radius / length;
    const int lower = TruncateToInt((static_cast<float>(h) - band * static_cast<float>(h)) * 0.5f);
    const int centre = h / 2;
    // In 64 bits: a band far taller than the picture saturates `lower`.
    const std::int64_t span = static_cast<std::int64_t>(centre) - lower;
    for (int i = 0; i < n; ++i) {
        float value = 1.0f;
        if (span > 0) {
            int x = TruncateToInt(static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(w));
            // Only rows inside the picture are read; a band taller than the
            // picture has nothing below or above it.
            const std::int64_t firstRow = std::max<std::int64_t>(0, -static_cast<std::int64_t>(lower));
            const std::int64_t endRow = std::min<std::int64_t>(span, static_cast<std::int64_t>(h) - lower);
            for (std::int64_t j = firstRow; j < endRow; ++j)
                if (TargetTexture->GetPixel(x, static_cast<int>(lower + j)).a > kShapeAlpha) {
                    value = static_cast<float>(j) / static_cast<float>(span);
                    break;
                }
        }
        _targetStrengths[static_cast<std::size_t>(i)] = value;
    }
    _baselinePercentage = 0.0f;
}

bool WoodCuttingController::LogLengthUsable() {
    const float length = GetLogWidth();
    if (length > 0.0f && std::isfinite(length)) return true;
    if (!lengthRefused_) {
        lengthRefused_ = true;
        char text[240];
        std::snprintf(text, sizeof text,
                      "WoodCuttingController: the log's end marks give it no length (%g); the target is cut to the "
                      "axis everywhere and no tool head reaches the wood",
                      static_cast<double>(length));
        Debug::LogError(text);
    }
    return false;
}

void WoodCuttingController::AssignWoodStrengths() {
    _woodStrengths.assign(static_cast<std::size_t>(_WoodStrengthSize), 1.0f);
}

// ---- tool head ----

void WoodCuttingController::AssignValues(float chiselPower, float chiselRatio, std::shared_ptr<Sprite> chiselSprite,
                                         Transform* chiselTop) {
    EnsureStartedUp();
    _ChiselPower = chiselPower;
    _ChiselRatio = chiselRatio;
    _ChiselSprite = std::move(chiselSprite);
    _ChiselTop = chiselTop;
    _PowerSize = (_MaxPoint && _MinPoint) ? _MaxPoint->position().y - _MinPoint->position().y : 0.0f;
    // The tool measured its width against the log's length: against no
    // length that width is infinite or not a number, and the head gets none.
    if (!LogLengthUsable()) _ChiselRatio = 0.0f;
    // A head just handed over has not touched the wood yet; without this a
    // fresh tool under the log would go on reading the last tool's contact.
    _isContacting = false;
    ProcessChisel();
}

void WoodCuttingController::ProcessChisel() {
    const int cells = static_cast<int>(_woodStrengths.size());
    int length = std::max(0, TruncateToInt(_ChiselRatio * static_cast<float>(cells)));
    // A head wider than the whole log (a log only a hair long) would ask for
    // billions of columns; it keeps one column per cell.
    if (length > cells) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "WoodCuttingController: the tool head is %g log lengths wide; its profile keeps the log's %d "
                      "columns",
                      static_cast<double>(_ChiselRatio), cells);
        Debug::LogWarning(text);
        length = cells;
    }
    _chiselStrengths.assign(static_cast<std::size_t>(length), 0.0f);
    const std::shared_ptr<Texture2D> picture = _ChiselSprite ? _ChiselSprite->texture() : nullptr;
    if (!picture) {
        Debug::LogError("WoodCuttingController: the tool has no head picture; its head reaches nowhere");
        return;
    }
    const int w = picture->width();
    const int h = picture->height();
    std::vector<bool> found(static_cast<std::size_t>(w), false);
    int remaining = w;
    for (int y = h - 1; y >= 0 && remaining > 0; --y) {
        for (int x = 0; x < w; ++x) {
            if (found[static_cast<std::size_t>(x)] || picture->GetPixel(x, y).a < kHeadAlpha) continue;
            int index = TruncateToInt(static_cast<float>(x) / static_cast<float>(w) * static_cast<float>(length));
            if (index >= 0 && index < length)
                _chiselStrengths[static_cast<std::size_t>(index)] = static_cast<float>(y) / static_cast<float>(h);
            found[static_cast<std::size_t>(x)] = true;
            --remaining;
        }
    }
}

// ---- geometry of a step ----

float WoodCuttingController::GetLogWidth() const {
    if (!_MaxPoint || !_MinPoint) return 0.0f;
    return _MaxPoint->position().x - _MinPoint->position().x;
}

// How far the head's top stands above the log's lower surface, in world units; tools work from
// below. Missing marks or no head give 0, which the tool steps treat as out of the wood.
float WoodCuttingController::HeadStrength() const {
    if (!_ChiselTop || !_MinPoint) return 0.0f;
    return _ChiselTop->position().y - _MinPoint->position().y;
}

float WoodCuttingController::PositionAlongLog(Vector3 toolPosition) const {
    // TruncateToInt turns NaN into 0, so both ends of the head window fall on the same cell and
    // nothing is reached.
    if (!_MinPoint) return std::nanf("");
    return (toolPosition.x - _MinPoint->position().x) / GetLogWidth();
}

// Finds the cells under a head centred at `position` and the head columns that lie over the log.
// With 128 cells, a ratio of 0.125 and position 0.03125, the window runs from -4 to 12; columns 4
// to 15 work cells 0 to 11.
WoodCuttingController::Window WoodCuttingController::HeadWindow(float position) const {
    Window win;
    // Marks that give the log no radius (or a tool step before any head) reach no cell.
    if (!(_PowerSize > 0.0f)) return win;
    const float half = _ChiselRatio * 0.5f;
    const auto n = static_cast<std::int64_t>(_woodStrengths.size());
    win.start = TruncateToInt((position - half) * static_cast<float>(n));
    win.end = TruncateToInt((position + half) * static_cast<float>(n));
    if (win.empty()) return win;
    // Head column i lies over cell start + i. Columns over cells left of the
    // log are skipped, columns right of it change nothing, and the walk stops
    // at the end of the head profile.
    const std::int64_t start = win.start;
    // In 64 bits because a far-off tool saturates `start` at the smallest int, whose negation does
    // not fit an int.
    const std::int64_t first = std::max<std::int64_t>(0, -start);
    const std::int64_t last = std::min<std::int64_t>({static_cast<std::int64_t>(win.end) - start, n - start,
                                                      static_cast<std::int64_t>(_chiselStrengths.size())});
    if (first < last) {  // both within the head profile, so within int
        win.firstColumn = static_cast<int>(first);
        win.lastColumn = static_cast<int>(last);
    }
    return win;
}

float WoodCuttingController::CutDepth(int column, float strength) const {
    float depth = _ChiselPower * _chiselStrengths[static_cast<std::size_t>(column)] - (_ChiselPower - strength);
    // Written as a negated test so that NaN also becomes 0.
    if (!(depth > 0.0f)) depth = 0.0f;
    // Capped at the radius, so the level worked out from it does not fall below the axis.
    if (depth > _PowerSize) depth = _PowerSize;
    return depth;
}

void WoodCuttingController::MoveCellVertices(int k, float level) {
    if (k < 0 || k >= static_cast<int>(dictionaryVerts.size())) return;
    const std::vector<int>& bucket = dictionaryVerts[static_cast<std::size_t>(k)];
    // MarkDirty reads the bucket's front and back, which an empty vector does not have.
    if (bucket.empty()) return;
    for (int v : bucket) {
        const Vector3& n = normals_[static_cast<std::size_t>(v)];
        Vector3& p = vertices_[static_cast<std::size_t>(v)];
        // Placed from the normal and the level, not scaled from the old position, so repeated cuts
        // add up no rounding error. The normal is used at the length the mesh gives it, and x
        // stays.
        p = {p.x, n.y * level, n.z * level};
    }
    MarkDirty(bucket);
}

void WoodCuttingController::MarkDirty(const std::vector<int>& bucket) {
    // An end at or before the first index means nothing is marked yet; otherwise the range grows
    // to cover both. Marking 10..20 and then 50..60 gives 10..60, and the untouched vertices
    // between are sent too.
    if (dirtyEnd_ <= dirtyFirst_) {
        dirtyFirst_ = bucket.front();
        dirtyEnd_ = bucket.back() + 1;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, bucket.front());
        dirtyEnd_ = std::max(dirtyEnd_, bucket.back() + 1);
    }
}

void WoodCuttingController::WriteBackVertices() {
    Mesh* mesh = logMeshFilter ? logMeshFilter->mesh() : nullptr;
    if (mesh && dirtyEnd_ > dirtyFirst_) mesh->SetVertices(vertices_, VertexRange{dirtyFirst_, dirtyEnd_ - dirtyFirst_});
    // Cleared even without a mesh, so the next step starts from an empty range.
    dirtyFirst_ = dirtyEnd_ = 0;
}

// ---- chisel ----

void WoodCuttingController::ExecuteChiselMove(Vector3 chiselPosition) {
    const float strength = HeadStrength();
    // Leaves the contact flag as it was; FinishingHeadInWood clears it in the same case.
    if (!(strength > 0.0f)) return;
    CutWood(PositionAlongLog(chiselPosition), strength);
}

template <class NewValue>
void WoodCuttingController::LowerCellsUnderHead(float position, float strength, NewValue&& newValue) {
    // Works the cells from left to right and writes each result at once, so `newValue` sees the
    // changed cells to its left and the old ones to its right. `newValue` gets the cell, its
    // radius and the radius the head reaches.
    const Window win = HeadWindow(position);
    bool contact = false;
    if (!win.empty()) {
        for (int i = win.firstColumn; i < win.lastColumn; ++i) {
            const int k = win.start + i;
            const float depth = CutDepth(i, strength);
            const float level = (_PowerSize - depth) / _PowerSize;
            const float wood = _woodStrengths[static_cast<std::size_t>(k)];
            // Cells already at or below the head's reach are left alone and do not count as
            // contact.
            if (!(wood > level)) continue;
            const float value = newValue(k, wood, level);
            _woodStrengths[static_cast<std::size_t>(k)] = value;
            MoveCellVertices(k, value);
            contact = true;
            // Comes after the write because it compares the stored radius with the target. One
            // step can report several cells, and a cell already too deep is reported again each
            // time it is lowered.
            MistakeCheck(k);
        }
    }
    // One write for the whole step, after the last cell.
    WriteBackVertices();
    _isContacting = contact;
}

void WoodCuttingController::CutWood(float position, float strength) {
    LowerCellsUnderHead(position, strength, [](int, float, float level) { return level; });
}

void WoodCuttingController::MistakeCheck(int index) {
    if (index < 0 || index >= static_cast<int>(_targetStrengths.size()) ||
        index >= static_cast<int>(_woodStrengths.size()))
        return;
    // The target is a depth and the wood a radius, hence 1 minus the target: at depth 0.3, wood of
    // 0.69 is below 0.7 and asks for a repair, while 0.7 does not.
    if (_woodStrengths[static_cast<std::size_t>(index)] < 1.0f - _targetStrengths[static_cast<std::size_t>(index)]) {
        ++fixLogRequests_;
        OnFixLogNeeded.Invoke();
    }
}

// ---- smoothing ----

// The finishing tools' common first step: a head whose top is not above the
// log's lower surface clears the contact flag and works nothing.
bool WoodCuttingController::FinishingHeadInWood(float& strength) {
    strength = HeadStrength();
    if (strength > 0.0f) return true;
    _isContacting = false;
    return false;
}

void WoodCuttingController::ExecuteSmooth(Vector3 toolPosition) {
    if (float strength = 0.0f; FinishingHeadInWood(strength)) SmoothWood(PositionAlongLog(toolPosition), strength);
}

void WoodCuttingController::SmoothWood(float position, float strength) {
    const int n = static_cast<int>(_woodStrengths.size());
    const int range = _SmoothRange;
    LowerCellsUnderHead(position, strength, [&](int k, float w, float level) {
        // Neighbourhood k - R .. k + R - 1, current values, left to right.
        const int lo = std::max(0, k - range);
        // With a range of 3, cell 10 averages cells 7 to 12, itself included. At the log's ends
        // the range is cut short and the divisor shrinks with it: cell 0 averages cells 0 to 2.
        const int hi = std::min(n - 1, k + range - 1);
        float sum = 0.0f;
        for (int j = lo; j <= hi; ++j) sum += _woodStrengths[static_cast<std::size_t>(j)];
        const float mean = sum / static_cast<float>(hi - lo + 1);
        // Smoothing takes wood off peaks and never fills a hollow, so a mean above the cell leaves
        // it unchanged.
        const float m = std::min(w, mean);
        // The radius the head reaches sets the share of the way to the mean: wood 0.8, mean 0.6
        // and level 0.5 give 0.7. A deeper head has a lower level and so moves the cell less.
        return w + Mathf::Clamp01(level) * (m - w);
    });
}

// ---- polish and paint ----

void WoodCuttingController::ExecutePolishMove(Vector3 toolPosition) {
    if (float strength = 0.0f; FinishingHeadInWood(strength)) PolishWood(PositionAlongLog(toolPosition), strength);
}

void WoodCuttingController::ExecutePaintWood(Vector3 toolPosition) {
    if (float strength = 0.0f; FinishingHeadInWood(strength)) PaintWood(PositionAlongLog(toolPosition), strength);
}

// The cells of the head window that the head reaches and whose wood stands
// high enough to be touched; `touch(texel, amount)` works each one. Texels
// run from the log's right end. Returns whether any cell was touched.
template <class Touch>
bool WoodCuttingController::TouchSurface(float position, float strength, Touch&& touch) const {
    const Window win = HeadWindow(position);
    const int n = static_cast<int>(_woodStrengths.size());
    bool contact = false;
    if (win.empty()) return false;
    for (int i = win.firstColumn; i < win.lastColumn; ++i) {
        const int k = win.start + i;
        // Measured against the log's radius, where CutDepth uses the chisel power. Radius 1 and
        // strength 0.3 leave columns taller than 0.7 in reach.
        const float reach = _chiselStrengths[static_cast<std::size_t>(i)] - (_PowerSize - strength) / _PowerSize;
        if (!(reach > 0.0f)) continue;
        const float amount = ClampFinite(strength / _PowerSize, 0.0f, 1.0f);
        // Wood cut back beyond the head's top is out of touch: with amount 0.3, a cell at 0.65 is
        // skipped and one at 0.75 is worked.
        if (_woodStrengths[static_cast<std::size_t>(k)] < 1.0f - amount) continue;
        // Texel order is the reverse of cell order: with 512 cells, cell 0 is texel 511.
        touch(n - 1 - k, amount);
        contact = true;
    }
    return contact;
}

void WoodCuttingController::PolishWood(float position, float strength) {
    if (!_PolishTexture) {
        _isContacting = false;
        return;
    }
    Texture2D& texture = *_PolishTexture;
    _isContacting = TouchSurface(position, strength, [&texture](int texel, float amount) {
        // Keeps the strongest polish so far, so a later, lighter pass does not dull the cell.
        if (amount > texture.GetPixel(texel, 0).a) texture.SetPixel(texel, 0, {1, 1, 1, amount});
    });
    texture.Apply();
}

void WoodCuttingController::PaintWood(float position, float strength) {
    if (!_PaintTexture) {
        _isContacting = false;
        return;
    }
    Texture2D& texture = *_PaintTexture;
    const Color paint{PaintColor.r, PaintColor.g, PaintColor.b, 1.0f};
    _isContacting = TouchSurface(position, strength,
                                 [&texture, paint](int texel, float) { texture.SetPixel(texel, 0, paint); });
    texture.Apply();
}

// ---- scoring, repair, spin ----

float WoodCuttingController::ProfileError() const {
    return ProfileComparison::MeanError(targetRadii_, _woodStrengths, _WoodStrengthSize);
}

float WoodCuttingController::CalculatePercentage() const {
    const float b = _baselinePercentage;
    // A target that cuts everything to the axis leaves no range to score in.
    if (!(1.0f - b > 0.0f)) return 0.0f;
    // The uncut log scores 0, closer to the target is negative and further away positive. With a
    // baseline of 0.25, a perfect cut gives -0.25 / 0.75, about -0.33.
    return (ProfileError() - b) / (1.0f - b);
}

float WoodCuttingController::CalculateEasierPercentage() const {
    return ProfileComparison::MatchShare(_baselinePercentage, ProfileError());
}

float WoodCuttingController::GetLevelOfCarve() const {
    if (!(_PowerSize > 0.0f)) return 0.0f;
    return ClampFinite(HeadStrength() / _PowerSize, 0.0f, 1.0f);
}

void WoodCuttingController::FixLog() {
    const std::size_t n = std::min(_woodStrengths.size(), _targetStrengths.size());
    for (std::size_t k = 0; k < n; ++k) {
        const float target = 1.0f - _targetStrengths[k];
        float& wood = _woodStrengths[k];
        if (!(wood < target)) continue;
        // Target 0.7 is repaired to 0.9, leaving wood to cut again; target 0.9 stops at 1, the
        // uncut radius.
        wood = std::min(target + kRepairMargin, 1.0f);
        // The profile is already repaired at this point, so a cell without vertices still scores
        // correctly.
        if (k >= dictionaryVerts.size() || dictionaryVerts[k].empty()) continue;
        for (int v : dictionaryVerts[k]) {
            Vector3 unit = UnitOrZero(normals_[static_cast<std::size_t>(v)]);
            Vector3& p = vertices_[static_cast<std::size_t>(v)];
            p = {p.x, unit.y * wood, unit.z * wood};
        }
        MarkDirty(dictionaryVerts[k]);
    }
    WriteBackVertices();
    if (Mesh* mesh = logMeshFilter ? logMeshFilter->mesh() : nullptr) mesh->UploadMeshData(KeepReadable::Yes);
    // Fires on each call, even when no cell needed raising, and after the mesh holds the repaired
    // shape.
    OnLogRepaired.Invoke();
}

void WoodCuttingController::SetRotateSpeed(float speed) {
    // The spin is a material value; the vertices and the profile do not turn.
    if (LogRenderer && LogRenderer->material()) LogRenderer->material()->SetFloat("_RotateSpeed", speed);
}
