/*
 * Rewrites a texture path in place for export. An absolute path may first become relative to the
 * USD file's folder: relative mode asks for this outright, automatic mode asks for it when the
 * path begins with the Maya project folder, and other modes leave the path alone. For a tiled
 * texture the tile number then becomes <UDIM>, whether or not the path was changed.
 */
#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/utils/shadingUtil.h>

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <filesystem>
#include <regex>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

namespace fs = std::filesystem;

// The current Maya project folder, as `workspace -q -rootDirectory` answers it.
std::string workspace_root() {
    MString root;
    // A failed query gives an empty root, which automatic mode takes as a reason to keep the path
    // absolute.
    if (!MGlobal::executeCommand("workspace -q -rootDirectory", root)) {
        return std::string();
    }
    return root.asChar();
}

bool is_usdz(const std::string& usdFileName) {
    const std::string ext = fs::path(usdFileName).extension().string();
    return ext == ".usdz";
}

// The file name's last tile number (1001 to 1999) replaced by <UDIM>.
void restore_udim(std::string& name) {
    // The tail allows no slash, so the tile must be in the last path component: "/t/wood.1001.exr"
    // becomes "/t/wood.<UDIM>.exr".
    static const std::regex tile("(^|.*[^0-9])(1(?!000)[0-9]{3})([^0-9/]*)$");
    std::smatch m;
    if (std::regex_match(name, m, tile)) {
        name = m.str(1) + "<UDIM>" + m.str(3);
    }
}

}  // namespace

namespace UsdMayaShadingUtil {

void ResolveUsdTextureFileName(std::string& fileTextureName, const std::string& usdFileName,
                               const TfToken& relativeMode, bool isUDIM) {
    // A name Maya could not resolve stays as Maya holds it.
    if (!fileTextureName.empty() && fs::path(fileTextureName).is_absolute()) {
        bool relative = relativeMode == UsdMayaJobExportArgsTokens->relative;
        if (relativeMode == UsdMayaJobExportArgsTokens->automatic) {
            const std::string root = workspace_root();
            relative = !root.empty() && fileTextureName.compare(0, root.size(), root) == 0;
        }
        if (relative && !usdFileName.empty() && !is_usdz(usdFileName)) {
            const fs::path folder = fs::path(usdFileName).parent_path();
            // Works on the text alone, without touching the disk: "/p/tex/a.exr" against "/p/usd"
            // gives "../tex/a.exr". The result is empty when no relative form exists, and the name
            // then stays absolute.
            const fs::path rel = fs::path(fileTextureName).lexically_relative(folder);
            if (!rel.empty()) {
                fileTextureName = rel.string();
            }
        }
    }
    if (isUDIM) {
        restore_udim(fileTextureName);
    }
}

}  // namespace UsdMayaShadingUtil

PXR_NAMESPACE_CLOSE_SCOPE
