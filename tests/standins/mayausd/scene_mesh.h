// A mesh for a shading group, as scene-file statements (also run as one command): mayaUsd
// exports a shading group's material only when an exported mesh is assigned to it.
#pragma once

#include <string>

namespace mayausd_test {

// A small polySphere under the transform `name` (the shape `<name>Shape`), itself under
// `parent` (the root when empty), its whole instance assigned to the shading group `sg`.
inline std::string mesh_for(const std::string& sg, const std::string& name,
                            const std::string& parent = "") {
    const std::string sphere = name + "Sphere", shape = name + "Shape";
    std::string text = "createNode transform -n \"" + name + "\"";
    if (!parent.empty()) {
        text += " -p \"" + parent + "\"";
    }
    text += ";\ncreateNode mesh -n \"" + shape + "\" -p \"" + name + "\";\n";
    text += "createNode polySphere -n \"" + sphere + "\";\n\tsetAttr \".sa\" 4;\n";
    text += "\tsetAttr \".sh\" 3;\n";
    text += "connectAttr \"" + sphere + ".out\" \"" + shape + ".i\";\n";
    text += "connectAttr \"" + shape + ".iog\" \"" + sg + ".dsm\" -na;\n";
    return text;
}

}  // namespace mayausd_test
