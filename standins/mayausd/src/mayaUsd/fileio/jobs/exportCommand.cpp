// The mayaUSDExport command of the command language.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/jobs/writeJob.h>
#include <standin/mayausd/write_job.h>

#include <pxr/base/tf/diagnostic.h>
#include <pxr/usd/sdf/path.h>

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace standin::mayausd {

namespace {

// Displays the message and returns kFailure, so each refusal in export_command is a single return
// statement.
MStatus fail(const std::string& message) {
    MGlobal::displayError(MString(("mayaUSDExport: " + message).c_str()));
    return MStatus::kFailure;
}

// Accepts text only when strtod consumes all of it and the number is finite: "12.5" passes, "12x"
// stops at the x, and "nan" or the overflowing "1e999" fails isfinite. Non-empty text overwrites
// value even when it is refused, so a caller must not use value after false.
bool parse_number(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Bounds both the length of a range in whole frames and the number of steps at the chosen stride,
// since each step is stored as one double in timeSamples.
constexpr double kMaxFrames = 1e6;

}  // namespace

// Reads all flags into jobArgs before a stage is created, so a bad flag is refused without
// touching the target file. A flag that takes values consumes them by moving i forward; when a
// flag is repeated, the last one wins. The frame range is kept aside until the loop ends and only
// then expanded into time samples. On failure the error has been displayed and result is left as
// it was.
MStatus export_command(const std::vector<std::string>& args, std::string& result) {
    PXR_NS::UsdMayaJobExportArgs jobArgs;
    std::string file;
    bool haveRange = false;
    double start = 0;
    double end = 0;
    double stride = 1.0;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Arguments remaining after this flag. Each branch tests it before reading args[i + 1] or
        // args[i + 2], which would otherwise run past the end.
        const std::size_t left = args.size() - i - 1;
        if (flag == "-file" || flag == "-f") {
            if (left < 1) {
                return fail("flag " + flag + " needs a file name");
            }
            file = args[++i];
        } else if (flag == "-frameRange" || flag == "-fr") {
            if (left < 2) {
                return fail("flag " + flag + " needs a start and an end frame");
            }
            if (!parse_number(args[i + 1], start) || !parse_number(args[i + 2], end)) {
                return fail("invalid frame range '" + args[i + 1] + " " + args[i + 2] + "'");
            }
            // Equal start and end are allowed and give a single frame.
            if (end < start) {
                return fail("the frame range ends before it starts");
            }
            // Whole frames from the start; a range so far out that frames cannot be told
            // apart, or too long to hold, is refused.
            if (start + 1.0 == start || end - start >= kMaxFrames) {
                return fail("the frame range is too long or too far out to step through");
            }
            // Set only once both numbers have passed. A stride given without a range therefore
            // changes nothing.
            haveRange = true;
            i += 2;
        } else if (flag == "-frameStride" || flag == "-fst") {
            // The value is read at i + 1 and i moves only at the end of the branch, so the message
            // below can still quote it.
            if (left < 1 || !parse_number(args[i + 1], stride)) {
                return fail("flag " + flag + " needs a number of frames");
            }
            if (stride <= 0.0) {
                return fail("the frame stride " + args[i + 1] + " is not greater than 0");
            }
            ++i;
        } else if (flag == "-exportRelativeTextures" || flag == "-rtx") {
            if (left < 1) {
                return fail("flag " + flag + " needs automatic, absolute or relative");
            }
            // From here args[i] is the value and no longer the flag, which is what the error
            // message quotes.
            const PXR_NS::TfToken mode(args[++i]);
            if (mode != PXR_NS::UsdMayaJobExportArgsTokens->automatic &&
                mode != PXR_NS::UsdMayaJobExportArgsTokens->absolute &&
                mode != PXR_NS::UsdMayaJobExportArgsTokens->relative) {
                return fail("invalid value '" + args[i] + "' of " + flag +
                            ": automatic, absolute or relative");
            }
            jobArgs.exportRelativeTextures = mode;
        } else if (flag == "-defaultMeshScheme" || flag == "-dms") {
            static const char* const schemes[] = {"none", "catmullClark", "loop", "bilinear"};
            if (left < 1 || std::find(std::begin(schemes), std::end(schemes), args[i + 1]) ==
                                std::end(schemes)) {
                return fail("flag " + flag + " needs none, catmullClark, loop or bilinear");
            }
            jobArgs.defaultMeshScheme = PXR_NS::TfToken(args[++i]);
        } else if (flag == "-materialsScopeName") {
            if (left < 1) {
                return fail("flag " + flag + " needs a scope name");
            }
            // As mayaUsd: a name that is no prim name is a coding error, and the default is used.
            const std::string name = args[++i];
            if (PXR_NS::SdfPath::IsValidIdentifier(name)) {
                jobArgs.materialsScopeName = PXR_NS::TfToken(name);
            } else {
                TF_CODING_ERROR(
                    "'materialsScopeName' value '%s' is not a valid identifier. Using default "
                    "value of '%s' instead.",
                    name.c_str(), jobArgs.materialsScopeName.GetText());
            }
        } else if (flag == "-defaultPrim" || flag == "-dp") {
            if (left < 1) {
                return fail("flag " + flag + " needs a prim name");
            }
            jobArgs.defaultPrim = args[++i];
        } else if (flag == "-defaultCameras" || flag == "-dc") {
            jobArgs.exportDefaultCameras = true;
        } else {
            return fail("invalid flag '" + flag + "'");
        }
    }
    // Catches a missing flag as well as an empty file name given to it.
    if (file.empty()) {
        return fail("no -file given");
    }
    jobArgs.file = file;
    // Expanded after the loop because -frameStride may follow -frameRange. Without a range
    // timeSamples stays empty, and the job writes no frames and no start or end time code. The
    // whole-frame test above does not cover small strides: 0 to 1000 at 0.0005 is two million
    // steps and is refused here.
    if (haveRange) {
        // As mayaUsd steps: from the start by the stride while within the range, so that the end
        // is written only when the stride reaches it.
        if ((end - start) / stride >= kMaxFrames) {
            return fail("the frame range has too many frames at this stride");
        }
        // A range of 1 to 10 with stride 4 gives 1, 5 and 9; the end frame 10 is not added.
        for (double t = start; t <= end; t += stride) {
            jobArgs.timeSamples.push_back(t);
        }
    }

    PXR_NS::UsdMaya_WriteJob job(jobArgs);
    if (!job.Write(file, false)) {
        return fail("could not write '" + file + "'");
    }
    result = file;
    return MStatus::kSuccess;
}

// The plug-in lies in maya-plug-ins/ beside this library, in the build and the module's install
// tree; in a prefix laid out as a mayaUsd installation, in plugin/ beside lib/.
std::string plugin_path() {
    // Looks up the shared library that holds this very function, so the result follows the library
    // wherever it is placed.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&plugin_path), &info) == 0 || !info.dli_fname) {
        return "mayaUsdPlugin";
    }
    const std::string library = info.dli_fname;
    const auto slash = library.rfind('/');
    // Without a slash the library name has no directory part, and the current directory stands in
    // for it.
    const std::string dir = slash == std::string::npos ? "." : library.substr(0, slash);
    const std::string beside = dir + "/maya-plug-ins/mayaUsdPlugin.so";
    const std::string installed = dir + "/../plugin/mayaUsdPlugin.so";
    // The installed path is taken only when it exists and the one beside the library does not.
    // With neither present the path beside the library is returned, so a returned path is no proof
    // that the file exists.
    if (::access(beside.c_str(), F_OK) != 0 && ::access(installed.c_str(), F_OK) == 0) {
        return installed;
    }
    return beside;
}

}  // namespace standin::mayausd
