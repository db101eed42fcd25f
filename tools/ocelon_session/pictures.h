#pragma once
// The picture folder of --images and the files written into it.

#include "ocelon/offscreen.h"

#include <ostream>
#include <string>
#include <vector>

namespace ocelon::session {

// Creates `dir` and its parents; returns why it cannot, or empty.
std::string make_picture_folder(const std::string& dir);

// Writes `image` as the PNG `path` and one line "wrote <path> (<what>)" to `out`; returns why it
// cannot, naming the file, or empty.
std::string write_picture(const std::string& path, const offscreen::Image& image,
                          const std::string& what, std::ostream& out);

// A picture of `size` x `size` that says, instead of a drawing, why there is none: `lines` from
// its top on the background's grey.
offscreen::Image note_picture(int size, const std::vector<std::string>& lines);

}  // namespace ocelon::session
