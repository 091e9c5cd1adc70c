// The deviation band: each cell of a small fixture profile coloured by how
// it stands against its target (too thick, too thin, matching), and the
// complete panel showing the band of the log the player carved.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "level/DeviationBand.h"
#include "tests/level/PanelFixture.h"
#include "tests/ui/UiFixture.h"

namespace {

using ProfileComparison::Stray;

Color PixelAt(const DeviationBand& band, int cell, float fromAxis) {
    const int rows = band.picture()->height();
    // The row whose middle is `fromAxis` of the radius above the axis.
    const int row = static_cast<int>(std::floor((1.0f + fromAxis) * 0.5f * static_cast<float>(rows)));
    return band.picture()->GetPixel(cell, row);
}

void ExpectColour(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.01f) << what;
    EXPECT_NEAR(got.g, want.g, 0.01f) << what;
    EXPECT_NEAR(got.b, want.b, 0.01f) << what;
    EXPECT_NEAR(got.a, want.a, 0.01f) << what;
}

// Target radius 0.5 everywhere but the last cell (uncut, 1.0): the
// baseline is 2.5 / 6 and the tolerance that x 0.145, about 0.060.
TEST(DeviationBandColours, EachCellIsColouredByHowItStandsAgainstItsTarget) {
    DeviationBand* band = nullptr;
    UiFixture scene([&band] { band = GameObject::Create("Band")->AddComponent<DeviationBand>(); });
    ASSERT_NE(band, nullptr);
    band->_Rows = 40;
    const std::vector<float> target{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f};
    const std::vector<float> wood{0.9f, 0.1f, 0.5f, 0.55f, 0.42f, 1.0f};
    band->Show(target, wood);
    EXPECT_NEAR(band->tolerance(), 2.5f / 6.0f * (1.0f - 0.95f * 0.9f), 1e-6f);
    EXPECT_EQ(band->strays(), (std::vector<Stray>{Stray::TooThick, Stray::TooThin, Stray::Matches, Stray::Matches,
                                                  Stray::TooThin, Stray::Matches}));
    ASSERT_NE(band->picture(), nullptr);
    EXPECT_EQ(band->picture()->width(), 6);
    struct Probe {
        int cell;
        float fromAxis;
        Color colour;
        const char* what;
    } probes[] = {
        {0, 0.2f, band->TooThickColor, "too thick: its wood is warm"},
        {0, -0.8f, band->TooThickColor, "below the axis too"},
        {0, 0.95f, Color::Clear(), "nothing beyond its wood"},
        {1, 0.02f, band->TooThinColor, "too thin: its wood is cool"},
        {1, 0.3f, {band->TooThinColor.r, band->TooThinColor.g, band->TooThinColor.b, band->MissingAlpha},
         "the wood it lacks up to the target, a paler cool"},
        {1, 0.7f, Color::Clear(), "nothing beyond the target"},
        {2, 0.2f, band->MatchColor, "on target: neutral"},
        {3, 0.2f, band->MatchColor, "within the tolerance: neutral"},
        {4, 0.2f, band->TooThinColor, "just past the tolerance: too thin"},
        {2, 0.5f, band->TargetLineColor, "the target's outline"},
        {5, 0.2f, band->MatchColor, "an uncut cell that should stay uncut"},
    };
    for (const Probe& p : probes) ExpectColour(PixelAt(*band, p.cell, p.fromAxis), p.colour, p.what);
}

// The panel's band is the carved log's, judged as the score judges it.
TEST_F(PanelTest, TheCompletePanelShowsTheBandOfTheCarvedLog) {
    Open(1);
    WoodCuttingController* wood = WoodCuttingController::Instance();
    ASSERT_NE(wood, nullptr);
    DeviationBand* band = manager->_GameOverPanel->GetComponentInChildren<DeviationBand>(FindInactive::Include);
    ASSERT_NE(band, nullptr);
    EndLevel(0.5f);
    ASSERT_TRUE(band->gameObject()->activeInHierarchy());
    const std::vector<Stray> expected = ProfileComparison::Strays(
        wood->targetRadii(), wood->woodStrengths(),
        ProfileComparison::ErrorAllowedFor(wood->baselinePercentage(), 90.0f));
    ASSERT_EQ(band->strays().size(), wood->woodStrengths().size());
    EXPECT_EQ(band->strays(), expected);
    // The uncut log is too thick wherever the level asks for a cut.
    int thick = 0;
    for (Stray s : band->strays()) thick += s == Stray::TooThick;
    EXPECT_GT(thick, 0);
    EXPECT_NEAR(band->tolerance(), ProfileComparison::ErrorAllowedFor(wood->baselinePercentage(), 90.0f), 1e-7f);
}

}  // namespace
