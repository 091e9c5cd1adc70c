/*
 * Runs the shelf screen: a grid of pieces in pages, one piece shown large, its time-lapse and its
 * export. Start loads the pieces once, and open_ is then an index into that list, or negative
 * while the grid shows. Button_Replay prepares stepTimes_ and a speed, Update advances the time
 * and draws the wood reached, and StopReplay ends it. LateUpdate fits the views to their screen
 * rectangles, using the radii each view last drew.
 */
#include "showcase/ShelfManager.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/Constants.h"
#include "data/PersistentData.h"
#include "framework/LoadingScreen.h"
#include "level/DeviationBand.h"
#include "localization/Localization.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"
#include "showcase/PieceExport.h"
#include "showcase/PieceView.h"
#include "showcase/Shelf.h"

namespace {

constexpr float kOverlaySeconds = 1.0f;
// The mesh is 3 units long and 2 across.
constexpr float kMeshLength = 3.0f;
constexpr float kMeshDiameter = 2.0f;

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

int ShelfManager::pageCount() const {
    // Rounds up: 7 pieces in 6 slots make (7 + 5) / 6 = 2 pages. An empty shelf still has one
    // page, and a scene without slots counts as one per page so nothing divides by zero.
    const int perPage = std::max<int>(1, static_cast<int>(_Slots.size()));
    return std::max(1, (static_cast<int>(pieces_.size()) + perPage - 1) / perPage);
}

void ShelfManager::Start() {
    std::set<int> levels;
    // Without level data the set stays empty, and LoadAll then returns no pieces at all.
    if (const PersistentData* data = PersistentData::Instance(); data && data->LevelDataHolder)
        for (const auto& level : data->LevelDataHolder->LevelDatas)
            if (level) levels.insert(level->LevelNumber);
    pieces_ = Shelf::LoadAll(levels);
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
    SetActive(_LargeScreen, false);
    if (_LargeView) _LargeView->gameObject()->SetActive(false);
    ShowPage(0);
}

void ShelfManager::ShowStars(const std::vector<Ref<Image>>& stars, int count) const {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (Image* star = stars[static_cast<std::size_t>(i)].Get()) star->sprite = i < count ? _StarFull : _StarEmpty;
}

void ShelfManager::ShowPage(int page) {
    // Clamping lets the page buttons ask for a page beyond either end: page 2 of a two-page shelf,
    // counted from 0, becomes page 1.
    page_ = std::clamp(page, 0, pageCount() - 1);
    const std::size_t first = static_cast<std::size_t>(page_) * _Slots.size();
    for (std::size_t i = 0; i < _Slots.size(); ++i) {
        const Slot& slot = _Slots[i];
        const bool filled = first + i < pieces_.size();
        // An empty place keeps its length of shelf.
        SetActive(slot.root, true);
        if (Button* tap = slot.root ? slot.root->GetComponent<Button>() : nullptr) tap->interactable = filled;
        // The small views stay hidden while a piece is shown large, so open_ must be up to date
        // before this runs.
        if (slot.view) slot.view->gameObject()->SetActive(filled && open_ < 0);
        if (slot.label) slot.label->gameObject()->SetActive(filled);
        for (const Ref<Image>& star : slot.stars)
            if (star) star->gameObject()->SetActive(filled);
        if (!filled) continue;
        const Piece& piece = pieces_[first + i];
        if (slot.view) slot.view->Show(piece);
        if (slot.label) Localization::SetFormatted(slot.label.Get(), "Level {0}", std::to_string(piece.LevelNumber));
        ShowStars(slot.stars, piece.Stars);
    }
    SetActive(_EmptyText, pieces_.empty());
    SetActive(_PreviousPage, page_ > 0);
    SetActive(_NextPage, page_ + 1 < pageCount());
    if (_PageText) {
        _PageText->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
        _PageText->gameObject()->SetActive(pageCount() > 1);
    }
}

void ShelfManager::Button_NextPage() { ShowPage(page_ + 1); }
void ShelfManager::Button_PreviousPage() { ShowPage(page_ - 1); }

void ShelfManager::Button_Open(int slot) {
    // Slot 2 on page 1 of a six-slot grid is piece 1 * 6 + 2 = 8. A negative slot wraps to a
    // meaningless index here, which the next line refuses before it is used.
    const std::size_t index = static_cast<std::size_t>(page_) * _Slots.size() + static_cast<std::size_t>(slot);
    if (slot < 0 || index >= pieces_.size()) return;
    open_ = static_cast<int>(index);
    const Piece& piece = pieces_[index];
    SetActive(_ShelfScreen, false);
    for (const Slot& s : _Slots)
        if (s.view) s.view->gameObject()->SetActive(false);
    SetActive(_LargeScreen, true);
    if (_LargeView) {
        _LargeView->gameObject()->SetActive(true);
        _LargeView->Show(piece);
    }
    if (_LargeTitle) Localization::SetFormatted(_LargeTitle.Get(), "Level {0}", std::to_string(piece.LevelNumber));
    ShowStars(_LargeStars, piece.Stars);
    ShowBand(piece);
    if (_StatusText) _StatusText->SetText(piece.Turning.empty() ? "This piece keeps no replay" : "");
    // exported_ describes the open piece only, so the paths of the piece opened before must not
    // carry over.
    exported_.clear();
    StopReplay();
}

// A piece kept before pieces kept their target has no band to show.
void ShelfManager::ShowBand(const Piece& piece) {
    DeviationBand* band = _LargeBand.Get();
    if (!band) return;
    // The target is compared with the profile cell by cell, so one of another length is treated
    // like none and the band is hidden.
    const bool known = !piece.Target.empty() && piece.Target.size() == piece.Profile.size();
    band->gameObject()->SetActive(known);
    if (known) band->Show(piece.Target, piece.Profile);
}

void ShelfManager::Button_Back() {
    // Back works in two stages: from the large piece to the grid, and from the grid to the main
    // menu.
    if (open_ >= 0) {
        StopReplay();
        // Must come before ShowPage, which switches the small views on only when open_ is
        // negative.
        open_ = -1;
        SetActive(_LargeScreen, false);
        if (_LargeView) _LargeView->gameObject()->SetActive(false);
        SetActive(_ShelfScreen, true);
        ShowPage(page_);
        return;
    }
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(kOverlaySeconds);
    SceneManager::LoadScene(Constants::Scene_MainMenu, LoadMode::Background);
}

void ShelfManager::Button_Export() {
    if (open_ < 0) return;
    const Piece& piece = pieces_[static_cast<std::size_t>(open_)];
    exported_.clear();
    std::string problem;
    // Stops at the first format that fails. If the second one fails, exported_ still lists the
    // first file, which has been written.
    for (PieceExport::Format format : {PieceExport::Format::Stl, PieceExport::Format::Obj}) {
        const std::string path = PieceExport::DefaultPath(piece.LevelNumber, format);
        if (Status written = PieceExport::Write(piece, path); !written) {
            problem = written.error();
            break;
        }
        exported_.push_back(path);
    }
    if (!problem.empty()) {
        Debug::LogError("Cannot export level " + std::to_string(piece.LevelNumber) + "'s piece (" + problem + ")");
        if (_StatusText) _StatusText->SetText("Export failed");
        return;
    }
    // Both entries exist here, because the loop adds one path per format and a failure has already
    // returned.
    Debug::Log("Level " + std::to_string(piece.LevelNumber) + "'s piece exported to " + exported_[0] + " and " +
               exported_[1]);
    if (_StatusText) Localization::SetFormatted(_StatusText.Get(), "Saved to {0}", ExportedPathsText());
}

// The files written, each by its full path on a line of its own, so the
// player can find them (a relative data folder is made absolute).
std::string ShelfManager::ExportedPathsText() const {
    std::string text;
    for (const std::string& path : exported_) {
        std::error_code ec;
        std::filesystem::path full = std::filesystem::absolute(path, ec);
        if (!text.empty()) text += "\n";
        // If the path cannot be made absolute, it is shown as it was given.
        text += (ec ? std::filesystem::path(path) : full.lexically_normal()).string();
    }
    return text;
}

void ShelfManager::Button_Replay(float speed) {
    if (open_ < 0) return;
    const Piece& piece = pieces_[static_cast<std::size_t>(open_)];
    if (piece.Turning.empty() || !_LargeView) return;
    // Each step's time into the time-lapse: the play's own time between two
    // steps, from the frame times the replay keeps (or a steady 60 frames a
    // second for a piece without them), but no longer than kLongestStill,
    // since the wood did not change in between.
    stepTimes_.clear();
    double elapsed = 0.0;
    long long frame = 0;
    // `frame` runs on from step to step, so each frame's time is counted once. Steps at frames 30
    // and 60 of a steady 60 frames a second land at 0.5 and 1.0 seconds. A gap above kLongestStill
    // is cut to it, which moves all later steps forward as well.
    for (const TurningStep& step : piece.Turning) {
        double gap = 0.0;
        for (; frame < step.frame; ++frame)
            gap += frame < piece.Replay.frames() ? piece.Replay.frameTimes[static_cast<std::size_t>(frame)] : 1.0 / 60.0;
        elapsed += std::min(gap, kLongestStill);
        stepTimes_.push_back(elapsed);
    }
    // The lower limit keeps the speed above zero, since Update takes zero or less to mean that no
    // replay runs.
    replaySpeed_ = std::max(0.25f, speed);
    replayTime_ = 0.0;
    // The band describes the finished piece, not the wood of the time-lapse.
    if (_LargeBand) _LargeBand->gameObject()->SetActive(false);
    if (_StatusText) Localization::SetFormatted(_StatusText.Get(), "Replay {0}x", std::to_string(static_cast<int>(speed)));
    ShowTurningAt(0.0);
    ShowProgress();
}

// Resets only the clock and the progress bar. The wood keeps the last shape drawn, so a caller
// that stays on the large piece has to show the finished one again.
void ShelfManager::StopReplay() {
    replaySpeed_ = 0.0f;
    replayTime_ = 0.0;
    ShowProgress();
}

double ShelfManager::replayProgress() const {
    // A time-lapse whose last step is at time 0 has no length to divide by, so its progress reads
    // 0.
    if (!replaying() || stepTimes_.empty() || stepTimes_.back() <= 0.0) return 0.0;
    return std::clamp(replayTime_ / stepTimes_.back(), 0.0, 1.0);
}

void ShelfManager::ShowProgress() {
    Image* bar = _ReplayProgress.Get();
    if (!bar) return;
    bar->fillAmount = static_cast<float>(replayProgress());
    // The bar's parent is its track; switching that off hides both when no replay runs.
    if (Transform* track = bar->transform()->parent()) track->gameObject()->SetActive(replaying());
}

// Needs an open piece, a large view, and stepTimes_ made from that same piece, since index i is
// used for both lists.
void ShelfManager::ShowTurningAt(double seconds) {
    const Piece& piece = pieces_[static_cast<std::size_t>(open_)];
    // The uncut log until the first step; then the last step reached.
    std::vector<float> radii(piece.Profile.size(), 1.0f);
    // Steps store radii as bytes, 255 being the uncut log: 128 becomes about 0.5. Each step
    // reached overwrites the one before, so the last one stays. A step needs at least as many
    // radii as the profile has cells.
    for (std::size_t i = 0; i < stepTimes_.size() && stepTimes_[i] <= seconds; ++i)
        for (std::size_t k = 0; k < radii.size(); ++k) radii[k] = piece.Turning[i].radii[k] / 255.0f;
    _LargeView->ShowProfile(radii);
}

void ShelfManager::Update() {
    if (replaySpeed_ <= 0.0f || open_ < 0 || !_LargeView) return;
    // Replay time runs at the chosen speed: at 2x, a frame of 0.016 seconds moves it on by 0.032.
    replayTime_ += static_cast<double>(Time::DeltaTime()) * replaySpeed_;
    if (stepTimes_.empty() || replayTime_ > stepTimes_.back()) {
        // The end: the finished piece, polish and paint included.
        StopReplay();
        _LargeView->Show(pieces_[static_cast<std::size_t>(open_)]);
        ShowBand(pieces_[static_cast<std::size_t>(open_)]);
        if (_StatusText) _StatusText->SetText("");
        return;
    }
    ShowTurningAt(replayTime_);
    ShowProgress();
}

void ShelfManager::ArrangeGrid(bool landscape) {
    const int columns = landscape ? 3 : 2;
    // Rounds up, so a last row that is only partly filled still gets its height.
    const int rows = (static_cast<int>(_Slots.size()) + columns - 1) / columns;
    for (int i = 0; i < static_cast<int>(_Slots.size()); ++i) {
        RectTransform* rect = _Slots[static_cast<std::size_t>(i)].root
                                  ? static_cast<RectTransform*>(_Slots[static_cast<std::size_t>(i)].root->transform())
                                  : nullptr;
        if (!rect) continue;
        const int column = i % columns, row = i / columns;
        // Anchors count from the bottom while rows count from the top, hence the 1 minus. With six
        // slots in landscape, slot 4 is column 1, row 1: x from 1/3 to 2/3, y from 0 to 1/2.
        rect->anchorMin = {static_cast<float>(column) / columns, 1.0f - static_cast<float>(row + 1) / rows};
        rect->anchorMax = {static_cast<float>(column + 1) / columns, 1.0f - static_cast<float>(row) / rows};
        // With zero offsets the rectangle is exactly the cell its anchors mark out.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    if (_LargeArea) {
        // Room under the piece for its board and its deviation band.
        _LargeArea->anchorMin = landscape ? Vector2{0.03f, 0.36f} : Vector2{0.04f, 0.48f};
        _LargeArea->anchorMax = landscape ? Vector2{0.62f, 0.80f} : Vector2{0.96f, 0.80f};
    }
    if (_LargeButtons) {
        _LargeButtons->anchorMin = landscape ? Vector2{0.64f, 0.18f} : Vector2{0.1f, 0.1f};
        _LargeButtons->anchorMax = landscape ? Vector2{0.97f, 0.80f} : Vector2{0.9f, 0.38f};
    }
}

// The piece fills its place's rectangle as far as its shape allows, lying
// on the rectangle's lower edge (the shelf board).
float ShelfManager::Place(PieceView* view, RectTransform* area) const {
    Camera* camera = Camera::main();
    if (!view || !area || !camera) return 0.0f;
    const Rect r = area->screenRect();
    if (r.width <= 0 || r.height <= 0) return 0.0f;
    const Vector3 low = camera->ScreenToWorldPoint({r.x, r.y, 0});
    const Vector3 high = camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
    // The tighter direction decides: an area of 6 by 2 world units gives min(2, 1) = 1. The height
    // is measured against the uncut log, so a thin piece is not enlarged to fill its place.
    const float scale = std::min((high.x - low.x) / kMeshLength, (high.y - low.y) / kMeshDiameter);
    float widest = 0.0f;
    for (float r : view->shownRadii()) widest = std::max(widest, r);
    // The mesh is centred on its axis, so the axis is raised by the widest radius: at scale 1 and
    // radius 0.8 it sits 0.8 above the board, and the thickest part touches it.
    view->transform()->SetPosition({(low.x + high.x) * 0.5f, low.y + scale * widest, 0.0f});
    view->transform()->SetLocalScale({scale, scale, scale});
    // Converts the length back to screen units for FitBand: 3 world units in an area 6 wide and
    // 600 across on screen give 300. The 0 returned on failure makes FitBand leave the band alone.
    return high.x > low.x ? scale * kMeshLength * r.width / (high.x - low.x) : 0.0f;
}

// The band under the large piece spans the piece's length, centred as it is,
// so each of its cells stands under the wood it describes.
void ShelfManager::FitBand(float pieceLength) {
    DeviationBand* band = _LargeBand.Get();
    RectTransform* rect = band ? RectTransform::Of(band->transform()) : nullptr;
    auto* parent = rect ? RectTransform::Of(rect->transform()->parent()) : nullptr;
    if (!parent || pieceLength <= 0.0f || parent->screenRect().width <= 0.0f) return;
    // Converts from screen units to the parent's own: a piece 300 long under a parent of size 400
    // that covers 800 on screen gives 150.
    const float width = pieceLength * parent->size().x / parent->screenRect().width;
    // This is reached on every frame with a piece open, so an unchanged width is not written
    // again.
    if (rect->sizeDelta.x != width) rect->sizeDelta = {width, rect->sizeDelta.y};
}

void ShelfManager::LateUpdate() {
    const int shape = Screen::width() > Screen::height() ? 1 : 0;
    // The anchors are set only when the orientation changes, and before Place reads the rectangles
    // below. A square window counts as portrait.
    if (shape != shape_) {
        shape_ = shape;
        ArrangeGrid(shape == 1);
    }
    if (Camera* camera = Camera::main(); camera && _Backdrop) {
        // orthographicSize is half the height the camera sees, so the backdrop is scaled to twice
        // that and widened by the window's aspect ratio.
        const float height = camera->orthographicSize * 2.0f;
        const float width = height * static_cast<float>(Screen::width()) / std::max(1, Screen::height());
        _Backdrop->SetLocalScale({width, height, 1.0f});
    }
    if (open_ >= 0) {
        FitBand(Place(_LargeView.Get(), _LargeArea.Get()));
        return;
    }
    // Views of empty slots are switched off and need no placing.
    for (const Slot& slot : _Slots)
        if (slot.view && slot.view->gameObject()->activeSelf()) Place(slot.view.Get(), slot.pieceArea.Get());
}
