// Resolving texture file names to the files on disk.

#include "viewport_state.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <standin/maya/faults.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The error_code overload never throws: a missing path, an unreadable folder or a directory all
// simply give false, so lookups can go on to the next candidate.
bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Replaces every occurrence in place. The token must not be empty, since an empty one is found at
// any position.
void replace_all(std::string& s, const std::string& token, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the token
    // is not expanded again and the loop ends.
    for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + with.size())) {
        s.replace(at, token.size(), with);
    }
}

// The name with the frame substituted: a <f> token, or else the last group of digits of the
// file name before its extension.
std::string with_frame(const std::string& name, const std::string& frame) {
    std::string out = name;
    if (out.find("<f>") != std::string::npos) {
        replace_all(out, "<f>", frame);
        return out;
    }
    // Only the part after the last slash may change, so digits in folder names are left alone:
    // "v2/wood.png" has file_start 3, no digits after it, and comes back as it was.
    const size_t slash = out.find_last_of('/');
    const size_t file_start = slash == std::string::npos ? 0 : slash + 1;
    size_t end = out.find_last_of('.');
    // A last dot that lies in a folder name does not begin an extension; the digit scan then
    // starts at the end of the whole name.
    if (end == std::string::npos || end < file_start)
        end = out.size();
    size_t digits_end = end;
    // Scans backwards, first past non-digits, then over the digits. For "tex/wall.0001.png" and
    // frame "12", end and digits_end are 13 and digits_start is 9, giving "tex/wall.12.png"; the
    // old padding is not kept. The casts matter because isdigit is undefined for negative char
    // values.
    while (digits_end > file_start &&
           !std::isdigit(static_cast<unsigned char>(out[digits_end - 1]))) {
        --digits_end;
    }
    size_t digits_start = digits_end;
    while (digits_start > file_start &&
           std::isdigit(static_cast<unsigned char>(out[digits_start - 1]))) {
        --digits_start;
    }
    if (digits_start == digits_end)
        return out;
    out.replace(digits_start, digits_end - digits_start, frame);
    return out;
}

// The folders a relative name is looked up in: the project's, then the working directory.
std::vector<fs::path> search_roots() {
    std::vector<fs::path> roots{
        fs::path(Autodesk::Maya::OpenMaya20240000::detail::workspaceRoot())};
    std::error_code ec;
    // Appending "" adds a trailing separator, which counts in the comparison below:
    // std::filesystem treats "/a/b" and "/a/b/" as different paths.
    const fs::path cwd = fs::current_path(ec).lexically_normal() / "";
    if (!ec && cwd != roots.front())  // with no scene, the project is the working directory
        roots.push_back(cwd);
    return roots;
}

// The file `name` stands for, or empty.
std::string locate(const std::string& name) {
    if (name.empty())
        return std::string();
    // An absolute name skips the search roots and is returned exactly as given, while a relative
    // one comes back joined to its root and normalized.
    if (fs::path(name).is_absolute())
        return is_file(name) ? name : std::string();
    // Order decides: if both roots hold the file, the one in the project wins.
    for (const fs::path& root : search_roots()) {
        const fs::path candidate = (root / name).lexically_normal();
        if (is_file(candidate))
            return candidate.string();
    }
    return std::string();
}

// The frame goes in before the tile. The other way round, "wood.<UDIM>.png" would first become
// "wood.1001.png", and with_frame would then overwrite the tile number as if it were a frame.
std::string resolve(const std::string& base, bool useFrameExt, const std::string& frame) {
    const std::string name = useFrameExt && !frame.empty() ? with_frame(base, frame) : base;
    if (name.find("<UDIM>") == std::string::npos)
        return locate(name);
    // Gives the lowest tile that exists on disk, not a pattern: if 1001 is missing and 1002 is
    // there, the path of 1002 is returned.
    for (int tile = 1001; tile <= 1100; ++tile) {
        std::string tiled = name;
        replace_all(tiled, "<UDIM>", std::to_string(tile));
        const std::string found = locate(tiled);
        if (!found.empty())
            return found;
    }
    return std::string();
}

// Shared end of the public overloads. The status carries only the fault, so a file that is not
// found gives false together with kSuccess; callers must look at the return value too. exactName
// is written only when a file was found.
bool exact_name(const MString& baseName, bool useFrameExt, const MString& currentFrameExt,
                MString& exactName, MStatus* ReturnStatus) {
    const MStatus::MStatusCode fault =
        standin::maya::take_fault("MRenderUtil::exactFileTextureName");
    if (ReturnStatus)
        *ReturnStatus = fault;
    if (fault != MStatus::kSuccess)
        return false;
    const std::string found = resolve(baseName.asChar(), useFrameExt, currentFrameExt.asChar());
    if (found.empty())
        return false;
    exactName = found.c_str();
    return true;
}

}  // namespace

OPENMAYA_MAJOR_NAMESPACE_OPEN

bool MRenderUtil::exactFileTextureName(const MObject& fileNode, MString& texturePath,
                                       MStatus* ReturnStatus) {
    standin::maya::render::Quiet quiet;
    MStatus st;
    MFnDependencyNode fn(fileNode, &st);
    MString name;
    if (st)
        fn.findPlug("fileTextureName", true, &st).getValue(name);
    // Covers both a node the function set rejects and a missing fileTextureName plug. The fault is
    // still asked for, as on the path through exact_name, but its result is dropped because
    // kInvalidParameter is reported instead.
    if (!st) {
        standin::maya::take_fault("MRenderUtil::exactFileTextureName");
        if (ReturnStatus)
            *ReturnStatus = MStatus::kInvalidParameter;
        return false;
    }
    bool useFrame = false;
    MString frame;
    // Without a frameExtension attribute the frame stays empty, and resolve then uses the name
    // unchanged. The number is written without padding, so frame 7 becomes "7".
    if (fn.hasAttribute("useFrameExtension")) {
        useFrame = fn.findPlug("useFrameExtension", true).asBool();
        if (fn.hasAttribute("frameExtension")) {
            frame = std::to_string(fn.findPlug("frameExtension", true).asInt()).c_str();
        }
    }
    return exact_name(name, useFrame, frame, texturePath, ReturnStatus);
}

// Returns an empty string on failure, which is the only sign of a missing file since the status
// can still be kSuccess.
MString MRenderUtil::exactFileTextureName(const MObject& fileNode, MStatus* ReturnStatus) {
    MString path;
    exactFileTextureName(fileNode, path, ReturnStatus);
    return path;
}

bool MRenderUtil::exactFileTextureName(const MString& baseName, bool useFrameExt,
                                       const MString& currentFrameExt, MString& exactName,
                                       MStatus* ReturnStatus) {
    return exact_name(baseName, useFrameExt, currentFrameExt, exactName, ReturnStatus);
}

// The context node has no influence; the result is the same as from the overload without it.
bool MRenderUtil::exactFileTextureName(const MString& baseName, bool useFrameExt,
                                       const MString& currentFrameExt,
                                       const MString& contextNodeFullName, MString& exactName,
                                       MStatus* ReturnStatus) {
    (void)contextNodeFullName;
    return exact_name(baseName, useFrameExt, currentFrameExt, exactName, ReturnStatus);
}

const char* MRenderUtil::className() {
    return "MRenderUtil";
}

OPENMAYA_NAMESPACE_CLOSE
