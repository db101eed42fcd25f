// A mesh for an eye's shading group in the export benchmarks: mayaUsd makes a material only for
// a shading group that exported meshes are assigned to.
#pragma once

#include <maya/MGlobal.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <string>

// One triangle without UVs, so that the meshes cost an export little: the shape of the root
// transform `name`, wholly assigned to the shading group `sg`. False when it cannot be made.
inline bool add_triangle_mesh(const std::string& name, const std::string& sg) {
    const std::string shape = name + "Shape";
    std::string text = "createNode transform -n " + name + ";\n";
    text += "createNode mesh -n " + shape + " -p " + name + ";\n";
    text += "setAttr -s 3 \".vt[0:2]\" 0 0 0 1 0 0 0 1 0;\n";
    text += "setAttr -s 3 \".ed[0:2]\" 0 1 0 1 2 0 2 0 0;\n";
    text += "setAttr \".fc[0]\" -type polyFaces f 3 0 1 2;\n";
    text += "connectAttr " + shape + ".iog " + sg + ".dsm -na;\n";
    return MGlobal::executeCommand(MString(text.c_str())) == MStatus::kSuccess;
}
