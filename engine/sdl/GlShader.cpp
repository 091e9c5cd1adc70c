/*
 * Builds a GL program from two shader text files and hands it back, or null with the reason in
 * `error`. Load reads both files before it creates any GL object, then compiles, binds attribute
 * slots and links. The finished object remembers its context generation, and a caller that finds
 * live() false has to Load again.
 */
#include "engine/sdl/GlShader.h"

#include <vector>

#include "engine/sdl/GlContext.h"

#include "platform/storage.h"

namespace {

// Returns 0 on failure, with GL's log in `error` and the shader already deleted, so the caller has
// nothing to release.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated even when the driver reports a log length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Load(const std::string& name, std::string& error,
                                          const std::string& vertexStage) {
    const std::string& vertexName = vertexStage.empty() ? name : vertexStage;
    auto vs = Storage::ReadAllText(Storage::AssetPath("shaders/" + vertexName + ".vert"));
    auto fs = Storage::ReadAllText(Storage::AssetPath("shaders/" + name + ".frag"));
    if (!vs || !fs) {
        error = "shaders/" + vertexName + ".vert or " + name + ".frag is missing";
        return nullptr;
    }
    GLuint v = Compile(GL_VERTEX_SHADER, vs.value(), error);
    if (!v) {
        error = vertexName + ".vert: " + error;
        return nullptr;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs.value(), error);
    if (!f) {
        glDeleteShader(v);
        error = name + ".frag: " + error;
        return nullptr;
    }
    auto shader = std::unique_ptr<GlShader>(new GlShader());
    shader->name_ = name;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Slots take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(p, Position, "a_position");
    glBindAttribLocation(p, Normal, "a_normal");
    glBindAttribLocation(p, UV, "a_uv");
    glBindAttribLocation(p, ColorAttr, "a_color");
    glLinkProgram(p);
    // Attached shaders are only marked for deletion; GL frees them with the program, which covers
    // the failed link below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = name + ": link failed: " + log;
        glDeleteProgram(p);
        return nullptr;
    }
    shader->program_ = p;
    shader->generation_ = GlContext::Generation();
    return shader;
}

GlShader::~GlShader() {
    // In a later context the same number could belong to another program.
    if (program_ && live()) glDeleteProgram(program_);
}

bool GlShader::live() const { return generation_ == GlContext::Generation(); }

GLint GlShader::Uniform(std::string_view name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // GL needs a terminated string, which a string_view does not promise. A result of -1 is stored
    // as well, so an absent uniform is asked for once.
    std::string key(name);
    GLint location = glGetUniformLocation(program_, key.c_str());
    uniforms_.emplace(std::move(key), location);
    return location;
}
