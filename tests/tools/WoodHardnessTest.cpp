// The wood species reaches the tool: the log is turned from the chosen
// species, and a harder one holds the tool back more in the wood.

#include <gtest/gtest.h>

#include "data/GameDataAssets.h"
#include "data/PrefsManager.h"
#include "framework/TemplateLibrary.h"
#include "tests/tools/ToolFixture.h"
#include "tools/Tool.h"

namespace {

// The game scene with `wood` chosen (and bought) before it starts.
class WoodHardness : public ToolFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PrefsManager::SetToolUnlockStatus(std::string("Wood") + GetParam(), true);
        PrefsManager::SetWoodSpecies(GetParam());
        ToolFixture::SetUp();
    }
    // The smoother from its template (a tool that reports contact at every
    // step in the wood), pushed up by a finger until it touches the wood;
    // then the finger goes on up 0.2 world units. Gives how far the tool
    // followed, as a share of the finger's way.
    float FollowInTheWood() {
        const float middle = (wood->_MinPoint->position().x + wood->_MaxPoint->position().x) * 0.5f;
        Vector3 at{middle, LogBottom() - 0.6f, 0.0f};
        GameObject* go = Instantiate(TemplateLibrary::Find("Tool_Smoother"), nullptr);
        go->transform()->SetPosition(at);
        wood->ActiveTool = go;
        Tool* tool = go->GetComponent<Tool>();
        app.StepFrames(1);
        Down(at);
        Vector3 finger = at;
        for (int i = 0; i < 200 && !tool->moveHardnessEnabled(); ++i) {
            finger.y += 0.04f;
            MoveTo(finger);
        }
        EXPECT_TRUE(tool->moveHardnessEnabled()) << "the tool never reached the wood";
        MoveTo(finger);  // the frame that takes the anchor for the factor
        const float from = tool->transform()->position().y, fingerFrom = finger.y;
        for (int i = 0; i < 5; ++i) {
            finger.y += 0.04f;
            MoveTo(finger);
            EXPECT_TRUE(tool->moveHardnessEnabled()) << "the tool left the wood at step " << i;
        }
        const float followed = (tool->transform()->position().y - from) / (finger.y - fingerFrom);
        Up(finger);
        toolHardness = tool->_MoveHardness;
        return followed;
    }
    float toolHardness = 0.0f;
};

TEST_P(WoodHardness, TheToolFollowsByItsFactorOverTheWoodsHardness) {
    const auto species = GameDataAssets::Woods()->Find(GetParam());
    ASSERT_NE(species, nullptr);
    EXPECT_EQ(wood->WoodSpecies, GetParam()) << "the next log is turned from the chosen species";
    EXPECT_FLOAT_EQ(wood->WoodHardness, species->Hardness);
    const float followed = FollowInTheWood();
    EXPECT_NEAR(followed, toolHardness / species->Hardness, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Species, WoodHardness, ::testing::Values("Pine", "Maple", "Walnut", "Ebony"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
