/*
 * Static access to the host's current scene: read or set its file name, start or open a scene, and
 * ask whether such an operation is under way, without creating an object.
 */
#pragma once
// Scene file operations.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFileIO {
public:
    static MString currentFile();
    static MStatus setCurrentFile(const MString& fileName);
    static MStatus newFile(bool force = false);
    static MStatus open(const MString& fileName, const char* type = NULL, bool force = false);
    static bool isNewingFile(MStatus* ReturnStatus = NULL);
    static bool isOpeningFile(MStatus* ReturnStatus = NULL);
    static bool isReadingFile(MStatus* ReturnStatus = NULL);
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
