// The spindle executable: parses the command line, registers the game,
// picks the backend and runs the frames.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DumpFile.h"
#include "app/EscapeGuard.h"
#include "app/OwnFiles.h"
#include "app/PieceCommands.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/Dump.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "framework/StartupLog.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"

#ifdef SPINDLE_HAVE_SDL
#include "engine/sdl/SdlRunner.h"
#endif

namespace {

// Gives 2, the exit code for a command line that cannot be used, so callers can return it
// directly.
int Fail(const std::string& message) {
    std::fprintf(stderr, "spindle: %s (see spindle --help)\n", message.c_str());
    return 2;
}

bool WriteDump(World& world, const std::string& path) {
    Status s = WriteDumpFile(Dump::Snapshot(world), path);
    if (!s) std::fprintf(stderr, "spindle: cannot write the dump: %s\n", s.error().c_str());
    return s.ok();
}

// Where the data folder was named, when the player named it: a folder that
// cannot hold the saves is then a bad flag.
const char* DataFolderFlag(const CommandLine& cl) {
    // The flag wins over the environment, and an empty variable counts as unset. Null means the
    // folder was not named, and Run then skips the folder check.
    if (!cl.dataDir.empty()) return "--data-dir";
    const char* env = std::getenv("SPINDLE_DATA_DIR");
    return env && *env ? "SPINDLE_DATA_DIR" : nullptr;
}

}  // namespace

static int Run(int argc, char** argv) {
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Fail(parsed.error);
    const CommandLine& cl = *parsed.options;
    // The on-screen log comes with the first scene; what is said before it is kept for it.
    if (cl.debugLog) StartupLog::Begin();
    // Answered before the data folder is checked or claimed, so the help prints even when the
    // folder given is unusable.
    if (cl.help) {
        std::fputs(HelpText(), stdout);
        return 0;
    }
    // This has to come before the checks below: they compare the outputs with the files of
    // whatever data folder is set at that moment.
    if (!cl.dataDir.empty()) Storage::SetPersistentDataPath(cl.dataDir);
    if (const char* given = DataFolderFlag(cl))
        if (std::string problem = DataFolderProblem(Storage::PersistentDataPath()); !problem.empty())
            return Fail(given + (": " + problem));
    // Pointers to the fields, not copies, let the address tell which flag a bad path came from.
    for (const std::string* output : {&cl.dumpPath, &cl.screenshotPath}) {
        if (output->empty()) continue;
        if (std::string problem = OwnFileProblem(*output); !problem.empty()) return Fail(problem);
        const char* flag = output == &cl.dumpPath ? "--dump: " : "--screenshot: ";
        if (Status usable = Storage::CheckOutput(*output); !usable) return Fail(flag + usable.error());
    }
    // One instance per data folder; a second one plays on without saving.
    if (Status claimed = Storage::ClaimDataFolder(GameSubfolders()); !claimed) Debug::LogWarning(claimed.error());

    // Exporting needs no World, so it leaves before ads and platform are set up. The replay waits
    // for the platform, because the scenes' platform-only objects follow it.
    if (cl.exportPiece) return ExportPieceCommand(cl);
    if (cl.ads) AdSim::Configure(*cl.ads);
    Device::SetRuntimePlatform(cl.platform);
    if (cl.replayPiece) return ReplayPieceCommand(cl);
#ifdef __EMSCRIPTEN__
    // The browser's frame loop goes on after Run has returned: the World
    // lives on the heap for the page's life.
    World& world = *new World;
#else
    World world;
#endif
    world.SetScreenSize(cl.windowWidth, cl.windowHeight);
    if (cl.safeArea) world.SetSafeArea(*cl.safeArea);
    RegisterGame(GameStart{cl.level, cl.debugLog});
    std::string scene = cl.scene.empty() ? FirstSceneName() : cl.scene;
    if (!world.HasScene(scene)) return Fail("unknown scene " + scene);
    if (std::string problem = CheckStart(scene); !problem.empty()) return Fail("--level: " + problem);

    InputScript script;
    if (!cl.scriptPath.empty()) {
        auto loaded = InputScript::Load(cl.scriptPath);
        if (!loaded) return Fail(cl.scriptPath + ": " + loaded.error());
        script = std::move(loaded).value();
        // An event on the last frame number itself is accepted: with --frames 100, frame 100
        // passes and frame 101 is refused.
        if (cl.frames && script.LastFrame() > *cl.frames)
            return Fail(cl.scriptPath + ": an event is on frame " + std::to_string(script.LastFrame()) +
                        ", after the last frame of the run (--frames " + std::to_string(*cl.frames) + ")");
    }

    if (cl.headless) {
        HeadlessBackend backend(world);
        backend.SetScript(std::move(script));
        world.Boot(scene, PreludeFor(scene));
        // The frame count is read without a test, so a headless run must have one by now. A quit
        // request ends the loop early, and the dump then shows the state at that point.
        for (long long i = 0; i < *cl.frames && !world.quitRequested; ++i) world.RunFrame(cl.dt);
        if (!cl.dumpPath.empty() && !WriteDump(world, cl.dumpPath)) return 1;
        return world.exitCode;
    }

#ifdef SPINDLE_HAVE_SDL
    WindowOptions window;
    window.width = cl.windowWidth;
    window.height = cl.windowHeight;
    window.frames = cl.frames ? *cl.frames : -1;
    window.screenshotPath = cl.screenshotPath;
    window.safeArea = cl.safeArea;
    window.script = std::move(script);
    // Without a given dt this is zero and the clock's frame times apply; the 1/60 default in cl.dt
    // is not passed on to the window.
    window.fixedDt = cl.dtGiven ? cl.dt : 0.0f;
    window.glesMajor = cl.glesMajor;
    window.touchOnly = cl.touch;
    world.Boot(scene, PreludeFor(scene));
    int code = RunWindow(world, window);
    // The dump is written only after a window run that returned 0; another code is passed on as it
    // is, while a failed dump turns success into 1.
    if (code == 0 && !cl.dumpPath.empty() && !WriteDump(world, cl.dumpPath)) return 1;
    return code;
#else
    std::fprintf(stderr, "spindle: this build has no window backend; run with --headless --frames N\n");
    return 2;
#endif
}

int main(int argc, char** argv) {
    return RunReportingEscapes([&] { return Run(argc, argv); });
}
