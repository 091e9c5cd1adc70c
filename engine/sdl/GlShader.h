#pragma once
// A GLSL ES program built from assets/shaders/<name>.vert and .frag (or
// another program's .vert), with its uniform locations looked up once by name.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdl/Gl.h"

class GlShader {
public:
    // Vertex attributes are bound to fixed slots so every mesh layout fits every shader.
    enum Attribute : GLuint { Position = 0, Normal = 1, UV = 2, ColorAttr = 3 };

    // `vertexStage` names the .vert when it is not the program's own.
    static std::unique_ptr<GlShader> Load(const std::string& name, std::string& error,
                                          const std::string& vertexStage = {});
    ~GlShader();
    GLuint program() const { return program_; }
    // -1 when the shader has no such uniform (the value is then ignored, as GL does).
    GLint Uniform(std::string_view name);
    const std::string& name() const { return name_; }
    // False once the context it was built in is gone.
    bool live() const;

private:
    GLuint program_ = 0;
    unsigned generation_ = 0;  // the GL context the program belongs to
    std::string name_;
    // Looked up without a string built per call (std::less<>): every draw asks.
    std::map<std::string, GLint, std::less<>> uniforms_;
};
