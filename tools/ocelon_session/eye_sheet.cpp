/*
 * Arranges pictures that the caller has already drawn into rows, passes the rows to contact_sheets
 * and writes each image it returns into the folder. The cells point into `viewport`, `usd` and
 * `scene` instead of copying, so those must stay alive and unmoved until the layout is done. Eyes,
 * viewport pictures and materials are matched by index, whereas a USD picture is matched by its
 * material and prim path. The first write that fails ends the work, and sheets written before it
 * stay on disk.
 */
#include "eye_sheet.h"

#include "contact_sheet.h"
#include "material_check.h"
#include "pictures.h"

#include <cstddef>
#include <filesystem>

namespace fs = std::filesystem;

namespace ocelon::session {

std::string sheet_file(std::size_t index) {
    return index == 0 ? kSheetFile : "eyes." + std::to_string(index + 1) + ".png";
}

std::string write_eye_sheet(const std::string& dir, const std::vector<MObject>& eyes,
                            const std::vector<ViewportPicture>& viewport,
                            const std::vector<UsdPicture>& usd, const ExportedLayer& layer,
                            const ScenePictures& scene, std::ostream& out) {
    std::vector<std::string> captions{"viewport"};
    if (draws_usd_images()) {
        captions.push_back("USD (Storm)");
    }
    // The viewport drew every eye shader in order, so viewport[i] is the picture of eyes[i].
    const std::vector<std::string> materials =
        draws_usd_images() ? eye_materials(eyes, layer) : std::vector<std::string>();
    std::vector<SheetRow> rows;
    if (scene.drawn) {
        SheetRow row{"scene", {SheetCell{&scene.viewport, {}}}};
        if (draws_usd_images()) {
            // Each row gets a second cell under the same condition that adds the second caption,
            // which keeps cells and captions in step.
            row.cells.push_back(SheetCell{&scene.usd.image, {}});
        }
        rows.push_back(row);
    }
    for (std::size_t i = 0; i < viewport.size(); ++i) {
        SheetRow row{viewport[i].node, {SheetCell{&viewport[i].image, {}}}};
        if (draws_usd_images()) {
            // The picture of this eye's own shader in the material it feeds directly.
            const std::string& material = materials[i];
            // Without a material there is no path to look up, and the empty prim then leaves the
            // "no material" note in the cell.
            const std::string prim = material.empty() ? "" : eye_prim(eyes[i], material, layer);
            SheetCell cell{nullptr, "no material"};
            // The null test makes the first matching picture win.
            for (const UsdPicture& p : usd) {
                if (!prim.empty() && p.material == material && p.prim == prim &&
                    cell.image == nullptr) {
                    cell.image = &p.image;
                }
            }
            row.cells.push_back(cell);
        }
        rows.push_back(row);
    }
    const std::vector<offscreen::Image> sheets = contact_sheets(captions, rows);
    const std::string what = "contact sheet of " + std::to_string(viewport.size()) +
                             " eye shader(s)" + (scene.drawn ? " and the scene" : "");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // With three sheets, index 1 goes to eyes.2.png and is reported as "sheet 2 of 3"; a
        // single sheet gets no number.
        const std::string problem =
            write_picture((fs::path(dir) / sheet_file(i)).string(), sheets[i],
                          sheets.size() == 1 ? what
                                             : what + ", sheet " + std::to_string(i + 1) + " of " +
                                                   std::to_string(sheets.size()),
                          out);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace ocelon::session
