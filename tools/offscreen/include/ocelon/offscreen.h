// Offscreen OpenGL without a window: an EGL surfaceless context, a framebuffer to draw into,
// its pixels read back, and PNG files written from them or read into images.
#ifndef OCELON_OFFSCREEN_H
#define OCELON_OFFSCREEN_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ocelon::offscreen {

// 8-bit RGBA pixels, rows from top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    // x from the left, y from the top.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;
    void set_pixel(int x, int y, const std::array<std::uint8_t, 4>& value);
};

// Writes an RGBA PNG; false with a message in `error` when the file cannot be written.
bool write_png(const std::string& path, const Image& image, std::string* error = nullptr);
// Reads a PNG (any channel count) as RGBA; false with a message in `error` when it cannot.
bool read_png(const std::string& path, Image* image, std::string* error = nullptr);

// An OpenGL context on EGL's surfaceless Mesa platform, current on the creating thread.
class Context {
public:
    struct Options {
        int major = 4;
        int minor = 5;
        bool core_profile = false;  // core needs a bound vertex array object to draw
    };

    // Null with a message in `error` when no display, config or context is available.
    static std::unique_ptr<Context> create(const Options& options, std::string* error = nullptr);
    static std::unique_ptr<Context> create(std::string* error = nullptr) {
        return create(Options(), error);
    }
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    bool make_current();
    void release_current();
    // GL_RENDERER and GL_VERSION, for reports.
    std::string renderer() const;
    std::string version() const;
    // A GL or EGL entry point, null when unknown.
    void* proc_address(const char* name) const;

private:
    Context() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

// A framebuffer with an RGBA8 colour and a depth-stencil attachment, in the current context.
class Framebuffer {
public:
    // Null with a message in `error` when it is incomplete or no context is current.
    static std::unique_ptr<Framebuffer> create(int width, int height, std::string* error = nullptr);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Binds it for drawing and reading and sets the viewport to cover it.
    void bind();
    void unbind();
    void clear(float r, float g, float b, float a);
    unsigned id() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Its colour attachment.
    Image read() const;

private:
    Framebuffer() = default;
    unsigned m_framebuffer = 0;
    unsigned m_color = 0;
    unsigned m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

// The pixels of the bound read framebuffer's colour buffer in [x, x + w) x [y, y + h), GL's
// lower-left origin, returned top row first.
Image read_pixels(int x, int y, int width, int height);

}  // namespace ocelon::offscreen

#endif
