#include "text.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ocelon::session {
namespace {

constexpr int kLineHeight = 10;    // font units from the top of a line to below its descenders
constexpr int kBytesPerQuad = 64;  // four vertices of x, y, z floats and an RGBA colour
constexpr int kMaxQuadsPerChar = 16;

// The font indexes its tables by character - 32 and reads one entry past it, so only ' '..'~'
// may reach it; newlines would start another line.
std::vector<char> printable(const std::string& text) {
    std::vector<char> out(text.begin(), text.end());
    for (char& c : out) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    out.push_back('\0');
    return out;
}

}  // namespace

int text_height(int scale) {
    return kLineHeight * scale;
}

int text_width(const std::string& text, int scale) {
    std::vector<char> chars = printable(text);
    return stb_easy_font_width(chars.data()) * scale;
}

std::string fit_text(const std::string& text, int width, int scale) {
    if (text_width(text, scale) <= width) {
        return text;
    }
    for (size_t keep = text.size(); keep > 0; --keep) {
        const std::string shortened = text.substr(0, keep - 1) + "...";
        if (text_width(shortened, scale) <= width) {
            return shortened;
        }
    }
    return std::string();
}

void draw_text(offscreen::Image& image, int x, int y, const std::string& text, int scale,
               const Rgba& colour) {
    std::vector<char> chars = printable(text);
    std::vector<char> quads(chars.size() * kMaxQuadsPerChar * kBytesPerQuad);
    const int count = stb_easy_font_print(0.0f, 0.0f, chars.data(), nullptr, quads.data(),
                                          static_cast<int>(quads.size()));
    for (int q = 0; q < count; ++q) {
        // Each quad is an axis-aligned rectangle: its first and third vertices are opposite
        // corners, in whole font units.
        float first[2];
        float third[2];
        std::memcpy(first, quads.data() + q * kBytesPerQuad, sizeof first);
        std::memcpy(third, quads.data() + q * kBytesPerQuad + 32, sizeof third);
        const int x0 = std::max(0, x + static_cast<int>(first[0]) * scale);
        const int y0 = std::max(0, y + static_cast<int>(first[1]) * scale);
        const int x1 = std::min(image.width, x + static_cast<int>(third[0]) * scale);
        const int y1 = std::min(image.height, y + static_cast<int>(third[1]) * scale);
        for (int py = y0; py < y1; ++py) {
            for (int px = x0; px < x1; ++px) {
                image.set_pixel(px, py, colour);
            }
        }
    }
}

}  // namespace ocelon::session
