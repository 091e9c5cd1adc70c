// Delays, range test and the hierarchy searches with their visiting orders.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/PersonalUtility.h"

namespace {

// Checks when delayed actions run, where a range ends, and which objects the component searches
// return and in what order. Mark is put on objects for the searches to find; Host is the behaviour
// that delays run on, so they end with it. The fixture boots an empty scene and steps it at 100
// frames a second, so a delay of 0.1 seconds is ten frames long, and the marks in the scene are
// those a test has added.
struct Mark : Component {};
struct Host : Component {};

class PersonalUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    HeadlessApp app{0.01f};
    Host* host = nullptr;
};

TEST(InRange, BothEndsInclusive) {
    struct Case {
        float value, other, min, max;
        bool expected;
    };
    // min and max are distances below and above other, not bounds in themselves. With other 4, min
    // 0 and max 1 the range is 4 to 5, so 5 passes and 5.01 does not. With both at 0 only other
    // itself passes.
    for (const Case& c : {Case{5, 4, 0, 1, true}, Case{3, 4, 1, 0, true}, Case{5.01f, 4, 0, 1, false},
                          Case{2.99f, 4, 1, 0, false}, Case{4, 4, 0, 0, true}}) {
        EXPECT_EQ(PersonalUtility::InRange(c.value, c.other, c.min, c.max), c.expected)
            << c.value << " vs " << c.other << " -" << c.min << " +" << c.max;
    }
}

TEST_F(PersonalUtilityTest, DelayByFramesCountsFrames) {
    struct Case {
        int frames;
        int firedAfterFrames;  // 0: inside the call
    };
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{3, 3}}) {
        // -1 means not fired yet. The action stores the frame count it sees, so 0 can only come
        // from running inside the call, before the loop.
        int fired = -1;
        int stepped = 0;
        PersonalUtility::DelayByFrames([&] { fired = stepped; }, c.frames, host);
        while (fired < 0 && stepped < 10) {
            // Counted before the step, so an action that runs during the first frame records 1,
            // not 0.
            ++stepped;
            app.StepFrames(1);
        }
        EXPECT_EQ(fired, c.firedAfterFrames) << c.frames << " frames";
    }
}

TEST_F(PersonalUtilityTest, DelayByFramesWithNullActionEndsQuietly) {
    PersonalUtility::DelayByFrames(nullptr, 1, host);
    app.StepFrames(2);
    // Two frames are more than the delay of one, so a routine still running here would be one that
    // never ended.
    EXPECT_EQ(app.world().runningRoutineCount(), 0u);
}

TEST_F(PersonalUtilityTest, DelayNeverRunsInsideTheCallAndUsesGameTime) {
    int fired = 0;
    // Even a delay of zero waits for the next step, unlike DelayByFrames with 0 frames, which
    // fires at once.
    PersonalUtility::Delay([&] { ++fired; }, 0.0f, host);
    EXPECT_EQ(fired, 0);
    app.StepFrames(1);
    EXPECT_EQ(fired, 1);
    PersonalUtility::Delay([&] { ++fired; }, 0.1f, host);
    // Nine frames are 0.09 seconds, short of 0.1; two more make 0.11. Frame ten is not checked by
    // itself, since rounding in the summed time could tip it either way.
    app.StepFrames(9);
    EXPECT_EQ(fired, 1);
    app.StepFrames(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(PersonalUtilityTest, PendingDelayIsDroppedWithItsBehaviour) {
    int fired = 0;
    PersonalUtility::Delay([&] { ++fired; }, 0.05f, host);
    PersonalUtility::DelayByFrames([&] { ++fired; }, 2, host);
    // Destroyed before any step, so both delays are still pending. Twenty frames then go well past
    // the 5 and the 2 they would have taken.
    Object::Destroy(host->gameObject());
    app.StepFrames(20);
    EXPECT_EQ(fired, 0);
}

// The host stays alive: only the stopped delay is dropped, the other fires.
TEST_F(PersonalUtilityTest, PendingDelayIsDroppedByItsHandle) {
    int stopped = 0, kept = 0;
    RoutineHandle h = PersonalUtility::DelayByFrames([&] { ++stopped; }, 2, host);
    PersonalUtility::Delay([&] { ++kept; }, 0.05f, host);
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    app.StepFrames(20);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(kept, 1);
}

// Tree used by the search tests:
//   R1 (Mark)
//     A (Mark, inactive)
//       A1 (Mark)
//     B
//   R2 (Mark, Mark)
TEST_F(PersonalUtilityTest, SearchesVisitParentsBeforeChildrenAndInactiveObjects) {
    GameObject* r1 = GameObject::Create("R1");
    r1->AddComponent<Mark>();
    GameObject* a = GameObject::Create("A", r1->transform());
    a->AddComponent<Mark>();
    // This also makes A1 inactive in the hierarchy although its own flag stays on, so the searches
    // meet both kinds of inactive object.
    a->SetActive(false);
    GameObject::Create("A1", a->transform())->AddComponent<Mark>();
    GameObject::Create("B", r1->transform());
    GameObject* r2 = GameObject::Create("R2");
    r2->AddComponent<Mark>();
    // A second Mark on the same object: R2 is still listed once below, as the scene search takes
    // one component from an object.
    r2->AddComponent<Mark>();

    auto names = [](const std::vector<Mark*>& marks) {
        std::vector<std::string> out;
        for (Mark* m : marks) out.push_back(m->name());
        return out;
    };
    EXPECT_EQ(names(PersonalUtility::FindComponentsInScene<Mark>()),
              (std::vector<std::string>{"R1", "A", "A1", "R2"}));
    // The start object is part of its own search and comes first.
    EXPECT_EQ(names(PersonalUtility::FindComponentsInHierarchyTopDown<Mark>(a->transform())),
              (std::vector<std::string>{"A", "A1"}));
    EXPECT_EQ(PersonalUtility::FindComponentInScene<Mark>()->name(), "R1");
    // The fixture's Host is in the scene but not under R1, so this search has to end with null.
    EXPECT_EQ(PersonalUtility::FindComponentInHierarchyTopDown<Host>(r1->transform()), nullptr);

    // A destroyed object is skipped at once.
    Object::Destroy(r1);
    // No frame has been stepped since Destroy, and A and A1 drop out together with their parent.
    EXPECT_EQ(PersonalUtility::FindComponentInScene<Mark>()->name(), "R2");
}

TEST_F(PersonalUtilityTest, BottomUpCountsLevelsIncludingTheStart) {
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<Mark>();
    GameObject* mid = GameObject::Create("Mid", top->transform());
    GameObject* low = GameObject::Create("Low", mid->transform());
    low->AddComponent<Host>();
    struct Case {
        Transform* start;
        int levels;
        const char* found;  // null: nothing
    };
    // levels is the number of objects looked at, the start included. From Low, 1 covers Low, 2
    // adds Mid and 3 reaches Top. With 0 not even a Mark on the start is found, and 10 simply ends
    // at the root.
    for (const Case& c : {Case{low->transform(), 0, nullptr}, Case{low->transform(), 1, nullptr},
                          Case{low->transform(), 2, nullptr}, Case{low->transform(), 3, "Top"},
                          Case{low->transform(), 10, "Top"}, Case{top->transform(), 0, nullptr},
                          Case{top->transform(), 1, "Top"}}) {
        Mark* hit = PersonalUtility::FindComponentInHierarchyBottomUp<Mark>(c.start, c.levels);
        if (c.found) {
            ASSERT_NE(hit, nullptr) << c.start->name() << " " << c.levels;
        } else {
            EXPECT_EQ(hit, nullptr) << c.start->name() << " " << c.levels;
        }
        if (hit && c.found) {
            EXPECT_EQ(hit->name(), c.found);
        }
    }
}

TEST_F(PersonalUtilityTest, PersistentSearchListsUnderActiveSingletonsWithDuplicates) {
    struct Single : MonoSingleton {
        bool Initialize() override { return true; }
    };
    GameObject* s1 = GameObject::Create("S1");
    s1->AddComponent<Single>();
    GameObject::Create("M1", s1->transform())->AddComponent<Mark>();
    GameObject* inner = GameObject::Create("Inner", s1->transform());
    inner->AddComponent<Single>();
    GameObject::Create("M2", inner->transform())->AddComponent<Mark>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Single>();
    // Off carries a Mark itself, so its absence from the result comes from being inactive, not
    // from having nothing to find.
    off->AddComponent<Mark>();
    off->SetActive(false);

    std::vector<std::string> out;
    for (Mark* m : PersonalUtility::FindComponentsInPersistent<Mark>()) out.push_back(m->name());
    // Each active singleton lists what is under it: S1 gives M1 and M2, then Inner, itself under
    // S1, gives M2 again.
    EXPECT_EQ(out, (std::vector<std::string>{"M1", "M2", "M2"}));
}

TEST_F(PersonalUtilityTest, PointerOverUIUsesTheHitTest) {
    EventSystem::SetHitTest([](Vector2 p, std::vector<GameObject*>& hits) {
        // A null entry is enough: the test needs a hit to be reported, not a real object. Points
        // left of x 100 count as over the UI.
        if (p.x < 100) hits.push_back(nullptr);
    });
    app.PointerMove({50, 50});
    app.StepFrames(1);
    EXPECT_TRUE(PersonalUtility::IsPointerOverUIObject());
    app.PointerMove({300, 50});
    app.StepFrames(1);
    EXPECT_FALSE(PersonalUtility::IsPointerOverUIObject());
    // The hit test is set through a static call, so it is cleared here to keep it from later
    // tests.
    EventSystem::SetHitTest(nullptr);
}

}  // namespace
