/*
 * Creates OpenGL contexts on EGL's surfaceless platform, draws into framebuffers backed by
 * renderbuffers and copies their pixels back as top-down images. A Context must be current before
 * a Framebuffer is created or used; the usual path is then bind or clear, GL drawing, and read,
 * which goes through read_pixels. Contexts share one display and a mutex-guarded count of its
 * users, while the framebuffer entry points are loaded once for the process. Failed creation
 * returns null, with a message if the caller gave a place for it.
 */
#include "ocelon/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace ocelon::offscreen {
namespace {

void set_error(std::string* error, const std::string& message) {
    if (error != nullptr) {
        *error = message;
    }
}

// eglGetError also resets the thread's error, so this has to run straight after the failed call,
// before another EGL call replaces the code.
std::string egl_error_text(const char* call) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(call) + " failed (EGL error " + code + ")";
}

// Framebuffer objects are not in GL 1.x, so they come through EGL's loader.
struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC gen_framebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC gen_renderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC delete_renderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bind_renderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbuffer_storage = nullptr;
    PFNGLBINDBUFFERPROC bind_buffer = nullptr;

    // Framebuffer::create refuses to build anything unless this holds, which is why the other
    // Framebuffer methods call the pointers unchecked.
    bool complete() const {
        return gen_framebuffers && delete_framebuffers && bind_framebuffer &&
               check_framebuffer_status && framebuffer_renderbuffer && gen_renderbuffers &&
               delete_renderbuffers && bind_renderbuffer && renderbuffer_storage && bind_buffer;
    }
};

template <typename F>
void load(F& function, const char* name) {
    function = reinterpret_cast<F>(eglGetProcAddress(name));
}

// The first call fills the table and later calls reuse it, whichever context is current. C++ runs
// the initialiser of a local static once even when several threads arrive together.
const FramebufferApi& framebuffer_api() {
    static const FramebufferApi api = [] {
        FramebufferApi a;
        load(a.gen_framebuffers, "glGenFramebuffers");
        load(a.delete_framebuffers, "glDeleteFramebuffers");
        load(a.bind_framebuffer, "glBindFramebuffer");
        load(a.check_framebuffer_status, "glCheckFramebufferStatus");
        load(a.framebuffer_renderbuffer, "glFramebufferRenderbuffer");
        load(a.gen_renderbuffers, "glGenRenderbuffers");
        load(a.delete_renderbuffers, "glDeleteRenderbuffers");
        load(a.bind_renderbuffer, "glBindRenderbuffer");
        load(a.renderbuffer_storage, "glRenderbufferStorage");
        load(a.bind_buffer, "glBindBuffer");
        return a;
    }();
    return api;
}

// glGetString gives null when no context is current, and a std::string must not be built from
// null, so that case becomes an empty string.
std::string gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// Every Context shares the one surfaceless display, which EGL initialises once however often it
// is asked, and eglTerminate ends every context on it: the last Context to go terminates it.
std::mutex g_display_mutex;
// Guarded by g_display_mutex. It counts each Context whose eglInitialize succeeded, including one
// whose creation fails later, until its destructor runs.
int g_display_users = 0;

}  // namespace

// x and y must lie inside the image, as nothing here checks them. In an image 4 wide, pixel (1, 2)
// starts at byte (2 * 4 + 1) * 4 = 36.
std::array<std::uint8_t, 4> Image::pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void Image::set_pixel(int x, int y, const std::array<std::uint8_t, 4>& value) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    std::memcpy(&rgba[at], value.data(), 4);
}

std::unique_ptr<Context> Context::create(const Options& options, std::string* error) {
    // This is an extension function, so it is looked up at run time instead of being linked.
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display == nullptr) {
        set_error(error, "eglGetPlatformDisplayEXT is not available");
        return nullptr;
    }
    EGLDisplay display =
        get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        set_error(error, egl_error_text("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)"));
        return nullptr;
    }
    EGLint egl_major = 0;
    EGLint egl_minor = 0;
    // Initialising and counting happen under one lock; otherwise another thread's last Context
    // could terminate the display between the two steps.
    std::unique_lock<std::mutex> lock(g_display_mutex);
    if (!eglInitialize(display, &egl_major, &egl_minor)) {
        set_error(error, egl_error_text("eglInitialize"));
        return nullptr;
    }
    ++g_display_users;
    lock.unlock();
    std::unique_ptr<Context> context(new Context());
    context->m_display = display;  // released by the destructor from here on

    // EGL's current API is set per thread and starts as OpenGL ES, so without this call
    // eglCreateContext would not make a desktop OpenGL context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        set_error(error, egl_error_text("eglBindAPI(EGL_OPENGL_API)"));
        return nullptr;
    }
    // The colour and depth sizes are minimums, so a config with more bits matches too.
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_DEPTH_SIZE,
                                        24,
                                        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint config_count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as well.
    if (!eglChooseConfig(display, config_attributes, &config, 1, &config_count) ||
        config_count == 0) {
        set_error(error, egl_error_text("eglChooseConfig (pbuffer, OpenGL)"));
        return nullptr;
    }
    const EGLint profile = options.core_profile ? EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT
                                                : EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT;
    const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         options.major,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         options.minor,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         profile,
                                         EGL_NONE};
    EGLContext egl_context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
    if (egl_context == EGL_NO_CONTEXT) {
        set_error(error, egl_error_text("eglCreateContext"));
        return nullptr;
    }
    // Stored before make_current, so that if that fails the destructor destroys the EGL context
    // along with giving up the display.
    context->m_context = egl_context;
    if (!context->make_current()) {
        set_error(error, egl_error_text("eglMakeCurrent"));
        return nullptr;
    }
    return context;
}

Context::~Context() {
    if (m_display == nullptr) {
        return;
    }
    // Null when creation stopped before eglCreateContext succeeded; then only the display count is
    // left to undo.
    if (m_context != nullptr) {
        // EGL puts off destroying a context that is still current, so it is released from this
        // thread first.
        if (eglGetCurrentContext() == m_context) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(m_display, m_context);
    }
    const std::lock_guard<std::mutex> lock(g_display_mutex);
    // With two Contexts alive, the first to go takes the count from 2 to 1 and leaves the display
    // running; the second reaches 0 and terminates it.
    if (--g_display_users == 0) {
        eglTerminate(m_display);
    }
}

bool Context::make_current() {
    // No surface is attached for drawing or reading, so there is no usable default framebuffer and
    // drawing needs a Framebuffer bound.
    return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
}

void Context::release_current() {
    // Releases whatever context is current on the calling thread, even if it belongs to another
    // Context.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Describes the context current on this thread, which need not be this object's, so call
// make_current first when several exist.
std::string Context::renderer() const {
    return gl_string(GL_RENDERER);
}

std::string Context::version() const {
    return gl_string(GL_VERSION);
}

void* Context::proc_address(const char* name) const {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::unique_ptr<Framebuffer> Framebuffer::create(int width, int height, std::string* error) {
    // The checks come before any GL object is made: GL calls need a current context, and the
    // loaded functions must all be there.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        set_error(error, "no OpenGL context is current");
        return nullptr;
    }
    const FramebufferApi& gl = framebuffer_api();
    if (!gl.complete()) {
        set_error(error, "the OpenGL framebuffer functions are not available");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        set_error(error, "framebuffer size must be positive");
        return nullptr;
    }
    // Owned from here on, so the incomplete case below frees its renderbuffers and framebuffer
    // through the destructor.
    std::unique_ptr<Framebuffer> fb(new Framebuffer());
    fb->m_width = width;
    fb->m_height = height;
    gl.gen_renderbuffers(1, &fb->m_color);
    gl.bind_renderbuffer(GL_RENDERBUFFER, fb->m_color);
    gl.renderbuffer_storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.gen_renderbuffers(1, &fb->m_depth);
    gl.bind_renderbuffer(GL_RENDERBUFFER, fb->m_depth);
    gl.renderbuffer_storage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.bind_renderbuffer(GL_RENDERBUFFER, 0);

    gl.gen_framebuffers(1, &fb->m_framebuffer);
    gl.bind_framebuffer(GL_FRAMEBUFFER, fb->m_framebuffer);
    gl.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb->m_color);
    gl.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                fb->m_depth);
    const GLenum status = gl.check_framebuffer_status(GL_FRAMEBUFFER);
    // The status is read while the framebuffer is still bound. Afterwards the binding is 0, not
    // what the caller had before, so bind() is needed before drawing.
    gl.bind_framebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", status);
        set_error(error, std::string("framebuffer incomplete (status ") + code + ")");
        return nullptr;
    }
    return fb;
}

// Object names belong to the context they were made in, so that context should be current when
// this runs.
Framebuffer::~Framebuffer() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        return;  // the context, and with it the objects, is gone
    }
    const FramebufferApi& gl = framebuffer_api();
    if (m_framebuffer != 0) {
        gl.delete_framebuffers(1, &m_framebuffer);
    }
    // GL ignores zero names here, so these need no test of their own.
    const GLuint buffers[] = {m_color, m_depth};
    gl.delete_renderbuffers(2, buffers);
}

void Framebuffer::bind() {
    framebuffer_api().bind_framebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

// The viewport keeps the size bind() gave it.
void Framebuffer::unbind() {
    framebuffer_api().bind_framebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the framebuffer bound, so drawing can follow at once without another bind().
void Framebuffer::clear(float r, float g, float b, float a) {
    bind();
    glClearColor(r, g, b, a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Image Framebuffer::read() const {
    const FramebufferApi& gl = framebuffer_api();
    GLint previous = 0;
    // Only the read binding is switched and put back; the draw binding is untouched, so reading in
    // the middle of drawing does not redirect it.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    gl.bind_framebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    Image image = read_pixels(0, 0, m_width, m_height);
    gl.bind_framebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

Image read_pixels(int x, int y, int width, int height) {
    Image image(width, height);
    // A zero width or height yields an image without pixels and leaves GL state alone.
    if (width <= 0 || height <= 0) {
        return image;
    }
    const FramebufferApi& gl = framebuffer_api();
    GLint alignment = 4;
    GLint pack_buffer = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack_buffer);
    // Rows must be packed without padding to match the stride used below. With an alignment of 8,
    // a row 3 pixels wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // While a pack buffer is bound, glReadPixels takes its last argument as an offset into that
    // buffer, so it is unbound to make the pixels land in rows.
    if (pack_buffer != 0 && gl.bind_buffer != nullptr) {
        gl.bind_buffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    std::vector<std::uint8_t> rows(image.rgba.size());
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The caller's pack settings are put back, so its own later reads behave as before.
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (pack_buffer != 0 && gl.bind_buffer != nullptr) {
        gl.bind_buffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pack_buffer));
    }
    // GL's rows run bottom to top.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // For a height of 3, image rows 0, 1 and 2 are taken from GL rows 2, 1 and 0.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(row) * stride],
                    &rows[static_cast<std::size_t>(height - 1 - row) * stride], stride);
    }
    return image;
}

}  // namespace ocelon::offscreen
