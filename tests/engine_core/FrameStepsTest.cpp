// The frame visits a component only in the every-frame steps its type
// declares. Every way of declaring a hook must still be seen: public,
// protected or private overrides, one inherited from a base class or a class
// template, and a hook that throws must not cost the components after it
// their step.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/headless/HeadlessApp.h"
#include "platform/log.h"

namespace {

struct Counts {
    int fixed = 0;
    int update = 0;
    int late = 0;
};

class PublicHooks : public Component {
public:
    Counts counts;
    void FixedUpdate() override { ++counts.fixed; }
    void Update() override { ++counts.update; }
    void LateUpdate() override { ++counts.late; }
};

class PrivateHooks : public Component {
public:
    Counts counts;

private:
    void FixedUpdate() override { ++counts.fixed; }
    void Update() override { ++counts.update; }
    void LateUpdate() override { ++counts.late; }
};

class ProtectedHooks : public Component {
public:
    Counts counts;

protected:
    void FixedUpdate() override { ++counts.fixed; }
    void Update() override { ++counts.update; }
    void LateUpdate() override { ++counts.late; }
};

// The hooks come from a base; the class itself declares none.
class InheritsHooks : public ProtectedHooks {};

template <class Tag>
class TemplateBase : public Component {
public:
    Counts counts;

protected:
    void FixedUpdate() override { ++counts.fixed; }
    void Update() override { ++counts.update; }
    void LateUpdate() override { ++counts.late; }
};
class FromTemplate : public TemplateBase<FromTemplate> {};

// Only Update is declared: the other two steps pass it by.
class UpdateOnly : public Component {
public:
    Counts counts;
    void Update() override { ++counts.update; }
};

class ThrowsEverywhere : public Component {
protected:
    void FixedUpdate() override { throw std::runtime_error("fixed"); }
    void Update() override { throw std::runtime_error("update"); }
    void LateUpdate() override { throw std::runtime_error("late"); }
};

class FrameSteps : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
    }
    template <class T>
    T* Make() {
        return GameObject::Create("O")->AddComponent<T>();
    }
    HeadlessApp app;
};

TEST_F(FrameSteps, EveryWayOfDeclaringAHookIsStepped) {
    std::vector<std::pair<const char*, Counts*>> cases = {
        {"public", &Make<PublicHooks>()->counts},
        {"private", &Make<PrivateHooks>()->counts},
        {"protected", &Make<ProtectedHooks>()->counts},
        {"inherited", &Make<InheritsHooks>()->counts},
        {"template base", &Make<FromTemplate>()->counts},
    };
    // One second: 60 frames and 50 fixed steps.
    app.StepFrames(60);
    for (const auto& [name, counts] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(counts->update, 60);
        EXPECT_EQ(counts->late, 60);
        EXPECT_NEAR(counts->fixed, 50, 1);
    }
}

TEST_F(FrameSteps, AComponentWithOnlyUpdateGetsItsUpdate) {
    UpdateOnly* only = Make<UpdateOnly>();
    app.StepFrames(4);
    EXPECT_EQ(only->counts.update, 4);
}

TEST_F(FrameSteps, AThrowingHookInEachStepCostsNoOtherComponentItsStep) {
    // Throwers around the counted component, so a walk that stops at the
    // first exception, or skips the next entry, misses it.
    Make<ThrowsEverywhere>();
    PublicHooks* counted = Make<PublicHooks>();
    Make<ThrowsEverywhere>();
    PublicHooks* last = Make<PublicHooks>();
    int exceptions = 0;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string&, const std::string&, LogType type) {
        if (type == LogType::Exception) ++exceptions;
    });
    app.StepFrames(60);
    Debug::LogMessageReceived().Unsubscribe(token);
    for (PublicHooks* p : {counted, last}) {
        EXPECT_EQ(p->counts.update, 60);
        EXPECT_EQ(p->counts.late, 60);
        EXPECT_NEAR(p->counts.fixed, 50, 1);
    }
    // Two throwers, three steps each frame (fixed steps about 50 times).
    EXPECT_NEAR(exceptions, 2 * (60 + 60 + 50), 2);
}

}  // namespace
