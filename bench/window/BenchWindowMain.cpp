// bench_window: frame rate of a full scene (a 32,768-vertex lit mesh with a
// moving band, 40 labels, 300 moving sprites) against the same mesh alone,
// in a 540x960 window under Mesa's software renderer, with what the frame
// costs us outside the driver, what it uploads and how often text rebuilds.

#include <cstdio>
#include <string>

#include "bench/window/CommandLine.h"
#include "bench/window/FrameLoop.h"
#include "bench/window/FrameReport.h"
#include "bench/window/OwnDisplay.h"
#include "bench/window/WindowScenes.h"
#include "engine/core/World.h"
#include "platform/render.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
// At the loop's fixed 1/60 s a frame, this is one second of game time for a freshly loaded scene
// to settle before its frames count.
constexpr int kWarmup = 60;
constexpr int kRounds = 2;           // scenes alternate, so drift of the machine hits both
constexpr int kFramesPerRound = 300;  // 600 measured frames per scene

// Loads the scene, warms it up, measures; counts the label changes of the measured frames.
FrameFigures Measure(FrameLoop& loop, const std::string& scene, std::uint64_t& labelChanges) {
    // Each call loads the scene anew, so every round starts from the same state and the cost of
    // loading falls into the warm-up.
    SceneManager::LoadScene(scene);
    loop.Run(kWarmup);
    // The counter runs from start-up, so only the difference across the measured run leaves out
    // changes made in the warm-up.
    std::uint64_t before = LabelChanges();
    // Asked for after the warm-up because the request applies to the next Run; made earlier, it
    // would catch a warm-up frame.
    if (std::string dir = ScreenshotFolder(); !dir.empty()) loop.ScreenshotAtEndOfRun(dir + "/bench_window_" + scene + ".png");
    FrameFigures f = loop.Run(kFramesPerRound);
    // Added up over calls. At 300 frames (5 s of game time) a round and two labels changing once a
    // second, two rounds of "Full" give about 20; "MeshOnly" has no labels to add any.
    labelChanges += LabelChanges() - before;
    return f;
}

const char* const kUsage =
    "Usage: bench_window\n\n"
    "Frame rate of a full synthetic scene (a 32,768-vertex lit mesh with a moving band, 40 labels,\n"
    "300 moving sprites) against the same mesh alone, in a 540x960 window; what a frame costs us\n"
    "outside the driver, what it uploads and how often text is laid out again.\n"
    "SPINDLE_BENCH_SHOTS=DIR also writes a screenshot of the scenes it measures into DIR.\n\n";

}  // namespace

// Goals are only printed beside the figures: a run that misses them still returns 0.
int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesNone)) return *code;
    // Declared before the world and the loop, so it is destroyed after them and a server it
    // started outlives the window. It also sets the rendering environment, which must be in place
    // before the window opens.
    OwnDisplay display;
    if (!display.ok()) return 2;
    World world;
    world.SetScreenSize(kWidth, kHeight);
    RegisterWindowScenes();
    FrameLoop loop(world);
    std::string error;
    if (!loop.Open(kWidth, kHeight, error)) {
        std::fprintf(stderr, "bench_window: %s\n", error.c_str());
        return 2;
    }
    world.Boot("MeshOnly");
    FrameFigures meshOnly, full;
    std::uint64_t changes = 0;
    for (int round = 0; round < kRounds; ++round) {
        meshOnly += Measure(loop, "MeshOnly", changes);
        full += Measure(loop, "Full", changes);
    }

    PrintRunHeader("bench_window", kWidth, kHeight, display, loop, kWarmup, kFramesPerRound, kRounds);
    PrintFrameHeader();
    PrintFrameRow("mesh-only", meshOnly);
    PrintFrameRow("full", full);
    PrintFrameLegend();
    std::printf("\n");
    double ratio = meshOnly.fps() > 0 ? full.fps() / meshOnly.fps() : 0.0;
    PrintFigure("FPS full / mesh-only", Format("%.1f %%", 100.0 * ratio), ">= 80 %");
    for (auto [name, f] : {std::pair<const char*, const FrameFigures*>{"full", &full}, {"mesh-only", &meshOnly}}) {
        // The swap is not in this sum. With 0.3 s of world, 0.5 s of draw and 0.4 s of GL over 600
        // frames it gives 0.667 ms. If the renderer does not count its GL time, the whole draw
        // phase lands here.
        double ours = f->PerFrameMs(f->worldSeconds + f->drawSeconds - f->rendererGlSeconds);
        PrintFigure(std::string("our CPU per frame, ") + name, Format("%.3f ms", ours), "< 1 ms");
    }
    PrintFigure("  = world step (input, updates, routines, layout)", "");
    PrintFigure("    + draw phase - its clear/upload/draw GL calls", "");
    // The yardstick for the measured upload: positions only, for 20 rings of 64 vertices, 1,280 in
    // all.
    double bandBytes = static_cast<double>(kBandRings) * kSegments * sizeof(Vector3);
    double positions = static_cast<double>(kRings) * kSegments * sizeof(Vector3);
    // Position and normal are the two Vector3, the uv the Vector2. Indices cover the 511 gaps
    // between rings, 64 quads each, 6 indices a quad: 196,224.
    double wholeMesh = static_cast<double>(kRings) * kSegments * (2 * sizeof(Vector3) + sizeof(Vector2)) +
                       static_cast<double>(kRings - 1) * kSegments * 6 * sizeof(std::uint16_t);  // its indices fit 16 bits
    double perFrame = full.frames ? static_cast<double>(full.meshBytes) / static_cast<double>(full.frames) : 0.0;
    PrintFigure("mesh bytes uploaded per frame (full)", Format("%.0f B", perFrame),
                Format("the changed band, %.0f B", bandBytes));
    PrintFigure("  a full position buffer would be", Format("%.0f B", positions));
    PrintFigure("  the whole mesh (positions, normals, uvs, indices)", Format("%.0f B", wholeMesh));
    PrintFigure("mesh uploads per frame (full)",
                Format("%.2f", full.frames ? static_cast<double>(full.meshUploads) / static_cast<double>(full.frames) : 0));
    PrintFigure("texture bytes uploaded while measuring (full)", Format("%.0f B", static_cast<double>(full.textureBytes)));
    // Printed just above the text rebuilds so the two can be compared.
    PrintFigure("label text changes while measuring (full)", Format("%.0f", static_cast<double>(changes)));
    PrintFigure("text quad rebuilds while measuring (full)", Format("%.0f", static_cast<double>(full.textRebuilds)),
                "only when text changes");
    PrintFigure("glyphs rasterised while measuring (full)", Format("%.0f", static_cast<double>(full.glyphRasters)),
                "only new glyphs");
    // A peak for the whole process, warm-up and both scenes included, so it cannot be split by
    // scene.
    PrintFigure("peak memory (ru_maxrss)", Format("%.1f MB", PeakMemoryMB()), "< 150 MB");
    return 0;
}
