// The UI's draw runs: quads of one texture share a draw call across quads of
// other textures only where that cannot change what the screen shows.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/sdl/UIRuns.h"

namespace {

struct Quad {
    GLuint texture;
    bool alphaOnly;
    float x, y, w, h;
};

void AddAll(UIRuns& runs, const std::vector<Quad>& quads) {
    for (const Quad& q : quads) {
        const Vector3 c[4] = {{q.x, q.y, 0}, {q.x + q.w, q.y, 0}, {q.x + q.w, q.y + q.h, 0}, {q.x, q.y + q.h, 0}};
        runs.Add(q.texture, q.alphaOnly, c, {0, 0, 1, 1}, Color::White());
    }
}

std::vector<std::pair<GLuint, int>> Gather(const std::vector<Quad>& quads) {
    UIRuns runs;
    AddAll(runs, quads);
    return runs.Layout();
}

using Layout = std::vector<std::pair<GLuint, int>>;

TEST(UIRuns, QuadsOfOneTextureJoinOnlyPastQuadsTheyDoNotOverlap) {
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        Layout runs;
    };
    const Case cases[] = {
        {"a row of buttons, each with its own icon on top: the buttons go in one call",
         {{1, false, 0, 0, 80, 80}, {2, false, 10, 10, 60, 60}, {1, false, 90, 0, 80, 80}, {3, false, 100, 10, 60, 60},
          {1, false, 180, 0, 80, 80}},
         {{1, 3}, {2, 1}, {3, 1}}},
        {"a quad over an icon drawn before it stays after the icon",
         {{1, false, 0, 0, 80, 80}, {2, false, 10, 10, 60, 60}, {1, false, 50, 50, 80, 80}},
         {{1, 1}, {2, 1}, {1, 1}}},
        {"quads that only touch do not overlap",
         {{1, false, 0, 0, 80, 80}, {2, false, 80, 0, 80, 80}, {1, false, 160, 0, 80, 80}, {1, false, 80, 80, 10, 10}},
         {{1, 3}, {2, 1}}},
        {"the same texture as coverage (glyphs) and as colour are separate runs",
         {{1, true, 0, 0, 10, 10}, {1, false, 20, 0, 10, 10}, {1, true, 40, 0, 10, 10}},
         {{1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Gather(c.quads), c.runs) << c.name;
    // Runs kept from one frame for the next start empty: the next frame
    // gathers exactly what it would have from scratch, whatever came before.
    UIRuns reused;
    for (const Case& before : cases)
        for (const Case& c : cases) {
            AddAll(reused, before.quads);
            reused.Clear();
            EXPECT_TRUE(reused.empty());
            AddAll(reused, c.quads);
            EXPECT_EQ(reused.Layout(), c.runs) << c.name << " after " << before.name;
            reused.Clear();
        }
}

// A quad of no opacity changes no pixel: it is left out, and so keeps no
// quad of another texture from joining a run across it.
TEST(UIRuns, AQuadOfNoOpacityIsLeftOut) {
    UIRuns runs;
    auto add = [&runs](GLuint texture, float x, float alpha) {
        const Vector3 c[4] = {{x, 0, 0}, {x + 100, 0, 0}, {x + 100, 100, 0}, {x, 100, 0}};
        runs.Add(texture, false, c, {0, 0, 1, 1}, {1, 1, 1, alpha});
    };
    add(1, 0, 1.0f);
    add(0, 0, 0.0f);  // a clear panel over the first picture, taking presses
    add(1, 50, 1.0f);
    add(2, 200, 0.0f);
    EXPECT_EQ(runs.Layout(), (Layout{{1, 2}}));
    add(0, 0, 0.01f);  // the faintest tint still draws
    EXPECT_EQ(runs.Layout(), (Layout{{1, 2}, {0, 1}}));
}

}  // namespace
