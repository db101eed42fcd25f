#pragma once
// General helpers on Maya objects and names.

#include <mayaUsd/base/api.h>

#include <maya/MApiNamespace.h>
#include <maya/MDagPath.h>
#include <maya/MPlug.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>

#include <map>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace UsdMayaUtil {

struct _CmpDag {
    MAYAUSD_CORE_PUBLIC bool operator()(const MDagPath& lhs, const MDagPath& rhs) const;
};

template <typename V>
using MDagPathMap = std::map<MDagPath, V, _CmpDag>;

// True when the plug is a connection destination or its value was set away from the default.
MAYAUSD_CORE_PUBLIC bool IsAuthored(const MPlug& plug);

// True when the plug holds its attribute's default value and is not connected.
MAYAUSD_CORE_PUBLIC bool IsPlugDefaultValue(const MPlug& plug);

// Replaces every ':' with '_'.
MAYAUSD_CORE_PUBLIC std::string SanitizeName(const std::string& name);

// Removes up to nsDepth leading namespaces (all of them for -1).
MAYAUSD_CORE_PUBLIC std::string stripNamespaces(const std::string& nodeName,
                                                const int nsDepth = -1);

// A Maya node or DAG path name as a prim path: '|' becomes '/', ':' becomes '_'.
MAYAUSD_CORE_PUBLIC SdfPath MayaNodeNameToSdfPath(const std::string& nodeName,
                                                  const bool stripNamespaces);

}  // namespace UsdMayaUtil

PXR_NAMESPACE_CLOSE_SCOPE
