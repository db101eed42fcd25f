#pragma once
// Text drawn into images with stb's easy font: one line of ASCII, its quads filled as pixels.

#include "ocelon/offscreen.h"

#include <array>
#include <cstdint>
#include <string>

namespace ocelon::session {

using Rgba = std::array<std::uint8_t, 4>;

// The height of a line of text drawn at `scale` (glyph pixels per font unit), descenders
// included.
int text_height(int scale);
// The width of `text` drawn at `scale`.
int text_width(const std::string& text, int scale);
// `text` shortened with "..." to fit `width` at `scale`, or as it is when it fits.
std::string fit_text(const std::string& text, int width, int scale);
// Draws one line of `text` with its top-left corner at (x, y), clipped to the image. Characters
// outside printable ASCII are drawn as '?'.
void draw_text(offscreen::Image& image, int x, int y, const std::string& text, int scale,
               const Rgba& colour);

}  // namespace ocelon::session
