/*
 * Answers questions about Maya plugs and converts Maya node names into forms USD accepts. The name
 * functions work on text alone: stripNamespaces splits a DAG path at its bars and trims each
 * component, and MayaNodeNameToSdfPath can call it before replacing the separators.
 */
#include <mayaUsd/utils/util.h>

#include <maya/MStringArray.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace UsdMayaUtil {

bool _CmpDag::operator()(const MDagPath& lhs, const MDagPath& rhs) const {
    // The std::string on the left makes this a comparison of text; two plain char pointers would
    // be compared by address.
    return std::string(lhs.fullPathName().asChar()) < rhs.fullPathName().asChar();
}

bool IsAuthored(const MPlug& plug) {
    if (plug.isNull()) {
        return false;
    }
    // An incoming connection counts as authored, whatever the plug's own value is.
    if (plug.isDestination()) {
        return true;
    }
    // getSetAttrCmds is not const.
    MPlug query(plug);
    MStringArray cmds;
    if (!query.getSetAttrCmds(cmds, MPlug::kChanged)) {
        return false;
    }
    for (unsigned int i = 0; i < cmds.length(); ++i) {
        if (cmds[i].length() > 0) {
            return true;
        }
    }
    return false;
}

bool IsPlugDefaultValue(const MPlug& plug) {
    // A connected plug is not treated as default, even if its present value happens to equal the
    // default.
    if (plug.isNull() || plug.isDestination()) {
        return false;
    }
    return plug.isDefaultValue();
}

std::string SanitizeName(const std::string& name) {
    std::string result(name);
    for (char& c : result) {
        if (c == ':') {
            c = '_';
        }
    }
    return result;
}

namespace {

// A negative depth drops all namespaces, so "a:b:c" gives "c"; depth 1 gives "b:c". If the depth
// exceeds the namespaces present, the bare name is left.
std::string strip_component(const std::string& component, int nsDepth) {
    if (nsDepth < 0) {
        const auto colon = component.rfind(':');
        return colon == std::string::npos ? component : component.substr(colon + 1);
    }
    std::string::size_type start = 0;
    for (int i = 0; i < nsDepth; ++i) {
        const auto colon = component.find(':', start);
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return component.substr(start);
}

}  // namespace

std::string stripNamespaces(const std::string& nodeName, const int nsDepth) {
    if (nsDepth == 0) {
        return nodeName;
    }
    // Each '|'-separated component of a DAG path carries its own namespaces.
    std::string result;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = nodeName.find('|', start);
        // For the last component bar is npos, and substr cuts the oversized count at the end of
        // the string. A leading bar yields an empty first component, so "|a:x|a:y" stripped fully
        // gives "|x|y".
        const std::string component = nodeName.substr(start, bar - start);
        result += strip_component(component, nsDepth);
        if (bar == std::string::npos) {
            break;
        }
        result += '|';
        start = bar + 1;
    }
    return result;
}

SdfPath MayaNodeNameToSdfPath(const std::string& nodeName, const bool stripNamespaces) {
    // The parameter hides the function of the same name, hence the qualified call.
    std::string name =
        stripNamespaces ? UsdMayaUtil::stripNamespaces(nodeName) : std::string(nodeName);
    for (char& c : name) {
        if (c == '|') {
            c = '/';
        } else if (c == ':') {
            c = '_';
        }
    }
    // Without stripping, "|a:x|b" becomes "/a_x/b".
    return SdfPath(name);
}

}  // namespace UsdMayaUtil

PXR_NAMESPACE_CLOSE_SCOPE
