// Drawing an effect with OpenGL: one EGL surfaceless context for the process, the effect's
// program compiled once, the mesh, camera, lights and the shader instance's values fed to it,
// and the framebuffer read back into a picture.

#include "viewport_state.h"

#include "ocelon/offscreen.h"
#include "ocelon/preview_sphere.h"

// The define has to come before glext.h, which declares prototypes for the newer entry points
// called here, such as glGenVertexArrays, only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace standin::maya::render {
namespace {

using MHWRender::MShaderInstance;

// A scene with more lights keeps its first 16; render drops the rest from the end of the list.
constexpr int kMaxLights = 16;
// The largest width or height render accepts. Its error message spells out 8192 as text, so change
// both together.
constexpr int kMaxSize = 8192;

// Process-wide GL state that the draws share. The framebuffer is kept between draws, so a draw
// that does not clear goes over the previous picture.
struct Gl {
    // Set before the one attempt to create the context, so a failure is not tried again; later
    // draws report the text kept in `failure`.
    bool tried = false;
    std::string failure;
    std::unique_ptr<ocelon::offscreen::Context> context;
    std::unique_ptr<ocelon::offscreen::Framebuffer> framebuffer;
    GLuint vao = 0;
    GLuint buffers[5] = {};            // points, normals, uvs, pref, indices
    // A full copy of the mesh, not a pointer, so bind_mesh can compare contents even after the
    // caller has changed or freed its own.
    std::optional<DrawMesh> uploaded;  // what the buffers hold
};

// Never destroyed: the context lives as long as the process.
Gl& gl() {
    static Gl* g = new Gl();
    return *g;
}

// The GL context, made current; null when there is none.
ocelon::offscreen::Context* current_context() {
    // This never creates a context. The release functions use it, so dropping an effect or texture
    // before anything was drawn does not start OpenGL.
    Gl& g = gl();
    if (!g.context || !g.context->make_current())
        return nullptr;
    return g.context.get();
}

bool make_context(std::string& problem) {
    Gl& g = gl();
    if (!g.tried) {
        g.tried = true;
        ocelon::offscreen::Context::Options options;
        options.major = 4;
        options.minor = 5;
        options.core_profile = true;
        g.context = ocelon::offscreen::Context::create(options, &g.failure);
        if (g.context) {
            // One vertex array serves the whole process. A core profile draws nothing without one
            // bound.
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(5, g.buffers);
        }
    }
    if (!g.context) {
        problem = "no OpenGL context: " + g.failure;
        return false;
    }
    // Repeated for each draw, since other code on the thread may have made a different context
    // current in between.
    if (!g.context->make_current()) {
        problem = "no OpenGL context: it cannot be made current";
        return false;
    }
    return true;
}

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero, and is 0 when there is no log; at least one
    // byte is kept so the buffer is never empty.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (program)
        glGetProgramInfoLog(object, length, &written, log.data());
    else
        glGetShaderInfoLog(object, length, &written, log.data());
    // `written` leaves out the closing zero, so the resize trims it from the string.
    log.resize(static_cast<size_t>(written));
    return log;
}

// Returns the shader, which the caller must delete, or 0 with the reason in `log`. The log is left
// alone on success, so compiler warnings are not reported.
GLuint compile_stage(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader: " + info_log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiled programs by their source, shared by the effects that combine into the same GLSL and
// kept a while after the last of them goes: an effect cache cleared and filled again with the
// same fragments (a plug-in reloaded) finds its program built.
struct PooledProgram {
    // Both sources together are the key. compile and release_program find an entry by comparing
    // the full text, so an effect's sources must not change while it counts as a user.
    std::string vertex;
    std::string fragment;
    // Stays 0 when the build failed. Such an entry is pooled too, so the same broken source is not
    // compiled again for the next effect and its log is simply copied.
    GLuint id = 0;
    std::string log;
    // The number of effects now holding the program. trim_pool may remove the entry only at zero.
    int users = 0;
};
constexpr size_t kUnusedProgramsKept = 16;

std::list<PooledProgram>& program_pool() {
    static auto* pool = new std::list<PooledProgram>();
    return *pool;
}

// Compiles both stages and links them, returning an entry with no users yet. On any failure the GL
// objects made so far are deleted, `id` stays 0 and `log` says which step failed.
PooledProgram build(const std::string& vertex_source, const std::string& fragment_source) {
    PooledProgram p;
    p.vertex = vertex_source;
    p.fragment = fragment_source;
    // Counted before compiling, so failed builds count, while programs found in the pool do not.
    ++state().program_builds;
    const GLuint vertex = compile_stage(GL_VERTEX_SHADER, vertex_source, p.log);
    if (!vertex)
        return p;
    const GLuint fragment = compile_stage(GL_FRAGMENT_SHADER, fragment_source, p.log);
    if (!fragment) {
        glDeleteShader(vertex);
        return p;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program it is attached to is
    // deleted. No handles to the stages need keeping.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        p.log = "link: " + info_log(program, true);
        glDeleteProgram(program);
        return p;
    }
    p.id = program;
    return p;
}

// The program of an effect, built once (the context is current).
void compile(EffectProgram& p) {
    // Keeps the user count right: an effect drawn many times is counted once, until
    // release_program clears the flag.
    if (p.compiled)
        return;
    auto& pool = program_pool();
    auto it = std::find_if(pool.begin(), pool.end(), [&](const PooledProgram& e) {
        return e.vertex == p.vertex && e.fragment == p.fragment;
    });
    if (it == pool.end()) {
        // New entries go in front, which keeps the list ordered from newest to oldest build.
        // trim_pool relies on that order.
        pool.push_front(build(p.vertex, p.fragment));
        it = pool.begin();
    }
    ++it->users;
    p.compiled = true;
    // May be 0 if the pooled build failed; render tests for that after calling compile.
    p.gl_program = it->id;
    p.log = it->log;
}

// Deletes the oldest unused programs beyond the `kept` newest (the context is current).
void trim_pool(size_t kept) {
    auto& pool = program_pool();
    size_t unused = 0;
    for (auto it = pool.begin(); it != pool.end();) {
        // An entry in use is passed over without being counted, because the `||` stops before the
        // increment. With `kept` 1 and a list of unused A, used B, unused C, A counts as 1 and
        // stays, B stays, and C counts as 2 and is deleted.
        if (it->users > 0 || ++unused <= kept) {
            ++it;
            continue;
        }
        if (it->id)
            glDeleteProgram(it->id);
        it = pool.erase(it);
    }
}

// ---- Matrices (row major, row vectors, as MMatrix) ----

struct Matrix {
    // Starts as the identity, so code that fills only some cells, such as camera or perspective,
    // must overwrite whatever else has to differ.
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

Matrix from(const MMatrix& a) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a(i, j);
    }
    return r;
}

// With row vectors the left matrix applies first: a point p goes through `a`, then `b`. Swapping
// the arguments changes the result.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The identity default has to be cleared before summing, or the diagonal would come
            // out 1 too large.
            r.m[i][j] = 0.0;
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
        }
    }
    return r;
}

// A perspective projection as GfFrustum makes it (window at depth 1, -Z forward).
Matrix perspective(double fov_degrees, double aspect, double near, double far) {
    // Dividing by 360 rather than 180 takes half the angle as well as converting to radians. A
    // field of view of 90 degrees gives tan(45) and so f = 1.
    const double f = 1.0 / std::tan(fov_degrees * 3.14159265358979323846 / 360.0);
    Matrix p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // Together with the -2 * near * far term this maps the near plane to depth -1 and the far
    // plane to +1 after the divide by w. For near 1 and far 3, z = -1 gives clip z = 2 - 3 = -1
    // with w = 1, and z = -3 gives 6 - 3 = 3 with w = 3.
    p.m[2][2] = -(far + near) / (far - near);
    // Puts -z into w, so points in front of the camera get a positive w. The identity's 1 in the
    // last cell must be zeroed for the same reason.
    p.m[2][3] = -1.0;
    p.m[3][2] = -2.0 * near * far / (far - near);
    p.m[3][3] = 0.0;
    return p;
}

// Row-major storage for row vectors has the same memory layout as GL's column-major storage for
// column vectors. The translation lands in elements 12 to 14 and the uniform needs no transpose.
void to_floats(const Matrix& a, float out[16]) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = static_cast<float>(a.m[i][j]);
    }
}

// ---- Mesh ----

const DrawMesh& preview_mesh() {
    static const DrawMesh* mesh = new DrawMesh(preview_sphere_mesh());
    return *mesh;
}

// Returns an empty string for a usable mesh, else the reason. Uvs and pref may be absent, since
// bind_mesh substitutes for them, but normals are required.
std::string check_mesh(const DrawMesh& mesh) {
    const size_t vertices = mesh.points.size() / 3;
    if (mesh.points.empty() || mesh.points.size() % 3 != 0)
        return "the mesh has no points, or a point without three coordinates";
    if (mesh.normals.size() != mesh.points.size())
        return "the mesh's normals do not match its points";
    if (!mesh.uvs.empty() && mesh.uvs.size() != vertices * 2)
        return "the mesh's uvs do not match its points";
    if (!mesh.pref.empty() && mesh.pref.size() != mesh.points.size())
        return "the mesh's pref does not match its points";
    if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0)
        return "the mesh has no triangles, or a triangle without three corners";
    // GL would read past the vertex buffers for an index out of range. With 12 point floats there
    // are 4 vertices, so 3 is the highest index allowed.
    for (const unsigned index : mesh.triangles) {
        if (index >= vertices)
            return "a triangle of the mesh names a vertex it does not have";
    }
    return std::string();
}

void upload(GLuint buffer, GLenum target, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

// Compares contents rather than addresses, so an edited mesh is uploaded again and an equal copy
// is not. The world matrix is left out because it is a uniform and not in the buffers.
bool same_mesh(const DrawMesh& a, const DrawMesh& b) {
    return a.points == b.points && a.normals == b.normals && a.uvs == b.uvs && a.pref == b.pref &&
           a.triangles == b.triangles;
}

// Expects a mesh that check_mesh accepted, and leaves the vertex array bound for the draw call
// that follows.
void bind_mesh(const DrawMesh& mesh) {
    Gl& g = gl();
    // Must be bound before the uploads: the attribute pointers and the index buffer binding are
    // recorded in the vertex array, and an unchanged mesh relies on finding them there.
    glBindVertexArray(g.vao);
    if (g.uploaded && same_mesh(*g.uploaded, mesh))
        return;
    g.uploaded = mesh;
    const size_t vertices = mesh.points.size() / 3;
    // A mesh without uvs gets zeros for every vertex, and one without pref uses its points, so all
    // four attributes have data for each vertex.
    const std::vector<float> no_uvs(mesh.uvs.empty() ? vertices * 2 : 0, 0.0f);
    const std::vector<float>& uvs = mesh.uvs.empty() ? no_uvs : mesh.uvs;
    const std::vector<float>& pref = mesh.pref.empty() ? mesh.points : mesh.pref;
    const std::vector<float>* attributes[] = {&mesh.points, &mesh.normals, &uvs, &pref};
    const GLint sizes[] = {3, 3, 2, 3};
    // The loop index is both the buffer slot and the attribute location: 0 points, 1 normals, 2
    // uvs, 3 pref. The vertex shader has to use the same locations.
    for (GLuint i = 0; i < 4; ++i) {
        upload(g.buffers[i], GL_ARRAY_BUFFER, attributes[i]->data(),
               attributes[i]->size() * sizeof(float));
        glEnableVertexAttribArray(i);
        // The pointer call captures whichever array buffer is bound at that moment, so it has to
        // follow the upload of the same attribute.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    upload(g.buffers[4], GL_ELEMENT_ARRAY_BUFFER, mesh.triangles.data(),
           mesh.triangles.size() * sizeof(unsigned));
}

// ---- Textures and samplers ----

GLuint texture_object(TextureData& t) {
    // The object is made once and reused until release_gl_texture sets the handle to 0; pixels
    // changed before then are not picked up.
    if (t.gl_texture)
        return t.gl_texture;
    // An image without pixels or with an unusable shape gives 0, and bind_parameters then binds no
    // texture for it.
    if (!t.pixels || t.width <= 0 || t.height <= 0 || t.channels < 1 || t.channels > 4)
        return 0;
    // Image rows run top to bottom; v = 0 is the image's bottom row.
    const size_t row = static_cast<size_t>(t.width) * static_cast<size_t>(t.channels);
    std::vector<unsigned char> flipped(row * static_cast<size_t>(t.height));
    for (int y = 0; y < t.height; ++y) {
        // Copies source row height - 1 - y into row y. For an image 4 rows high, row 0 receives
        // source row 3 and row 3 receives source row 0.
        std::copy(t.pixels + row * static_cast<size_t>(t.height - 1 - y),
                  t.pixels + row * static_cast<size_t>(t.height - y),
                  flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    }
    const GLenum formats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    const GLint internal[] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
    glGenTextures(1, &t.gl_texture);
    glBindTexture(GL_TEXTURE_2D, t.gl_texture);
    // Rows are packed without padding, while GL assumes rows aligned to 4 bytes by default. An RGB
    // image 3 pixels wide has 9-byte rows that would otherwise be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal[t.channels - 1], t.width, t.height, 0,
                 formats[t.channels - 1], GL_UNSIGNED_BYTE, flipped.data());
    // Grey and grey-alpha images read as grey colours.
    if (t.channels <= 2) {
        // One channel reads as (r, r, r, 1) and two as (r, r, r, g), so the second channel becomes
        // alpha.
        const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, t.channels == 2 ? GL_GREEN : GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Set before glGenerateMipmap, which stops at this level. A count of 3 makes level 2 the last.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(t.mipmap_levels - 1, 0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    return t.gl_texture;
}

GLint address_mode(MHWRender::MSamplerState::TextureAddress a) {
    switch (a) {
        case MHWRender::MSamplerState::kTexMirror:
            return GL_MIRRORED_REPEAT;
        case MHWRender::MSamplerState::kTexClamp:
            return GL_CLAMP_TO_EDGE;
        case MHWRender::MSamplerState::kTexBorder:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

// Translates the Maya sampler description once and caches the GL object, so the description is
// read only on first use.
GLuint sampler_object(SamplerData& s) {
    if (s.gl_sampler)
        return s.gl_sampler;
    const MHWRender::MSamplerStateDesc& d = MHWRender::RenderAccess::sampler_desc(*s.state);
    // The filter's bits: 0x1 linear between mip levels, 0x4 linear magnification, 0x10 linear
    // minification; anisotropic filtering is linear throughout.
    const unsigned bits = static_cast<unsigned>(d.filter);
    const bool anisotropic = d.filter == MHWRender::MSamplerState::kAnisotropic;
    const bool mip_linear = (bits & 0x1) != 0;
    const bool mag_linear = (bits & 0x4) != 0;
    const bool min_linear = (bits & 0x10) != 0;
    // Both choices always use mip levels, even for point filtering. Bits 0x14, for example, mean
    // linear minification and magnification with no blending between levels, which gives
    // GL_LINEAR_MIPMAP_NEAREST.
    const GLint min_filter =
        min_linear ? (mip_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                   : (mip_linear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glGenSamplers(1, &s.gl_sampler);
    const GLuint id = s.gl_sampler;
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, min_filter);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, mag_linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, address_mode(d.addressU));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, address_mode(d.addressV));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_R, address_mode(d.addressW));
    glSamplerParameterfv(id, GL_TEXTURE_BORDER_COLOR, d.borderColor);
    glSamplerParameterf(id, GL_TEXTURE_LOD_BIAS, d.mipLODBias);
    glSamplerParameterf(id, GL_TEXTURE_MIN_LOD, static_cast<float>(d.minLOD));
    glSamplerParameterf(id, GL_TEXTURE_MAX_LOD, static_cast<float>(d.maxLOD));
    if (anisotropic) {
        glSamplerParameterf(id, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            static_cast<float>(std::max(d.maxAnisotropy, 1u)));
        // render fails the draw if glGetError reports anything after it, so an unsupported
        // anisotropy setting must not leave its error behind.
        while (glGetError() != GL_NO_ERROR) {
            // without the extension the plain linear filtering stays
        }
    }
    return id;
}

// ---- Parameters ----

void set_uniform(GLint location, const EffectParameter& e, const ParameterValue& v) {
    // A plain parameter has array size 0 and is sent as one element.
    const GLsizei count = static_cast<GLsizei>(std::max(e.array_size, 1u));
    auto floats = [&](size_t per) {
        std::vector<float> f = v.floats;
        // GL reads exactly per * count floats from the pointer, so short values are padded with
        // zeros and long ones cut. A kFloat3 array of 2 that stores only 3 floats is sent as 6,
        // the last three 0.
        f.resize(per * static_cast<size_t>(count), 0.0f);
        return f;
    };
    switch (e.type) {
        case MShaderInstance::kFloat:
            glUniform1fv(location, count, floats(1).data());
            break;
        case MShaderInstance::kFloat2:
            glUniform2fv(location, count, floats(2).data());
            break;
        case MShaderInstance::kFloat3:
            glUniform3fv(location, count, floats(3).data());
            break;
        case MShaderInstance::kFloat4:
            glUniform4fv(location, count, floats(4).data());
            break;
        case MShaderInstance::kFloat4x4Row:
        case MShaderInstance::kFloat4x4Col:
            // Row-major values go in as they are, so that m[3] is the translation row.
            glUniformMatrix4fv(location, count,
                               e.type == MShaderInstance::kFloat4x4Col ? GL_TRUE : GL_FALSE,
                               floats(16).data());
            break;
        case MShaderInstance::kInteger:
        case MShaderInstance::kBoolean: {
            // Integers and booleans share the int storage and get the same padding or cutting to
            // `count`.
            std::vector<int> i = v.ints;
            i.resize(static_cast<size_t>(count), 0);
            glUniform1iv(location, count, i.data());
            break;
        }
        default:
            break;
    }
}

// The effect's program must already be in use, since the glUniform calls act on the current one.
// render must also have checked that the instance matches the effect, because the shader's
// parameters are indexed without a bounds check.
void bind_parameters(const Effect& effect, const ShaderData& shader) {
    const EffectProgram& p = effect.program;
    for (size_t i = 0; i < effect.parameters.size() && i < p.uniforms.size(); ++i) {
        if (p.uniforms[i].empty() || effect.parameters[i].type == MShaderInstance::kSampler)
            continue;
        const GLint location = glGetUniformLocation(p.gl_program, p.uniforms[i].c_str());
        // The location is -1 when the GLSL compiler removed an unused uniform, which is normal and
        // skipped.
        if (location >= 0)
            set_uniform(location, effect.parameters[i], shader.parameters[i].value);
    }
    GLint unit = 0;
    for (const EffectProgram::SamplerBinding& b : p.samplers) {
        GLuint texture = 0;
        GLuint sampler = 0;
        // A negative index means the binding has no such parameter. The name then stays 0, and
        // binding sampler 0 makes the texture's own filter settings apply.
        if (b.texture_parameter >= 0) {
            TextureData* t = texture_data(
                shader.parameters[static_cast<size_t>(b.texture_parameter)].value.texture);
            texture = t ? texture_object(*t) : 0;
        }
        if (b.sampler_parameter >= 0) {
            SamplerData* s = sampler_data(
                shader.parameters[static_cast<size_t>(b.sampler_parameter)].value.sampler);
            sampler = s ? sampler_object(*s) : 0;
        }
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(static_cast<GLuint>(unit), sampler);
        glUniform1i(glGetUniformLocation(p.gl_program, b.uniform.c_str()), unit);
        ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
}

void uniform_matrix(GLuint program, const char* name, const Matrix& m) {
    float f[16];
    to_floats(m, f);
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, f);
}

struct Camera {
    Matrix camera;  // camera to world
    Matrix view_projection;
};

// storm_render's camera unless a view is given.
Camera camera(const DrawSettings& settings) {
    Matrix view;
    // An identity view counts as no view given. The fallback moves the world by -4 along Z, which
    // puts the camera at (0, 0, 4) looking toward the origin.
    if (settings.view == MMatrix()) {
        view.m[3][2] = -4.0;
    } else {
        view = from(settings.view);
    }
    // The clamps avoid a division by zero here, because projector calls this without the size
    // checks that render makes.
    const double aspect = static_cast<double>(std::max(settings.width, 1)) /
                          static_cast<double>(std::max(settings.height, 1));
    const Matrix projection =
        perspective(settings.vertical_fov_degrees, aspect, settings.near_plane, settings.far_plane);
    return {from(MMatrix(view.m).inverse()), multiply(view, projection)};
}

}  // namespace

// Gives up the effect's share in its pooled program. The program is kept for reuse unless trimming
// finds too many unused ones, and clearing `compiled` makes a second call harmless to the count.
void release_program(EffectProgram& program) {
    if (program.compiled) {
        for (PooledProgram& e : program_pool()) {
            if (e.vertex == program.vertex && e.fragment == program.fragment && e.users > 0) {
                --e.users;
                break;
            }
        }
        // GL objects are deleted only with the context current.
        if (current_context())
            trim_pool(kUnusedProgramsKept);
    }
    program.gl_program = 0;
    program.compiled = false;
}

// Removes every pooled program without users, failed builds included; programs still held by an
// effect stay.
void drop_unused_programs() {
    if (current_context())
        trim_pool(0);
}

void release_gl_texture(TextureData& texture) {
    if (texture.gl_texture && current_context())
        glDeleteTextures(1, &texture.gl_texture);
    // The handle is cleared even if no context could be made current, so texture_object would
    // build a new object on the next use.
    texture.gl_texture = 0;
}

void release_gl_sampler(SamplerData& sampler) {
    if (sampler.gl_sampler && current_context())
        glDeleteSamplers(1, &sampler.gl_sampler);
    sampler.gl_sampler = 0;
}

// Checks all inputs before touching OpenGL, then builds the program, draws and reads the picture
// back. It returns false with `result.problem` set on any failure.
bool render(const Effect& const_effect, const ShaderData& shader, DrawResult& result) {
    // The effect is const to callers, but compile stores the program handle, log and flag in it as
    // a cache.
    Effect& effect = const_cast<Effect&>(const_effect);
    EffectProgram& program = effect.program;
    if (!program.problem.empty()) {
        result.problem = program.problem;
        return false;
    }
    // Filled in before the remaining checks, so the caller gets the GLSL even when the draw fails
    // later.
    result.program = DrawProgram{program.vertex, program.fragment};
    bool matches = shader.parameters.size() == effect.parameters.size();
    for (size_t i = 0; matches && i < effect.parameters.size(); ++i) {
        matches = shader.parameters[i].info.type == effect.parameters[i].type &&
                  shader.parameters[i].info.array_size == effect.parameters[i].array_size;
    }
    if (!matches) {
        result.problem =
            "the shader instance does not match the effect of '" + effect.fragment + "'";
        return false;
    }
    const DrawSettings& settings = state().settings;
    if (settings.width <= 0 || settings.height <= 0 || settings.width > kMaxSize ||
        settings.height > kMaxSize) {
        result.problem = "the picture size must be between 1 and 8192";
        return false;
    }
    // Written as a negated condition so that NaN, for which every comparison is false, is rejected
    // too. The plane and light checks work the same way.
    if (!(settings.vertical_fov_degrees > 0.0 && settings.vertical_fov_degrees < 180.0)) {
        result.problem = "the field of view must be between 0 and 180 degrees";
        return false;
    }
    if (!(settings.near_plane > 0.0 && settings.far_plane > settings.near_plane &&
          std::isfinite(settings.far_plane))) {
        result.problem = "the clipping planes must be at 0 < near < far";
        return false;
    }
    for (const DrawLight& l : settings.lights) {
        const float length2 = l.direction[0] * l.direction[0] + l.direction[1] * l.direction[1] +
                              l.direction[2] * l.direction[2];
        if (!(length2 > 1e-12f) || !std::isfinite(length2)) {
            result.problem = "a light has no direction";
            return false;
        }
    }
    const DrawMesh& mesh = settings.mesh ? *settings.mesh : preview_mesh();
    const std::string bad_mesh = check_mesh(mesh);
    if (!bad_mesh.empty()) {
        result.problem = bad_mesh;
        return false;
    }
    if (!make_context(result.problem))
        return false;
    compile(program);
    if (!program.gl_program) {
        result.problem = "the program of '" + effect.fragment + "' does not build: " + program.log;
        return false;
    }

    Gl& g = gl();
    bool clear = settings.clear;
    if (!g.framebuffer || g.framebuffer->width() != settings.width ||
        g.framebuffer->height() != settings.height) {
        // Covers the first draw and any change of size, overriding a request not to clear.
        clear = true;  // a new framebuffer holds nothing to draw over
        g.framebuffer.reset();
        std::string error;
        g.framebuffer =
            ocelon::offscreen::Framebuffer::create(settings.width, settings.height, &error);
        if (!g.framebuffer) {
            result.problem = "no framebuffer: " + error;
            return false;
        }
    }

    const Camera cam = camera(settings);
    const Matrix& camera = cam.camera;
    const Matrix& view_projection = cam.view_projection;
    const Matrix world = from(mesh.world);
    // Normals take the inverse transpose so they stay perpendicular to the surface under uneven
    // scaling. Scaling x by 2 scales a normal's x by 0.5.
    const Matrix normal = from(mesh.world.inverse().transpose());

    // Maya's default light shines along the camera's view.
    std::vector<DrawLight> lights = settings.lights;
    if (lights.empty()) {
        DrawLight light;
        // Row 2 of the camera matrix is its +Z axis in the world, and it looks along -Z. For the
        // default camera the light direction is (0, 0, -1).
        for (int i = 0; i < 3; ++i)
            light.direction[i] = static_cast<float>(-camera.m[2][i]);
        lights.push_back(light);
    }
    if (lights.size() > kMaxLights)
        lights.resize(kMaxLights);
    std::vector<float> directions;
    std::vector<float> colors;
    for (const DrawLight& l : lights) {
        directions.insert(directions.end(), l.direction, l.direction + 3);
        for (int i = 0; i < 3; ++i)
            colors.push_back(l.color[i] * l.intensity);
    }

    // Empties errors left by earlier GL calls, so the check after drawing does not blame them on
    // this effect.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (clear) {
        g.framebuffer->clear(settings.background[0], settings.background[1], settings.background[2],
                             settings.background[3]);
    } else {
        g.framebuffer->bind();
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of GL_ONE so coverage adds up properly. Drawing alpha 0.5 over an
    // opaque pixel gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const GLuint id = program.gl_program;
    glUseProgram(id);
    // A uniform the program does not have yields location -1, which GL ignores silently, so the
    // fixed names below need no checks.
    uniform_matrix(id, "ocv_world", world);
    uniform_matrix(id, "ocv_view_projection", view_projection);
    // Only the upper 3x3 part is sent, since a normal is a direction and translation must not
    // affect it.
    float normal3[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            normal3[i * 3 + j] = static_cast<float>(normal.m[i][j]);
    }
    glUniformMatrix3fv(glGetUniformLocation(id, "ocv_normal_world"), 1, GL_FALSE, normal3);
    glUniform3f(glGetUniformLocation(id, "ocv_eye"), static_cast<float>(camera.m[3][0]),
                static_cast<float>(camera.m[3][1]), static_cast<float>(camera.m[3][2]));
    // With colour management on, Maya shows the image through its view transform (sRGB).
    glUniform1i(glGetUniformLocation(id, "ocv_view_srgb"), view_transform_on() ? 1 : 0);
    glUniform3fv(glGetUniformLocation(id, "ocl_ambient"), 1, settings.ambient);
    glUniform1i(glGetUniformLocation(id, "ocl_count"), static_cast<GLint>(lights.size()));
    glUniform3fv(glGetUniformLocation(id, "ocl_direction"), static_cast<GLsizei>(lights.size()),
                 directions.data());
    glUniform3fv(glGetUniformLocation(id, "ocl_color"), static_cast<GLsizei>(lights.size()),
                 colors.data());
    bind_parameters(effect, shader);

    bind_mesh(mesh);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                   nullptr);
    // Unbinding keeps later index buffer bindings from being recorded in the shared vertex array.
    glBindVertexArray(0);
    glUseProgram(0);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        result.problem = std::string("OpenGL error ") + code + " drawing '" + effect.fragment + "'";
        return false;
    }

    ocelon::offscreen::Image image = g.framebuffer->read();
    result.picture.width = image.width;
    result.picture.height = image.height;
    result.picture.rgba = std::move(image.rgba);
    return true;
}

// Returns a function from world-space points to pixel positions, using the same camera as render.
// It captures copies, so it stays valid after `settings` is gone, but does not follow later
// changes to them.
std::function<void(const double[3], double[2])> projector(const DrawSettings& settings) {
    const Matrix view_projection = camera(settings).view_projection;
    const int width = settings.width;
    const int height = settings.height;
    return [view_projection, width, height](const double p[3], double pixel[2]) {
        double clip[4];
        for (int j = 0; j < 4; ++j) {
            clip[j] = p[0] * view_projection.m[0][j] + p[1] * view_projection.m[1][j] +
                      p[2] * view_projection.m[2][j] + view_projection.m[3][j];
        }
        // Maps -1..1 to 0..width. At width 200, a divided x of 0.5 gives (0.25 + 0.5) * 200 = 150.
        pixel[0] = (clip[0] / clip[3] * 0.5 + 0.5) * width;
        // Y is flipped because pixel rows count downward from the top. At height 100, a divided y
        // of 0.5 gives (0.5 - 0.25) * 100 = 25.
        pixel[1] = (0.5 - clip[1] / clip[3] * 0.5) * height;
    };
}

}  // namespace standin::maya::render

namespace standin::maya {

// Leaves pref empty, so bind_mesh feeds the sphere's points in its place.
DrawMesh preview_sphere_mesh() {
    const ocelon::preview::Sphere sphere = ocelon::preview::sphere();
    DrawMesh mesh;
    mesh.points = sphere.points;
    mesh.normals = sphere.normals;
    mesh.uvs = sphere.st;
    mesh.triangles = sphere.triangles();
    return mesh;
}

}  // namespace standin::maya
