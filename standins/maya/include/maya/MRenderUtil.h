#pragma once
// Rendering utilities: resolving texture file names to the files on disk.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYARENDER_EXPORT MRenderUtil {
public:
    // The file a file texture node reads (its "fileTextureName"), resolved on disk.
    static bool exactFileTextureName(const MObject& fileNode, MString& texturePath,
                                     MStatus* ReturnStatus = NULL);
    static MString exactFileTextureName(const MObject& fileNode, MStatus* ReturnStatus = NULL);

    // Resolves `baseName` (absolute, or relative to the project or the working directory;
    // frame number and <UDIM> tokens substituted) to a file that exists. False, with `exactName`
    // unchanged, when there is none.
    static bool exactFileTextureName(const MString& baseName, bool useFrameExt,
                                     const MString& currentFrameExt, MString& exactName,
                                     MStatus* ReturnStatus = NULL);
    static bool exactFileTextureName(const MString& baseName, bool useFrameExt,
                                     const MString& currentFrameExt,
                                     const MString& contextNodeFullName, MString& exactName,
                                     MStatus* ReturnStatus = NULL);

    static const char* className();

private:
    MRenderUtil() = delete;
};

OPENMAYA_NAMESPACE_CLOSE
