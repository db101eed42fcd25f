// Maya ASCII scene files: the input is opened as a scene file (its commands run) and run as
// command text.
#include "fuzz_files.h"

#include <maya/MFileIO.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <standin/maya/session.h>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No plug-ins to load, and relative file names stay inside this process's folder.
    ::setenv("MAYA_PLUG_IN_PATH", "", 1);
    std::filesystem::current_path(ocelon::fuzz::process_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ocelon::fuzz::write_input("scene.ma", data, size);
    MFileIO::open(MString(path.c_str()));
    const std::string text = ocelon::fuzz::as_text(data, size);
    if (text.find('\0') == std::string::npos) {
        MGlobal::executeCommand(MString(text.c_str()));
    }
    standin::maya::reset_session();
    return 0;
}
