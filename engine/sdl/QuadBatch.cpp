/*
 * Gathers quads in memory while shader, matrix, texture and blend state stay the same, then sends
 * them in one draw call. Use sets that state and flushes first if it differs, Add appends four
 * vertices, and Flush uploads and draws. The last run stays pending until someone calls Flush. The
 * shader is borrowed and must outlive the quads waiting for it.
 */
#include "engine/sdl/QuadBatch.h"

#include "engine/sdl/GlTimer.h"

#include <cstddef>
#include <cstring>

#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlShader.h"

QuadBatch::QuadBatch() {
    MakeBuffers();
    vertices_.reserve(kMaxQuads * 4);
}

void QuadBatch::MakeBuffers() {
    generation_ = GlContext::Generation();
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Quad 1 gets indices 4, 5, 6, 6, 7, 4. The last quad ends at 63,999, which still fits in
        // 16 bits.
        GLushort b = static_cast<GLushort>(q * 4);
        for (GLushort i : {GLushort(0), GLushort(1), GLushort(2), GLushort(2), GLushort(3), GLushort(0)})
            indices.push_back(static_cast<GLushort>(b + i));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Reserves room for a full batch, so Flush can overwrite the start without allocating.
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(QuadVertex), nullptr, GL_STREAM_DRAW);
}

void QuadBatch::Renew() {
    if (generation_ == GlContext::Generation()) return;
    // Pending quads refer to a shader and texture of the lost context, so they are dropped. Use
    // must be called before anything draws again.
    vertices_.clear();
    shader_ = nullptr;
    texture_ = 0;
    arraysSet_ = false;
    MakeBuffers();
}

QuadBatch::~QuadBatch() {
    if (generation_ != GlContext::Generation()) return;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::Use(GlShader* shader, const Matrix4x4& mvp, GLuint texture, bool alphaOnly, bool blend) {
    if (shader == shader_ && texture == texture_ && alphaOnly == alphaOnly_ && blend == blend_ &&
        std::memcmp(mvp.m, mvp_.m, sizeof mvp.m) == 0)
        return;
    // Must come before the new state is stored, or the waiting quads would be drawn with it.
    Flush();
    shader_ = shader;
    mvp_ = mvp;
    texture_ = texture;
    alphaOnly_ = alphaOnly;
    blend_ = blend;
}

void QuadBatch::Add(const Vector3 c[4], Rect uv, Color color) {
    // A full batch is drawn with the current state and the run carries on.
    if (vertices_.size() >= kMaxQuads * 4) Flush();
    float us[4] = {uv.x, uv.xMax(), uv.xMax(), uv.x};
    float vs[4] = {uv.y, uv.y, uv.yMax(), uv.yMax()};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({c[i].x, c[i].y, c[i].z, us[i], vs[i], color.r, color.g, color.b, color.a});
}

void QuadBatch::Flush() {
    // Without a shader the quads are discarded, not kept for later.
    if (vertices_.empty() || !shader_) {
        vertices_.clear();
        return;
    }
    GlTimer timer(glSeconds_);
    glUseProgram(shader_->program());
    glUniformMatrix4fv(shader_->Uniform("u_mvp"), 1, GL_FALSE, mvp_.m);
    glUniform1f(shader_->Uniform("u_alphaOnly"), alphaOnly_ ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(shader_->Uniform("_MainTex"), 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                    vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER, so vertexBuffer_ must be
    // bound by now.
    if (!arraysSet_) {
        auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glEnableVertexAttribArray(GlShader::Position);
        glVertexAttribPointer(GlShader::Position, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(GlShader::UV);
        glVertexAttribPointer(GlShader::UV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, u)));
        glEnableVertexAttribArray(GlShader::ColorAttr);
        glVertexAttribPointer(GlShader::ColorAttr, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, r)));
        // QuadVertex has no normal, and an array left on by a mesh draw would still read that
        // mesh's buffer.
        glDisableVertexAttribArray(GlShader::Normal);
        arraysSet_ = true;
    }
    if (!blend_) glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    // Blending is expected to be on between flushes, so it is turned back on here.
    if (!blend_) glEnable(GL_BLEND);
    ++drawCalls_;
    vertices_.clear();
}
