#include "engine/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlResources.h"
#include "engine/sdl/GlTimer.h"
#include "engine/sdl/ScreenCover.h"
#include "engine/sdl/TextQuads.h"
#include "engine/sdl/UICover.h"
#include "engine/sdl/UIVisibility.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

constexpr Vector3 kLightDir{0.3f, -0.5f, 0.81f};  // from the upper left, into the screen

}  // namespace

GlRenderer::GlRenderer() : generation_(GlContext::Generation()), white_(std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32)) {
    white_->SetPixel(0, 0, Color::White());
    white_->Apply();
}

GlRenderer::~GlRenderer() = default;

GlRenderer::Counters GlRenderer::counters() const {
    return {textRebuilds_, atlas_.rasterCount(), batch_.drawCalls() + meshDraws_, glSeconds_ + batch_.glSeconds()};
}

// After a context loss: programs are built again as they are asked for, the
// batch makes new buffers; textures and meshes (the glyph atlas among them)
// are uploaded again from their pixels and vertices as they are drawn.
void GlRenderer::RenewIfContextLost() {
    if (generation_ == GlContext::Generation()) return;
    generation_ = GlContext::Generation();
    shaders_.clear();
    batch_.Renew();
}

GlShader* GlRenderer::Shader(const std::string& name) {
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return it->second.get();
    std::string error;
    // Coverage quads (glyphs) are placed as sprites are.
    auto shader = GlShader::Load(name, error, name == "coverage" ? "sprite" : "");
    if (!shader) {
        Debug::LogError("Shader " + name + " does not build (" + error + "); drawing with unlit instead");
        GlShader* fallback = name == "unlit" ? nullptr : Shader("unlit");
        shaders_[name] = nullptr;
        return fallback;
    }
    GlShader* raw = shader.get();
    shaders_[name] = std::move(shader);
    return raw;
}

GlShader* GlRenderer::PlainShader() {
    // When it does not build, plain quads are drawn textured (with white) instead.
    GlShader* plain = Shader("plain");
    return plain == Shader("unlit") ? nullptr : plain;
}

QuadShaders GlRenderer::QuadPrograms() { return {Shader("sprite"), Shader("coverage"), PlainShader()}; }

GLuint GlRenderer::TextureOf(const std::shared_ptr<Texture2D>& texture) {
    return GlResources::Texture(texture ? *texture : *white_);
}

void GlRenderer::BindMaterial(GlShader* shader, const Material& material, float time) {
    glUniform4f(shader->Uniform("_Color"), 1, 1, 1, 1);
    for (const auto& [name, value] : material.floats()) glUniform1f(shader->Uniform(name), value);
    for (const auto& [name, c] : material.colors()) glUniform4f(shader->Uniform(name), c.r, c.g, c.b, c.a);
    glUniform1f(shader->Uniform("_Time"), time);
    int unit = 0;
    bool hasMain = false;
    // The unit is chosen before the texture is looked up: a texture that
    // changed since the last frame is uploaded on the active unit, and on the
    // previous unit that upload would replace the texture bound there (the
    // brush's paint row took the place of the wood grain, the log went black).
    for (const auto& [name, texture] : material.textures()) {
        GLint location = shader->Uniform(name);
        if (location < 0) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, TextureOf(texture));
        glUniform1i(location, unit++);
        hasMain = hasMain || name == "_MainTex";
    }
    if (!hasMain && shader->Uniform("_MainTex") >= 0) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, TextureOf(nullptr));
        glUniform1i(shader->Uniform("_MainTex"), unit);
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Draw(int width, int height, float time) {
    RenewIfContextLost();
    batch_.ResetCounters();
    batch_.ArraysChanged();  // whatever drew between frames may have moved them
    sprites_.BeginFrame();
    meshDraws_ = 0;
    glViewport(0, 0, width, height);
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color::Black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    const Matrix4x4 vp = camera ? camera->projectionMatrix() * camera->viewMatrix() : Matrix4x4{};
    std::vector<MeshRenderer*> meshes;
    if (camera) meshes = SortedMeshes();
    UploadMeshes(meshes);
    {
        GlTimer timer(glSeconds_);
        // A backdrop that fills the screen paints every pixel first thing:
        // clearing the colour beneath it would be work thrown away. A
        // backdrop is handed over once it is drawn (in DrawMeshes).
        const bool covered = !meshes.empty() && CoversScreen(vp, *meshes.front());
        if (!covered) {
            glClear(GL_COLOR_BUFFER_BIT);
            handOff_.HandOver();
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (camera) {
        // Only while the UI had a large opaque quad last frame: most frames have
        // none, and the walk would cost them for nothing.
        cover_ = meshes.size() > 1 && largeOpaqueUI_ ? OpaqueUI(width, height) : std::vector<Rect>{};
        DrawMeshes(meshes, vp, time, width, height);
        DrawSprites(vp);
    }
    DrawUI(width, height);
    if (const QuadShaders shaders = QuadPrograms(); shaders.textured)
        ads_.Paint(shaders, TextureOf(nullptr), width, height);
    errors_.EndOfFrame(World::Current().frameCount());
}

namespace {

bool IsBackdrop(const MeshRenderer* r) { return r->material()->GetFloat("_Backdrop") > 0.5f; }

Mesh* MeshOf(MeshRenderer& r) {
    auto* filter = r.GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    return mesh && mesh->vertexCount() > 0 ? mesh : nullptr;
}

}  // namespace

std::vector<MeshRenderer*> GlRenderer::SortedMeshes() {
    std::vector<MeshRenderer*> renderers;
    for (Renderer* any : World::Current().renderers())
        if (auto* r = dynamic_cast<MeshRenderer*>(any); r && r->isActiveAndEnabled() && r->material())
            renderers.push_back(r);
    // A backdrop first, then the rest in sorting order.
    std::stable_sort(renderers.begin(), renderers.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        if (IsBackdrop(a) != IsBackdrop(b)) return IsBackdrop(a);
        return a->sortingOrder < b->sortingOrder;
    });
    return renderers;
}

void GlRenderer::UploadMeshes(const std::vector<MeshRenderer*>& renderers) {
    // Once the first fill is handed over, a software rasteriser may make an
    // upload wait until its threads are done with what they were given: the
    // carved log's vertices and its profile and paint rows go up before it.
    GlTimer timer(glSeconds_);
    for (MeshRenderer* r : renderers) {
        Mesh* mesh = MeshOf(*r);
        if (!mesh) continue;
        GlResources::MeshBuffers(*mesh);
        for (const auto& [name, texture] : r->material()->textures()) TextureOf(texture);
    }
}

bool GlRenderer::CoversScreen(const Matrix4x4& vp, MeshRenderer& r) {
    Mesh* mesh = MeshOf(r);
    if (!IsBackdrop(&r) || !mesh || !Shader(r.material()->shader)) return false;
    if (GlResources::MeshBuffers(*mesh)->indexCount == 0) return false;  // it will not be drawn
    return MeshCoversViewport(vp * r.transform()->localToWorldMatrix(), mesh->verticesView(), mesh->indicesView());
}

void GlRenderer::DrawMeshes(const std::vector<MeshRenderer*>& renderers, const Matrix4x4& vp, float time, int width,
                            int height) {
    // Meshes go back to front in sorting order, with no depth test: seen
    // side on through the orthographic camera, a turned piece's front faces
    // never cover one another. Front faces wind clockwise as the camera sees
    // them, as every mesh of the game is authored; the view's z flip keeps
    // that winding on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (MeshRenderer* r : renderers) {
        Mesh* mesh = MeshOf(*r);
        if (!mesh) continue;
        GlShader* shader = Shader(r->material()->shader);
        if (!shader) continue;
        const bool behindAll = IsBackdrop(r);
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        Matrix4x4 mvp = vp * model;
        GlMeshBuffers* gl;
        {
            GlTimer timer(glSeconds_);
            gl = GlResources::MeshBuffers(*mesh);
        }
        if (gl->indexCount == 0) continue;  // nothing to draw, or indices the context cannot take
        // Rows that opaque UI hides are left out; a mesh hidden whole is not drawn.
        RowBand rows;
        bool trimmed = false;
        if (!behindAll && !cover_.empty()) {
            Rect bounds;
            if (ScreenBounds(mvp, gl->lowest, gl->highest, width, height, bounds)) {
                rows = RowsInSight(bounds, cover_);
                if (rows.empty()) continue;
                trimmed = rows.first > static_cast<int>(std::floor(bounds.y)) ||
                          rows.end < static_cast<int>(std::ceil(bounds.yMax()));
            }
        }
        glUseProgram(shader->program());
        glUniformMatrix4fv(shader->Uniform("u_mvp"), 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(shader->Uniform("u_model"), 1, GL_FALSE, model.m);
        float len = std::sqrt(Vector3::Dot(kLightDir, kLightDir));
        glUniform3f(shader->Uniform("u_lightDir"), kLightDir.x / len, kLightDir.y / len, kLightDir.z / len);
        BindMaterial(shader, *r->material(), time);
        glBindBuffer(GL_ARRAY_BUFFER, gl->positions);
        glEnableVertexAttribArray(GlShader::Position);
        glVertexAttribPointer(GlShader::Position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        if (gl->hasNormals) {
            glBindBuffer(GL_ARRAY_BUFFER, gl->normals);
            glEnableVertexAttribArray(GlShader::Normal);
            glVertexAttribPointer(GlShader::Normal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(GlShader::Normal);
            glVertexAttrib3f(GlShader::Normal, 0, 0, -1);
        }
        if (gl->hasUV) {
            glBindBuffer(GL_ARRAY_BUFFER, gl->uvs);
            glEnableVertexAttribArray(GlShader::UV);
            glVertexAttribPointer(GlShader::UV, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(GlShader::UV);
            glVertexAttrib2f(GlShader::UV, 0, 0);
        }
        glDisableVertexAttribArray(GlShader::ColorAttr);
        glVertexAttrib4f(GlShader::ColorAttr, 1, 1, 1, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indices);
        // A material that says it covers what lies behind it ("_Opaque" 1)
        // is drawn without blending: the software rasteriser then skips
        // reading back every pixel it covers.
        const bool opaque = r->material()->GetFloat("_Opaque") > 0.5f;
        // A backdrop ("_Backdrop" 1) lies behind everything: drawn first,
        // opaque, it lets the software rasteriser fill whole tiles at once
        // and drop the clear beneath them.
        if (opaque || behindAll) glDisable(GL_BLEND);
        if (trimmed) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, rows.first, width, rows.end - rows.first);
        }
        {
            GlTimer timer(glSeconds_);
            glDrawElements(GL_TRIANGLES, gl->indexCount, gl->indexType, nullptr);
        }
        if (trimmed) glDisable(GL_SCISSOR_TEST);
        if (behindAll) {
            GlTimer timer(glSeconds_);
            handOff_.HandOver();
        }
        if (opaque || behindAll) glEnable(GL_BLEND);
        ++meshDraws_;
    }
    glDisableVertexAttribArray(GlShader::Normal);
    glDisable(GL_CULL_FACE);
    batch_.ArraysChanged();
}

void GlRenderer::DrawSprites(const Matrix4x4& vp) {
    std::vector<Renderer*> renderers;
    for (Renderer* r : World::Current().renderers())
        if (r->isActiveAndEnabled() && (dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<ParticleSystemRenderer*>(r)))
            renderers.push_back(r);
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    const QuadShaders shaders = QuadPrograms();
    if (!shaders.textured) return;
    for (Renderer* r : renderers) {
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (!sr->sprite || !sr->sprite->texture()) continue;
            const Sprite& s = *sr->sprite;
            Vector2 size = s.size();
            Vector2 p = s.pivot();
            Matrix4x4 m = sr->transform()->localToWorldMatrix();
            float x0 = -p.x * size.x, x1 = (1 - p.x) * size.x, y0 = -p.y * size.y, y1 = (1 - p.y) * size.y;
            Vector3 corners[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x1, y0, 0}),
                                  m.MultiplyPoint({x1, y1, 0}), m.MultiplyPoint({x0, y1, 0})};
            const Texture2D& t = *s.texture();
            Rect uv{s.rect().x / t.width(), s.rect().y / t.height(), s.rect().width / t.width(),
                    s.rect().height / t.height()};
            if (sr->flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
            if (sr->flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
            // A renderer whose material was taken away draws in its own colour.
            Color c = sr->material() ? sr->color * sr->material()->color() : sr->color;
            GLuint id = TextureOf(s.texture());
            const TextureTraits& traits = GlResources::Traits(*s.texture());
            if (traits.uniform && shaders.plain) {
                c = SolidColor(traits, c);
                batch_.Use(shaders.plain, vp, 0, false, c.a < 1.0f);
            } else {
                const bool alphaOnly = t.format() == TextureFormat::Alpha8;
                if (SpriteAtlas::Spot spot; sprites_.Find(*s.texture(), uv, spot)) {
                    id = spot.texture;
                    uv = spot.uv;
                }
                batch_.Use(shaders.For(id, alphaOnly), vp, id, alphaOnly, !(traits.opaque && c.a >= 1.0f));
            }
            batch_.Add(corners, uv, c);
        } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r)) {
            auto* system = pr->GetComponent<ParticleSystem>();
            if (!system || system->particles().empty() || !pr->material()) continue;
            GlShader* shader = Shader(pr->material()->shader == "unlit" ? "particle" : pr->material()->shader);
            if (!shader) continue;
            batch_.Flush();
            glUseProgram(shader->program());
            BindMaterial(shader, *pr->material(), 0);
            auto texture = pr->material()->mainTexture();
            batch_.Use(shader, vp, TextureOf(texture), texture && texture->format() == TextureFormat::Alpha8);
            Matrix4x4 m = system->transform()->localToWorldMatrix();
            for (const Particle& q : system->particles()) {
                Vector3 c = system->simulationSpace == ParticleSystem::Space::Local ? m.MultiplyPoint(q.position)
                                                                                   : q.position;
                float h = q.size * 0.5f, cs = std::cos(q.rotation) * h, sn = std::sin(q.rotation) * h;
                Vector3 corners[4] = {c + Vector3{-cs + sn, -sn - cs, 0}, c + Vector3{cs + sn, sn - cs, 0},
                                      c + Vector3{cs - sn, sn + cs, 0}, c + Vector3{-cs - sn, -sn + cs, 0}};
                batch_.Add(corners, {0, 0, 1, 1}, q.color);
            }
            batch_.Flush();
        }
    }
    batch_.Flush();
}

namespace {

// How a UI quad goes out, and whether it hides what lies under it. A quad
// that reads one colour throughout (a white fill, the middle of a sliced
// panel) goes out plain, when there is a plain program.
struct QuadLook {
    bool plain = false;
    Color color;
    bool opaque = false;
};

// Whether an opaque quad is large enough to take rows off a mesh: smaller
// ones would seldom span one, and would make the list long.
bool Large(const Rect& r) { return r.width >= 96.0f && r.height >= 96.0f; }

QuadLook LookOf(Texture2D& picture, const TextureTraits& traits, const UIQuad& q, bool plainProgram) {
    Color texel;
    if (plainProgram && GlResources::UniformRegion(picture, q.uv, texel)) {
        const Color solid = texel * q.color;
        return {true, solid, solid.a >= 1.0f};
    }
    return {false, q.color, q.color.a >= 1.0f && (traits.opaque || GlResources::OpaqueRegion(picture, q.uv))};
}

}  // namespace

std::vector<Rect> GlRenderer::OpaqueUI(int width, int height) {
    std::vector<Rect> cover;
    std::vector<UIQuad> quads;
    const bool plain = PlainShader() != nullptr;
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* canvas : UI::CanvasesInDrawOrder())
        UI::ForEachGraphic(canvas, [&](Graphic* g, const Rect* clip, float groupAlpha) {
            // A masked image may not draw the whole of itself.
            if (clip || !(g->uiKinds() & UIKind::Image) || !g->isActiveAndEnabled()) return;
            RectTransform* rect = g->rectTransform();
            if (!rect) return;
            const Rect area = rect->screenRect();
            if (!Large(area) || !CanReach(area, screen)) return;
            auto* image = static_cast<Image*>(g);
            const Color color = image->EffectiveColor(groupAlpha);
            if (color.a < 1.0f) return;
            quads.clear();
            image->BuildQuads(area, canvas->scaleFactor(), color, quads);
            Texture2D* texture = image->sprite ? image->sprite->texture().get() : nullptr;
            Texture2D& picture = texture ? *texture : *white_;
            const TextureTraits& traits = GlResources::Traits(picture);
            for (const UIQuad& q : quads)
                if (Large(q.screen) && LookOf(picture, traits, q, plain).opaque) cover.push_back(q.screen);
        });
    return cover;
}

void GlRenderer::DrawUI(int width, int height) {
    Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    largeOpaqueUI_ = false;
    const QuadShaders shaders = QuadPrograms();
    if (!shaders.textured) return;
    const bool plain = shaders.plain != nullptr;
    std::vector<UIQuad> quads;
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* canvas : UI::CanvasesInDrawOrder()) {
        const Rect* currentClip = nullptr;
        Rect clipValue;
        visible_ = screen;
        UI::ForEachGraphic(canvas, [&](Graphic* g, const Rect* clip, float groupAlpha) {
            RectTransform* rect = g->isActiveAndEnabled() ? g->rectTransform() : nullptr;
            if (!rect) return;
            // An image wholly inside its mask's scissor box loses nothing to
            // it: it goes out unclipped, in the same runs as the UI around it.
            if (clip && (g->uiKinds() & UIKind::Image) && WithinBox(rect->screenRect(), ScissorBox(*clip))) clip = nullptr;
            bool changed = (clip == nullptr) != (currentClip == nullptr) || (clip && !(*clip == clipValue));
            if (changed) {
                runs_.Draw(batch_, shaders, ortho);
                batch_.Flush();  // what was gathered goes out under the scissor it was gathered for
                if (clip) {
                    glEnable(GL_SCISSOR_TEST);
                    // Only pixels of the scissor box (and the screen) can be drawn.
                    visible_ = ScissorBox(*clip);
                    glScissor(static_cast<GLint>(visible_.x), static_cast<GLint>(visible_.y),
                              static_cast<GLsizei>(visible_.width), static_cast<GLsizei>(visible_.height));
                    clipValue = *clip;
                    currentClip = &clipValue;
                } else {
                    glDisable(GL_SCISSOR_TEST);
                    visible_ = screen;
                    currentClip = nullptr;
                }
            }
            if (g->uiKinds() & UIKind::Image) {
                auto* image = static_cast<Image*>(g);
                // An image draws inside its rectangle: out of sight, it draws nothing.
                if (!CanReach(rect->screenRect(), visible_) || !CanReach(rect->screenRect(), screen)) return;
                quads.clear();
                image->BuildQuads(rect->screenRect(), canvas->scaleFactor(), image->EffectiveColor(groupAlpha), quads);
                if (quads.empty()) return;
                Texture2D* texture = image->sprite ? image->sprite->texture().get() : nullptr;
                Texture2D& picture = texture ? *texture : *white_;
                const GLuint id = GlResources::Texture(picture);
                const TextureTraits& traits = GlResources::Traits(picture);
                const bool alphaOnly = texture && texture->format() == TextureFormat::Alpha8;
                for (const UIQuad& q : quads) {
                    Vector3 c[4] = {{q.screen.x, q.screen.y, 0},
                                    {q.screen.xMax(), q.screen.y, 0},
                                    {q.screen.xMax(), q.screen.yMax(), 0},
                                    {q.screen.x, q.screen.yMax(), 0}};
                    const QuadLook look = LookOf(picture, traits, q, plain);
                    if (look.opaque && !clip && Large(q.screen)) largeOpaqueUI_ = true;
                    if (look.plain)
                        runs_.Add(0, false, c, q.uv, look.color, look.opaque);
                    else if (SpriteAtlas::Spot spot; sprites_.Find(picture, q.uv, spot))
                        runs_.Add(spot.texture, false, c, spot.uv, look.color, look.opaque);
                    else
                        runs_.Add(id, alphaOnly, c, q.uv, look.color, look.opaque);
                }
            } else if (g->uiKinds() & UIKind::Text) {
                auto* text = static_cast<Text*>(g);
                DrawText(text, text->EffectiveColor(groupAlpha));
            }
        });
        // An unclipped end may carry on into the next canvas, in the same draw call.
        runs_.Draw(batch_, shaders, ortho);
        if (currentClip) {
            batch_.Flush();
            glDisable(GL_SCISSOR_TEST);
        }
    }
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawText(Text* text, Color color) {
    RectTransform* rt = text->rectTransform();
    const TextLayout& layout = text->Layout(rt->size());
    Rect screen = rt->screenRect();
    float sx = rt->size().x > 0 ? screen.width / rt->size().x : 1.0f;
    float sy = rt->size().y > 0 ? screen.height / rt->size().y : 1.0f;
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * sy)));
    if (color.a <= 0) return;
    auto cache = std::static_pointer_cast<TextQuads>(text->gpu);
    if (!cache) {
        cache = std::make_shared<TextQuads>();
        text->gpu = cache;
    }
    const Vector2 size{screen.width, screen.height};
    if (cache->version != text->version() || cache->generation != atlas_.generation() || !(cache->size == size) ||
        cache->pixelSize != pixelSize) {
        ++textRebuilds_;
        cache->ClearGlyphs();
        const std::string& path = text->fontOrDefault().path();
        for (const TextLayout::Glyph& glyph : layout.glyphs) {
            const GlyphAtlas::Glyph* g = atlas_.Find(path, pixelSize, glyph.codepoint);
            if (!g || g->empty) continue;
            cache->AddGlyph({glyph.pen.x * sx, glyph.pen.y * sy}, g->left, g->top, g->width, g->height, g->uv);
        }
        // A refill of the atlas during this rebuild leaves earlier quads stale: rebuild next frame.
        cache->generation = atlas_.generation();
        cache->version = text->version();
        cache->size = size;
        cache->pixelSize = pixelSize;
    }
    const GLuint atlas = GlResources::Texture(atlas_.texture());
    for (const TextQuads::Quad& q : cache->At({screen.x, screen.y}))
        if (CanReach(q.bounds, visible_)) runs_.Add(atlas, true, q.corners, q.uv, color);
}
