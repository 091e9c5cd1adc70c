// A piece keeps the wood species it was turned from: on the shelf and in
// the OBJ export's material; a piece file from before species reads as the
// starting wood.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "carving/WoodCuttingController.h"
#include "data/GameDataAssets.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/log.h"
#include "showcase/PieceExport.h"
#include "showcase/PieceFile.h"
#include "showcase/PieceRecorder.h"
#include "showcase/PieceSolid.h"
#include "showcase/Shelf.h"
#include "tests/engine_core/TempDir.h"
#include "tests/showcase/TurnedPiece.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Kd(const PaintColor& c) {
    char line[64];
    std::snprintf(line, sizeof line, "Kd %.6f %.6f %.6f", c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
    return line;
}

TEST(WoodPiece, TheSpeciesGoesFromTheLogToTheShelfAndTheExportsMaterial) {
    TempDataDir dir;
    HeadlessApp app;
    auto* controller = GameObject::Create("Wood")->AddComponent<WoodCuttingController>();
    controller->_WoodStrengthSize = 8;
    controller->WoodSpecies = "Walnut";
    Debug::SetEchoToStderr(false);  // no log mesh here, which it says
    controller->EnsureStartedUp();
    Debug::SetEchoToStderr(true);
    Piece played = PieceRecorder::PieceOf(*controller, 3, 2, 85.0f);
    EXPECT_EQ(played.Wood, "Walnut");
    ASSERT_EQ(Shelf::OfferPiece(played), Shelf::Offer::Kept);
    auto kept = Shelf::Load(3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Wood, "Walnut");

    const PaintColor walnut = GameDataAssets::Woods()->Find("Walnut")->Color;
    const PieceSolid solid = BuildPieceSolid(*kept);
    EXPECT_EQ(solid.woodColour, walnut);
    for (const PaintColor& c : solid.colours) EXPECT_EQ(c, walnut) << "an unpainted piece is its wood's colour";
    const std::string obj = dir.File("walnut.obj");
    ASSERT_TRUE(PieceExport::Write(*kept, obj, {}, PieceExport::Destination::NamedByPlayer));
    EXPECT_NE(ReadText(dir.File("walnut.mtl")).find(Kd(walnut)), std::string::npos) << ReadText(dir.File("walnut.mtl"));
}

// A piece file written before species existed has no "Wood": it reads, is
// shown and exported as the starting wood, the colour exports had before.
TEST(WoodPiece, AnOldPieceFileWithoutAWoodIsTheStartingWood) {
    TempDataDir dir;
    const std::string text = PieceFile::Serialize(TurnedPiece(4, 1));
    ASSERT_EQ(text.find("\"Wood\""), std::string::npos) << "the old form";
    auto parsed = PieceFile::Parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value().Wood, "");
    EXPECT_EQ(BuildPieceSolid(parsed.value()).woodColour, kWoodColour);
    EXPECT_EQ(GameDataAssets::Woods()->Starting()->Color, kWoodColour);
    ASSERT_TRUE(PieceExport::Write(parsed.value(), dir.File("old.obj"), {}, PieceExport::Destination::NamedByPlayer));
    EXPECT_NE(ReadText(dir.File("old.mtl")).find(Kd(kWoodColour)), std::string::npos);

    // A "Wood" that names no species is refused as the file's fault.
    EXPECT_FALSE(PieceFile::Parse(text.substr(0, text.size() - 1) + ",\"Wood\":7}"));
}

}  // namespace
