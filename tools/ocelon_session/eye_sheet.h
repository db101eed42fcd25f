#pragma once
// The session's contact sheet of the eye shaders: what the viewport drew beside what the USD
// renderer drew of the exported material.

#include "definition_check.h"
#include "scene_pictures.h"
#include "usd_images.h"
#include "viewport_images.h"

#include <maya/MObject.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace ocelon::session {

constexpr const char* kSheetFile = "eyes.png";
// The file of the sheet `index` (from 0): eyes.png, then eyes.2.png, eyes.3.png and so on, names
// that no node's pictures take.
std::string sheet_file(std::size_t index);

// Writes <dir>/eyes.png (and more sheets, when the eyes do not fit on one): one row per eye shader
// of `viewport`, its viewport picture and, where the tool draws USD pictures, the picture of its
// shader in the material whose surface shader it is (else the one it is the displacement or
// volume shader of; a note where there is none). The scene's pictures, when it has them, come
// first in a row labelled "scene". Writes one line to `out`; returns why it could not, or empty.
std::string write_eye_sheet(const std::string& dir, const std::vector<MObject>& eyes,
                            const std::vector<ViewportPicture>& viewport,
                            const std::vector<UsdPicture>& usd, const ExportedLayer& layer,
                            const ScenePictures& scene, std::ostream& out);

}  // namespace ocelon::session
