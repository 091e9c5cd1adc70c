// Every shader the game draws with must build on a GL ES 2.0 phone: GLSL ES
// 1.00, checked by glslangValidator (a shader without a #version line is
// 1.00 to it, as to a GL ES driver). The check itself must turn away what
// only GL ES 3 takes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty when `path` is a valid GLSL ES 1.00 shader; else what is wrong.
std::string EsOneProblem(const fs::path& path) {
    const std::string source = Read(path);
    std::smatch version;
    if (std::regex_search(source, version, std::regex(R"(^\s*#\s*version\s+(\S+)[^\n]*)")) && version[1] != "100")
        return "it asks for " + version.str();
    const std::string command = "glslangValidator " + path.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "glslangValidator does not run";
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    return status == 0 ? "" : output.empty() ? "glslangValidator failed" : output;
}

bool HaveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

TEST(Shaders, EveryShaderIsValidGlslEsOneHundred) {
    ASSERT_TRUE(HaveValidator()) << "glslangValidator is needed: run scripts/bootstrap (package glslang-tools)";
    const fs::path folder = fs::path(Storage::AssetRoot()) / "shaders";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".vert" && ext != ".frag") continue;
        EXPECT_EQ(EsOneProblem(entry.path()), "") << entry.path().filename();
        ++checked;
    }
    EXPECT_GE(checked, 2) << "no shaders in " << folder;
}

TEST(Shaders, TheCheckTurnsAwayWhatOnlyGlEsThreeTakes) {
    ASSERT_TRUE(HaveValidator()) << "glslangValidator is needed: run scripts/bootstrap (package glslang-tools)";
    const fs::path dir = fs::temp_directory_path() / ("spindle_shaders_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* file;
        const char* source;
        bool valid;
    };
    const Case cases[] = {
        {"ok.frag", "precision mediump float;\nuniform sampler2D t;\nvarying vec2 v;\n"
                    "void main() { gl_FragColor = texture2D(t, v); }\n", true},
        // ES 3 only: the texture() call, in/out, a version line.
        {"texture.frag", "precision mediump float;\nuniform sampler2D t;\nvarying vec2 v;\n"
                         "void main() { gl_FragColor = texture(t, v); }\n", false},
        {"inout.vert", "in vec4 p;\nout vec2 v;\nvoid main() { v = p.xy; gl_Position = p; }\n", false},
        {"version.frag", "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         false},
        // ES 1.00 wants a float precision in a fragment shader.
        {"precision.frag", "varying vec2 v;\nvoid main() { gl_FragColor = vec4(v, 0.0, 1.0); }\n", false},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.file) << c.source;
        EXPECT_EQ(EsOneProblem(dir / c.file).empty(), c.valid) << c.file << ": " << EsOneProblem(dir / c.file);
    }
    fs::remove_all(dir);
}

}  // namespace
