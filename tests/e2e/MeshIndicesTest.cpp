// Meshes in the window, in this process on SDL's offscreen driver, on GL
// ES 2.0 and 3: a mesh whose vertex indices fit in 16 bits (the game's log
// has 12,593 vertices) goes to GL with 16-bit indices, which every GL ES
// draws; a larger one with 32-bit indices where the context has them, and
// where it has none (a GL ES 2.0 phone without GL_OES_element_index_uint)
// it is left undrawn with one line in the log. A debug build looks at GL's
// error flags once per frame and logs the first error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlCapabilities.h"
#include "engine/sdl/GlResources.h"
#include "engine/sdl/MeshIndices.h"
#include "engine/sdl/SdlApp.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

constexpr int kWidth = 200, kHeight = 200;
const Color kBackground{0, 0, 1, 1};
const Color kMeshColor{1, 0, 0, 1};

// A flat grid of side x side vertices over [-4, 4] x [-4, 4], each cell's two
// triangles wound both ways so either side faces the camera.
std::shared_ptr<Mesh> Grid(int side) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Grid" + std::to_string(side);
    std::vector<Vector3> vertices;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            vertices.push_back({-4.0f + 8.0f * x / (side - 1), -4.0f + 8.0f * y / (side - 1), 0});
    std::vector<std::uint32_t> indices;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const std::uint32_t a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            for (std::uint32_t i : {a, b, d, a, d, c, a, d, b, a, c, d}) indices.push_back(i);
        }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(indices);
    return mesh;
}

class MeshWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Debug::SetEchoToStderr(false);
        token_ = Debug::LogMessageReceived().Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) errors_.push_back(text);
        });
    }
    void TearDown() override {
        Close();
        GlCapabilities::PretendIntIndices(IntIndices::Available);
        Debug::LogMessageReceived().Unsubscribe(token_);
        Debug::SetEchoToStderr(true);
    }
    // A window on GL ES `major` showing one grid of side x side vertices.
    ::testing::AssertionResult Open(int major, int side) {
        Close();
        // Held to 2.0 once, the process would stay there.
        unsetenv("MESA_GLES_VERSION_OVERRIDE");
        world_ = std::make_unique<World>();
        world_->RegisterScene("Grid", [this, side] {
            GameObject* camera = GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Camera>()->backgroundColor = kBackground;
            camera->transform()->SetPosition({0, 0, -10});
            GameObject* grid = GameObject::Create("Grid");
            auto* filter = grid->AddComponent<MeshFilter>();
            filter->sharedMesh = Grid(side);
            mesh_ = filter->mesh();  // the renderer's own copy, which it draws
            grid->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("unlit"));
            grid->GetComponent<MeshRenderer>()->material()->SetMainColor(kMeshColor);
        });
        world_->SetScreenSize(kWidth, kHeight);
        world_->Boot("Grid");
        app_ = std::make_unique<SdlApp>(*world_);
        app_->SetGlesVersion(major);
        std::string error;
        if (!app_->Open(kWidth, kHeight, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    void Close() {
        app_.reset();
        world_.reset();
    }
    // The centre pixel of the frame drawn.
    Color Frame() {
        world_->RunFrame(1.0f / 60.0f);
        std::uint8_t p[4] = {};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    GlMeshBuffers* Buffers() { return static_cast<GlMeshBuffers*>(mesh_->gpu.get()); }

    std::unique_ptr<World> world_;
    std::unique_ptr<SdlApp> app_;
    Mesh* mesh_ = nullptr;
    std::vector<std::string> errors_;
    int token_ = 0;
};

TEST(MeshIndexWidth, TheNarrowestWidthTheIndicesFitAndTheContextTakes) {
    const struct {
        std::uint32_t highest;
        IntIndices context;
        IndexWidth width;
    } cases[] = {
        {0, IntIndices::Missing, IndexWidth::Bits16},
        {12592, IntIndices::Missing, IndexWidth::Bits16},
        {65535, IntIndices::Missing, IndexWidth::Bits16},
        {65535, IntIndices::Available, IndexWidth::Bits16},
        {65536, IntIndices::Available, IndexWidth::Bits32},
        {65536, IntIndices::Missing, IndexWidth::Unsupported},
        {4000000, IntIndices::Available, IndexWidth::Bits32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshIndices::WidthFor(c.highest, c.context), c.width) << c.highest;
    EXPECT_EQ(MeshIndices::Narrow({0, 7, 65535}), (std::vector<std::uint16_t>{0, 7, 65535}));
}

TEST_F(MeshWindow, EachMeshGoesWithTheNarrowestIndicesTheContextDraws) {
    const struct {
        int gles;
        int side;  // side x side vertices
        IntIndices context;
        GLenum type;  // 0: not drawn
    } cases[] = {
        {2, 113, IntIndices::Available, GL_UNSIGNED_SHORT},  // 12,769 vertices, about the log's
        {3, 113, IntIndices::Available, GL_UNSIGNED_SHORT},
        {2, 113, IntIndices::Missing, GL_UNSIGNED_SHORT},
        {2, 256, IntIndices::Missing, GL_UNSIGNED_SHORT},  // 65,536: the largest index that fits, 65,535
        {2, 300, IntIndices::Available, GL_UNSIGNED_INT},  // 90,000
        {3, 300, IntIndices::Available, GL_UNSIGNED_INT},
        {2, 300, IntIndices::Missing, 0},
    };
    for (const auto& c : cases) {
        const std::string where = "GL ES " + std::to_string(c.gles) + ", " + std::to_string(c.side * c.side) +
                                  " vertices, 32-bit indices " +
                                  (c.context == IntIndices::Available ? "available" : "missing");
        SCOPED_TRACE(where);
        errors_.clear();
        GlCapabilities::PretendIntIndices(c.context);
        ASSERT_TRUE(Open(c.gles, c.side));
        const std::uint64_t bytesBefore = GetRenderStats().meshBytesUploaded;
        const Color centre = Frame();
        Frame();
        ASSERT_NE(Buffers(), nullptr);
        const std::size_t indices = mesh_->indicesView().size();
        const std::size_t vertexBytes = mesh_->verticesView().size() * sizeof(Vector3);
        const std::uint64_t sent = GetRenderStats().meshBytesUploaded - bytesBefore;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (c.type == 0) {
            EXPECT_EQ(Buffers()->indexCount, 0);
            EXPECT_EQ(sent, vertexBytes) << "no indices go";
            EXPECT_EQ(centre, kBackground) << "nothing is drawn";
            ASSERT_EQ(errors_.size(), 1u) << "said once, not every frame";
            EXPECT_NE(errors_[0].find("Mesh " + mesh_->name + " has vertex index 89999"), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find("it is not drawn"), std::string::npos) << errors_[0];
            continue;
        }
        EXPECT_EQ(Buffers()->indexType, c.type);
        EXPECT_EQ(Buffers()->indexCount, static_cast<int>(indices));
        const std::size_t indexSize = c.type == GL_UNSIGNED_SHORT ? 2 : 4;
        EXPECT_EQ(sent, vertexBytes + indices * indexSize);
        EXPECT_EQ(centre, kMeshColor);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
}

TEST_F(MeshWindow, TheFirstGlErrorOfTheRunIsLoggedWithItsFrame) {
    ASSERT_TRUE(Open(2, 8));
    app_->renderer().SetErrorChecks(GlErrorChecks::EveryFrame);
    Frame();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    glEnable(0x1234);  // no such capability: GL_INVALID_ENUM
    Frame();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "GL error GL_INVALID_ENUM in the drawing of frame " + std::to_string(world_->frameCount()) +
                              "; later GL errors are not logged");
    // The flags are taken each frame: none is left over, and a later error is not logged again.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glLineWidth(-1);  // GL_INVALID_VALUE
    Frame();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshWindow, ReleaseBuildsLeaveGlsErrorFlagsAlone) {
    ASSERT_TRUE(Open(2, 8));
    app_->renderer().SetErrorChecks(GlErrorChecks::Off);
    glEnable(0x1234);
    Frame();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << "the flag is still GL's";
}

}  // namespace
