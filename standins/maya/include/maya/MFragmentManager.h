#pragma once
// Registry of shade fragments and fragment graphs, read from their XML documents.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;

class OPENMAYARENDER_EXPORT MFragmentManager {
public:
    // True when a shade fragment or a fragment graph of that name is registered.
    bool hasFragment(const MString& fragmentName) const;
    void fragmentList(MStringArray& fragmentNames) const;
    bool getFragmentXML(const MString& fragmentName, MString& buffer) const;

    // Register from a document; the result is the registered name, empty on failure.
    MString addShadeFragmentFromBuffer(const char* buffer, bool hidden);
    MString addShadeFragmentFromFile(const MString& fileName, bool hidden);
    MString addFragmentGraphFromBuffer(const char* buffer);
    MString addFragmentGraphFromFile(const MString& fileName);

    // Removes a shade fragment or a fragment graph; false when none has that name.
    bool removeFragment(const MString& fragmentName);

    // The fragment that takes a colour in `colorSpace` to the rendering space: its name and its
    // float3 input and output. Fails for a colour space Maya does not know.
    MStatus getColorManagementFragmentInfo(const MString& colorSpace, MString& fragmentName,
                                           MString& inputName, MString& outputName);

    // Folders searched for fragment files given by a relative name.
    bool addFragmentPath(const MString& path);

    void setEffectOutputDirectory(const MString& path);
    MString getEffectOutputDirectory() const;
    void setIntermediateGraphOutputDirectory(const MString& path);
    MString getIntermediateGraphOutputDirectory() const;

    static const char* className();

private:
    MFragmentManager();
    ~MFragmentManager();
    MFragmentManager(const MFragmentManager&) = delete;
    MFragmentManager& operator=(const MFragmentManager&) = delete;
    friend struct RenderAccess;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
