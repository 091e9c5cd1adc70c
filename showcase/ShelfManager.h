#pragma once
// The Shelf screen: the finished pieces on wooden shelves, a page at a time,
// each turning slowly with its level number and stars; a tap on one shows
// it large, with Export (STL and OBJ into the data folder's exports/), a
// time-lapse of its turning at 1x or 4x, and Back. Back on the shelf goes to
// the main menu.

#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "showcase/Piece.h"

class DeviationBand;
class PieceView;

class ShelfManager : public Component {
public:
    // One place on a shelf: the tap area, where the piece is drawn, its labels.
    struct Slot {
        Ref<GameObject> root;
        Ref<RectTransform> pieceArea;
        Ref<Text> label;
        std::vector<Ref<Image>> stars;  // three
        Ref<PieceView> view;
    };

    // ---- scene data ----
    std::vector<Slot> _Slots;  // one page, in reading order
    Ref<RectTransform> _Grid;  // the slots' parent, laid out here for the screen's shape
    Ref<GameObject> _ShelfScreen;
    Ref<GameObject> _EmptyText;
    Ref<GameObject> _PreviousPage;
    Ref<GameObject> _NextPage;
    Ref<Text> _PageText;
    Ref<GameObject> _LargeScreen;
    Ref<RectTransform> _LargeArea;
    Ref<PieceView> _LargeView;
    // Where the large piece strays from its target, under it and as long as it.
    Ref<DeviationBand> _LargeBand;
    Ref<Text> _LargeTitle;
    std::vector<Ref<Image>> _LargeStars;
    Ref<Text> _StatusText;
    Ref<Image> _ReplayProgress;  // a filled bar; its object's parent is shown while the time-lapse runs
    Ref<RectTransform> _LargeButtons;
    Ref<Transform> _Backdrop;  // a unit quad stretched over the view
    std::shared_ptr<Sprite> _StarFull;
    std::shared_ptr<Sprite> _StarEmpty;

    void Button_Open(int slot);
    void Button_Back();
    void Button_Export();
    void Button_Replay(float speed);
    void Button_NextPage();
    void Button_PreviousPage();

    // ---- read access for the dump and tests ----
    const std::vector<Piece>& pieces() const { return pieces_; }
    int page() const { return page_; }
    int pageCount() const;
    // The level shown large, or 0 on the shelf.
    int openLevel() const { return open_ < 0 ? 0 : pieces_[static_cast<std::size_t>(open_)].LevelNumber; }
    bool replaying() const { return replaySpeed_ > 0.0f; }
    float replaySpeed() const { return replaySpeed_; }
    // How far the running time-lapse has come, 0 to 1 (0 when none runs).
    double replayProgress() const;
    // The longest the time-lapse dwells on one shape, in the play's seconds:
    // a longer stretch of the play in which the wood did not change (the
    // uncut log before the first cut, a pause) is cut to this.
    static constexpr double kLongestStill = 1.0;
    // The files the last export wrote, or empty.
    const std::vector<std::string>& exported() const { return exported_; }
    // Their full paths, one a line, as the export message names them.
    std::string ExportedPathsText() const;
    std::string TypeName() const override { return "ShelfManager"; }

protected:
    // Loads the shelf; the scene's objects exist.
    void Start() override;
    // The time-lapse moves on.
    void Update() override;
    // Keeps the pieces over their places and the grid in the screen's shape.
    void LateUpdate() override;

private:
    void ShowPage(int page);
    void ShowStars(const std::vector<Ref<Image>>& stars, int count) const;
    void ShowTurningAt(double seconds);
    void StopReplay();
    void ShowProgress();
    void ArrangeGrid(bool landscape);
    // Returns the piece's drawn length in window pixels, 0 when not placed.
    float Place(PieceView* view, RectTransform* area) const;
    void ShowBand(const Piece& piece);
    void FitBand(float pieceLength);

    std::vector<Piece> pieces_;
    int page_ = 0;
    int open_ = -1;
    float replaySpeed_ = 0.0f;
    double replayTime_ = 0.0;
    std::vector<double> stepTimes_;  // seconds into the time-lapse of each turning step, still stretches cut
    std::vector<std::string> exported_;
    int shape_ = -1;  // 0 portrait, 1 landscape, once laid out
};
