#pragma once
// Pictures of the exported eye materials drawn by a USD renderer, where the tool is built with
// one.

#include "definition_check.h"

#include <ostream>
#include <string>

namespace ocelon::session {

// Draws, for every material of `layer_file` holding exported eye shaders, a UV sphere bound to
// it into `dir` (created) as <node>.usd.png, and writes one line per picture to `out`. Without a
// renderer, writes one line saying so. Returns why it failed, or empty.
std::string write_usd_images(const std::string& layer_file, const ExportedLayer& layer,
                             const std::string& dir, std::ostream& out);

}  // namespace ocelon::session
