// Export of N eye shader nodes, each in its own shading group, against the floor: the same Maya
// reads as the writer makes (plugs, connections, IsAuthored, GetVtValue, the texture file Maya
// finds for a name and its colour space) and the same prims and values (the readers' fallbacks too)
// authored by direct USD calls, so that the ratio measures the writer's own work (and the export
// job's). Each shading group has a mesh, which the floor writes as the export does from the same
// MFnMesh reads, so that both sides pay for the meshes alike. (Over the stand-in hosts the
// export's time per node grows with N: their DAG queries and the job's search for each shading
// group's meshes go over the whole scene.) Prints the ratio per N (goal: at most 1.05, with the
// time per node flat in N), and beside it the ratio against the USD authoring alone, the floor this
// benchmark used before. The ratios come from BM_Paired, which times an export and both floors back
// to back in every iteration, so all see the same machine and heap state; BM_Export and BM_Floor
// time each side alone.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/jobs/writeJob.h>
#include <mayaUsd/fileio/utils/shadingUtil.h>
#include <mayaUsd/fileio/utils/writeUtil.h>
#include <mayaUsd/utils/util.h>
#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include "ocelon_node/eye_shader.h"

#include "export_plugins.h"
#include "scene_mesh.h"

#include <benchmark/benchmark.h>
#include <maya/MDagPath.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnTransform.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItDag.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/vt/array.h>
#include <pxr/base/vt/types.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdGeom/pointBased.h>
#include <pxr/usd/usdGeom/xform.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Under callgrind, --profile counts one side of the comparison (see main).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define OCELON_PROFILER_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define OCELON_PROFILER_TOGGLE() ((void)0)
#endif

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

const std::string kOutput = "/tmp/ocelon_usdwriter_bench.usda";
const std::string kFloorOutput = "/tmp/ocelon_usdwriter_bench_floor.usda";

bool run(const std::string& command) {
    return MGlobal::executeCommand(MString(command.c_str())) == MStatus::kSuccess;
}

// A scene of n eye shaders, each with a texture file, an iris scale, a pupil colour, reference
// positions and its gaze connected to a locator of its own (read by a primvar reader holding the
// locator's matrix as its fallback), in a shading group of its own. (One locator for all would
// make the export's walk upstream see every eye's connection from each eye.) mayaUsd makes a
// material only for a shading group of exported meshes: each group has a mesh of its own at the
// root, its material then in the mesh prim's materials scope.
bool make_scene(int n) {
    static int current = -1;
    if (current == n) {
        return true;
    }
    bool ok = run("file -new");
    for (int i = 0; i < n && ok; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        const std::string target = eye + "Target";
        ok = run("createNode transform -n " + target) &&
             run("setAttr " + target + ".t -type \"double3\" 0.5 1.25 20") &&
             run("createNode dolvexEyeShader -n \"" + eye + "\"") &&
             run("connectAttr " + target + ".m " + eye + ".gl") &&
             run("setAttr " + eye + ".f -type \"string\" \"textures/eye.png\"") &&
             run("setAttr " + eye + ".isx 0.45") &&
             run("setAttr " + eye + ".pc -type \"float3\" 0.2 0.4 0.6") &&
             run("setAttr " + eye + ".epr 1") &&
             run("createNode shadingEngine -n \"" + eye + "SG\"") &&
             run("connectAttr " + eye + ".oc " + eye + "SG.ss") &&
             add_triangle_mesh(eye + "Ball", eye + "SG");
    }
    current = ok ? n : -1;
    return ok;
}

void BM_Export(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("scene set-up failed");
        return;
    }
    const UsdMayaJobExportArgs args;
    for (auto _ : state) {
        UsdMaya_WriteJob job(args);
        if (!job.Write(kOutput, false)) {
            state.SkipWithError("export failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Where the export puts the material of a shading group whose one mesh is the root prim `mesh`.
SdfPath material_path(const SdfPath& mesh, const std::string& group) {
    static const TfToken looks("Looks");
    return mesh.AppendChild(looks).AppendChild(TfToken(UsdMayaUtil::SanitizeName(group)));
}

// A mesh as the export writes one without UVs.
void author_mesh(const UsdStageRefPtr& stage, const SdfPath& path, const VtVec3fArray& points,
                 const VtIntArray& counts, const VtIntArray& vertices, bool double_sided) {
    const UsdGeomMesh mesh = UsdGeomMesh::Define(stage, path);
    mesh.CreatePointsAttr(VtValue(points));
    VtVec3fArray extent;
    if (UsdGeomPointBased::ComputeExtent(points, &extent)) {
        mesh.CreateExtentAttr(VtValue(extent));
    }
    mesh.CreateFaceVertexCountsAttr(VtValue(counts));
    mesh.CreateFaceVertexIndicesAttr(VtValue(vertices));
    mesh.CreateDoubleSidedAttr(VtValue(double_sided));
}

// Binds each mesh prim to its material, once the materials are there.
void bind_meshes(const UsdStageRefPtr& stage,
                 const std::vector<std::pair<SdfPath, SdfPath>>& bindings) {
    for (const auto& [mesh, material] : bindings) {
        UsdShadeMaterialBindingAPI::Apply(stage->GetPrimAtPath(mesh))
            .Bind(UsdShadeMaterial(stage->GetPrimAtPath(material)));
    }
}

// The USD authoring of the export, values given.
void author_usd(int n) {
    GfMatrix4d locator(1.0);
    locator.SetTranslateOnly(GfVec3d(0.5, 1.25, 20.0));
    const UsdStageRefPtr stage = UsdStage::CreateNew(kFloorOutput);
    const VtVec3fArray points{GfVec3f(0, 0, 0), GfVec3f(1, 0, 0), GfVec3f(0, 1, 0)};
    const VtIntArray counts{3}, vertices{0, 1, 2};
    std::vector<std::pair<SdfPath, SdfPath>> bindings;
    for (int i = 0; i < n; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        UsdGeomXform::Define(stage, SdfPath("/" + eye + "Target"))
            .AddTranslateOp()
            .Set(GfVec3d(0.5, 1.25, 20.0));
        const SdfPath ball("/" + eye + "Ball");
        author_mesh(stage, ball, points, counts, vertices, true);
        bindings.emplace_back(ball, material_path(ball, eye + "SG"));
    }
    const TfToken rgb("rgb"), result("result"), surface("surface");
    for (int i = 0; i < n; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        const SdfPath& mat = bindings[static_cast<std::size_t>(i)].second;
        stage->DefinePrim(mat.GetParentPath(), TfToken("Scope"));
        UsdShadeMaterial material = UsdShadeMaterial::Define(stage, mat);

        UsdShadeShader texture =
            UsdShadeShader::Define(stage, mat.AppendChild(TfToken("eye_texture")));
        texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
        UsdShadeOutput texture_rgb = texture.CreateOutput(rgb, SdfValueTypeNames->Float3);
        texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset)
            .Set(SdfAssetPath("textures/eye.png"));
        texture.CreateInput(TfToken("sourceColorSpace"), SdfValueTypeNames->Token)
            .Set(TfToken("sRGB"));

        UsdShadeShader shader = UsdShadeShader::Define(stage, mat.AppendChild(TfToken(eye)));
        shader.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
        UsdShadeOutput shader_surface = shader.CreateOutput(surface, SdfValueTypeNames->Token);
        shader.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f)
            .ConnectToSource(texture_rgb);

        UsdShadeShader gaze =
            UsdShadeShader::Define(stage, mat.AppendChild(TfToken("GazeLocator")));
        gaze.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_matrix")));
        UsdShadeOutput gaze_result = gaze.CreateOutput(result, SdfValueTypeNames->Matrix4d);
        gaze.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("GazeLocator"));
        shader.CreateInput(TfToken("GazeLocator"), SdfValueTypeNames->Matrix4d)
            .ConnectToSource(gaze_result);
        gaze.CreateInput(TfToken("fallback"), SdfValueTypeNames->Matrix4d).Set(locator);

        shader.CreateInput(TfToken("IrisScaleX"), SdfValueTypeNames->Float).Set(0.45f);
        shader.CreateInput(TfToken("PupilColor"), SdfValueTypeNames->Color3f)
            .Set(GfVec3f(0.2f, 0.4f, 0.6f));
        shader.CreateInput(TfToken("EnablePref"), SdfValueTypeNames->Int).Set(1);

        UsdShadeShader pref = UsdShadeShader::Define(stage, mat.AppendChild(TfToken("Pref")));
        pref.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float4")));
        UsdShadeOutput pref_result = pref.CreateOutput(result, SdfValueTypeNames->Float4);
        pref.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("Pref"));
        shader.CreateInput(TfToken("Pref"), SdfValueTypeNames->Float4).ConnectToSource(pref_result);

        material.CreateOutput(surface, SdfValueTypeNames->Token).ConnectToSource(shader_surface);
    }
    bind_meshes(stage, bindings);
    stage->GetRootLayer()->Save();
}

// One parameter the writer reads: the plug of `attribute`, exported as the input `name`, and
// read through a primvar reader (the reader's identifier, result and fallback types) when it is
// connected.
struct Parameter {
    const MObject* attribute;
    TfToken name;
    SdfValueTypeName type;
    TfToken reader;
    SdfValueTypeName result;
    SdfValueTypeName fallback;
};

// The main shader's parameters in the writer's order (its texture's file and the enablePref flag
// are read on their own).
const std::vector<Parameter>& main_parameters() {
    const TfToken float_reader("UsdPrimvarReader_float");
    const TfToken float3_reader("UsdPrimvarReader_float3");
    const SdfValueTypeName f = SdfValueTypeNames->Float;
    static const std::vector<Parameter> parameters{
        {&EyeShaderNode::m_gaze_locator_attr, TfToken("GazeLocator"), SdfValueTypeNames->Matrix4d,
         TfToken("UsdPrimvarReader_matrix"), SdfValueTypeNames->Matrix4d,
         SdfValueTypeNames->Matrix4d},
        {&EyeShaderNode::m_eye_pivot_attr, TfToken("EyePivot"), SdfValueTypeNames->Vector3f,
         float3_reader, SdfValueTypeNames->Point3f, SdfValueTypeNames->Float3},
        {&EyeShaderNode::m_iris_scale_x_attr, TfToken("IrisScaleX"), f, float_reader, f, f},
        {&EyeShaderNode::m_iris_scale_y_attr, TfToken("IrisScaleY"), f, float_reader, f, f},
        {&EyeShaderNode::m_pupil_scale_x_attr, TfToken("PupilScaleX"), f, float_reader, f, f},
        {&EyeShaderNode::m_pupil_scale_y_attr, TfToken("PupilScaleY"), f, float_reader, f, f},
        {&EyeShaderNode::m_cat_eye_attr, TfToken("CatEye"), f, float_reader, f, f},
        {&EyeShaderNode::m_pupil_color_attr, TfToken("PupilColor"), SdfValueTypeNames->Color3f,
         float3_reader, SdfValueTypeNames->Float3, SdfValueTypeNames->Float3},
        {&EyeShaderNode::m_ior_attr, TfToken("ior"), f, float_reader, f, f},
        {&EyeShaderNode::m_specular_roughness, TfToken("SpecularRoughness"), f, float_reader, f, f},
        {&EyeShaderNode::m_iris_depth, TfToken("IrisDepth"), f, float_reader, f, f},
    };
    return parameters;
}

// Reads one plug as the writer does and authors its value on `shader` when the plug is authored;
// a connected plug of a parameter with a reader gets its reader beside `shader`, holding the
// plug's value as its fallback.
void read_and_author(const MFnDependencyNode& node, const MObject& attribute,
                     UsdShadeShader& shader, const TfToken& name, const SdfValueTypeName& type,
                     const Parameter* reader = nullptr) {
    static const TfToken varname("varname"), result("result"), fallback("fallback");
    const bool bool_as_int = type == SdfValueTypeNames->Int;
    MStatus status;
    const MPlug plug = node.findPlug(attribute, true, &status);
    if (status != MStatus::kSuccess) {
        return;
    }
    if (plug.isConnected() && reader) {
        UsdShadeShader primvar = UsdShadeShader::Define(
            shader.GetPrim().GetStage(), shader.GetPath().GetParentPath().AppendChild(name));
        primvar.CreateIdAttr(VtValue(reader->reader));
        UsdShadeOutput output = primvar.CreateOutput(result, reader->result);
        primvar.CreateInput(varname, SdfValueTypeNames->Token).Set(name);
        shader.CreateInput(name, type).ConnectToSource(output);
        const VtValue value = UsdMayaWriteUtil::GetVtValue(plug, type, false);
        if (!value.IsEmpty()) {
            primvar.CreateInput(fallback, reader->fallback).Set(value);
        }
        return;
    }
    if (plug.isConnected() || !UsdMayaUtil::IsAuthored(plug)) {
        return;
    }
    VtValue value =
        UsdMayaWriteUtil::GetVtValue(plug, bool_as_int ? SdfValueTypeNames->Bool : type, false);
    if (value.IsEmpty()) {
        return;
    }
    if (bool_as_int) {
        value = VtValue(value.Get<bool>() ? 1 : 0);
    }
    shader.CreateInput(name, type).Set(value);
}

// Reads the texture's file as the writer does: the plug, its colour space by Maya's file rules,
// then the file Maya finds for that name (in the project), written as mayaUsd writes texture
// paths.
void read_and_author_file(const MFnDependencyNode& node, UsdShadeShader& texture) {
    MStatus status;
    const MPlug plug = node.findPlug(EyeShaderNode::m_texture_file_attr, true, &status);
    if (status != MStatus::kSuccess || !UsdMayaUtil::IsAuthored(plug)) {
        return;
    }
    const VtValue value = UsdMayaWriteUtil::GetVtValue(plug, SdfValueTypeNames->Asset, false);
    if (!value.IsHolding<SdfAssetPath>()) {
        return;
    }
    std::string name = value.UncheckedGet<SdfAssetPath>().GetAssetPath();
    // The colour space Maya's file rules give the file (the bench's names need no quoting).
    const MString space = MGlobal::executeCommandStringResult(
        MString(("colorManagementFileRules -evaluate \"" + name + "\";").c_str()), false, false,
        &status);
    const TfToken color_space = status != MStatus::kSuccess                  ? TfToken()
                                : space == "Raw" || space == "Utility - Raw" ? TfToken("raw")
                                : space == "sRGB"                            ? TfToken("sRGB")
                                                                             : TfToken();
    MString exact;
    const bool found = MRenderUtil::exactFileTextureName(MString(name.c_str()), false, MString(),
                                                         node.absoluteName(), exact, &status);
    if (status != MStatus::kSuccess) {
        return;
    }
    if (found && exact.length() != 0) {
        name = exact.asChar();
        UsdMayaShadingUtil::ResolveUsdTextureFileName(
            name, kOutput, UsdMayaJobExportArgs().exportRelativeTextures, false);
    }
    texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset).Set(SdfAssetPath(name));
    if (!color_space.IsEmpty()) {
        texture.CreateInput(TfToken("sourceColorSpace"), SdfValueTypeNames->Token).Set(color_space);
    }
}

// The DAG of the bench's scene as the export writes it, from the Maya reads that it needs:
// transforms that only translate as Xform prims with a translate op, a transform's only mesh
// merged into its prim. Gives the root meshes wholly in one shading group with their materials.
std::vector<std::pair<SdfPath, SdfPath>> author_dag(const UsdStageRefPtr& stage) {
    std::vector<std::pair<SdfPath, SdfPath>> bindings;
    for (MItDag it(MItDag::kDepthFirst); !it.isDone(); it.next()) {
        MDagPath path;
        if (!it.getPath(path) || path.length() == 0) {
            continue;
        }
        if (MFnDagNode(path).isIntermediateObject()) {
            it.prune();
            continue;
        }
        const SdfPath prim =
            UsdMayaUtil::MayaNodeNameToSdfPath(path.fullPathName().asChar(), false);
        if (path.hasFn(MFn::kTransform)) {
            if (path.childCount() == 1 && path.child(0).hasFn(MFn::kMesh)) {
                continue;  // written with its mesh
            }
            const UsdGeomXform xform = UsdGeomXform::Define(stage, prim);
            const MVector t = MFnTransform(path).translation(MSpace::kTransform);
            if (t != MVector::zero) {
                xform.AddTranslateOp().Set(GfVec3d(t.x, t.y, t.z));
            }
            continue;
        }
        if (!path.hasFn(MFn::kMesh)) {
            continue;
        }
        const MFnMesh fn(path);
        MFloatPointArray maya_points;
        MIntArray maya_counts, maya_vertices;
        MStringArray uv_sets;
        MObjectArray groups;
        MIntArray faces;
        if (!fn.getPoints(maya_points) || !fn.getVertices(maya_counts, maya_vertices) ||
            !fn.getUVSetNames(uv_sets) || !fn.getConnectedShaders(0, groups, faces)) {
            continue;
        }
        VtVec3fArray points(maya_points.length());
        for (unsigned int i = 0; i < maya_points.length(); ++i) {
            points[i] = GfVec3f(maya_points[i].x, maya_points[i].y, maya_points[i].z);
        }
        VtIntArray counts(maya_counts.length()), vertices(maya_vertices.length());
        for (unsigned int i = 0; i < maya_counts.length(); ++i) {
            counts[i] = maya_counts[i];
        }
        for (unsigned int i = 0; i < maya_vertices.length(); ++i) {
            vertices[i] = maya_vertices[i];
        }
        const MPlug double_sided = MFnDependencyNode(path.node()).findPlug("doubleSided", true);
        const SdfPath mesh = prim.GetParentPath();
        author_mesh(stage, mesh, points, counts, vertices, double_sided.asBool());
        bool whole = groups.length() == 1;
        for (unsigned int i = 0; i < faces.length(); ++i) {
            whole = whole && faces[i] == 0;
        }
        if (whole) {
            bindings.emplace_back(
                mesh, material_path(mesh, MFnDependencyNode(groups[0]).name().asChar()));
        }
    }
    return bindings;
}

// The floor: the scene's DAG, then the writer's Maya reads of every eye shader and the export's
// USD authoring of what they give.
void author_floor() {
    const UsdStageRefPtr stage = UsdStage::CreateNew(kFloorOutput);
    const std::vector<std::pair<SdfPath, SdfPath>> bindings = author_dag(stage);
    std::map<TfToken, SdfPath> materials;  // by name
    for (const auto& binding : bindings) {
        materials.emplace(binding.second.GetNameToken(), binding.second);
    }
    const TfToken rgb("rgb"), result("result"), surface("surface");
    for (const MObject& eye : standin::maya::nodes_of_type("dolvexEyeShader")) {
        MStatus status;
        const MFnDependencyNode node(eye, &status);
        const std::string name = node.name().asChar();
        const auto found = materials.find(TfToken(UsdMayaUtil::SanitizeName(name + "SG")));
        if (found == materials.end()) {
            continue;
        }
        const SdfPath& mat = found->second;
        stage->DefinePrim(mat.GetParentPath(), TfToken("Scope"));
        UsdShadeMaterial material = UsdShadeMaterial::Define(stage, mat);

        UsdShadeShader texture =
            UsdShadeShader::Define(stage, mat.AppendChild(TfToken("eye_texture")));
        texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
        UsdShadeOutput texture_rgb = texture.CreateOutput(rgb, SdfValueTypeNames->Float3);
        read_and_author_file(node, texture);

        UsdShadeShader shader =
            UsdShadeShader::Define(stage, mat.AppendChild(TfToken(TfMakeValidIdentifier(name))));
        shader.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
        UsdShadeOutput shader_surface = shader.CreateOutput(surface, SdfValueTypeNames->Token);
        shader.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f)
            .ConnectToSource(texture_rgb);
        for (const Parameter& p : main_parameters()) {
            read_and_author(node, *p.attribute, shader, p.name, p.type, &p);
        }
        read_and_author(node, EyeShaderNode::m_enable_pref, shader, TfToken("EnablePref"),
                        SdfValueTypeNames->Int);

        const MPlug pref_plug = node.findPlug(EyeShaderNode::m_enable_pref, true, &status);
        const VtValue enabled =
            UsdMayaWriteUtil::GetVtValue(pref_plug, SdfValueTypeNames->Bool, false);
        if (!enabled.IsEmpty() && enabled.Get<bool>()) {
            UsdShadeShader pref = UsdShadeShader::Define(stage, mat.AppendChild(TfToken("Pref")));
            pref.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float4")));
            UsdShadeOutput pref_result = pref.CreateOutput(result, SdfValueTypeNames->Float4);
            pref.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("Pref"));
            shader.CreateInput(TfToken("Pref"), SdfValueTypeNames->Float4)
                .ConnectToSource(pref_result);
        }

        material.CreateOutput(surface, SdfValueTypeNames->Token).ConnectToSource(shader_surface);
    }
    bind_meshes(stage, bindings);
    stage->GetRootLayer()->Save();
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("scene set-up failed");
        return;
    }
    for (auto _ : state) {
        author_floor();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One export and one run of each floor per iteration; the counters hold the median time of each.
void BM_Paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("scene set-up failed");
        return;
    }
    const UsdMayaJobExportArgs args;
    std::vector<double> exports, floors, usd_floors;
    for (auto _ : state) {
        const double start = cpu_seconds();
        UsdMaya_WriteJob job(args);
        if (!job.Write(kOutput, false)) {
            state.SkipWithError("export failed");
            return;
        }
        const double exported = cpu_seconds();
        author_floor();
        const double floored = cpu_seconds();
        author_usd(n);
        exports.push_back(exported - start);
        floors.push_back(floored - exported);
        usd_floors.push_back(cpu_seconds() - floored);
    }
    state.counters["export_ms"] = median(exports) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.counters["usd_ms"] = median(usd_floors) * 1e3;
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_Export)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Arg(10)->Arg(100)->Arg(1000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Keeps the console output and, per benchmark, the least CPU time per iteration over its
// repetitions (the least disturbed by other load on the machine), and the paired medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const double time = run.GetAdjustedCPUTime();
            const auto it = times.find(name);
            if (it == times.end() || time < it->second) {
                times[name] = time;
            }
            const auto exported = run.counters.find("export_ms");
            const auto floor = run.counters.find("floor_ms");
            const auto usd = run.counters.find("usd_ms");
            if (exported != run.counters.end() && floor != run.counters.end() &&
                usd != run.counters.end()) {
                paired[run.run_name.args] = {exported->second.value, floor->second.value,
                                             usd->second.value};
            }
        }
    }
    struct Paired {
        double export_ms, floor_ms, usd_ms;
    };
    std::map<std::string, double> times;
    std::map<std::string, Paired> paired;  // by N
};

}  // namespace

int main(int argc, char** argv) {
    // --profile N: no timing; N exports of 100 eyes, each followed by the floor, for a profiler
    // (valgrind --tool=callgrind, perf) to tell the two apart.
    int profile_rounds = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--profile") {
            profile_rounds = std::atoi(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j) {
                argv[j] = argv[j + 2];
            }
            argc -= 2;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!load_export_plugins()) {
        return 1;
    }
    if (profile_rounds > 0) {
        const UsdMayaJobExportArgs args;
        if (!make_scene(100)) {
            return 1;
        }
        // Under callgrind --collect-atstart=no, OCELON_PROFILE_SIDE=export or floor counts that
        // side only, from the third round on: what happens once (plug-ins binding their symbols,
        // tables made on first use) is out of the counts.
        const char* side = std::getenv("OCELON_PROFILE_SIDE");
        const std::string counted = side ? side : "";
        for (int round = 0; round < profile_rounds + 2; ++round) {
            const bool count = round >= 2;
            if (count && counted == "export") {
                OCELON_PROFILER_TOGGLE();
            }
            {
                UsdMaya_WriteJob job(args);
                job.Write(kOutput, false);
            }
            if (count && counted == "export") {
                OCELON_PROFILER_TOGGLE();
            }
            if (count && counted == "floor") {
                OCELON_PROFILER_TOGGLE();
            }
            author_floor();
            if (count && counted == "floor") {
                OCELON_PROFILER_TOGGLE();
            }
        }
        return 0;
    }
    // The floor stands for the export only if it writes the same layer.
    {
        const UsdMayaJobExportArgs args;
        UsdMaya_WriteJob job(args);
        if (!make_scene(10) || !job.Write(kOutput, false)) {
            std::cerr << "could not export the scene\n";
            return 1;
        }
        const std::string exported = read_text(kOutput);
        for (const auto& [name, author] : {std::make_pair(
                                               "floor", +[] { author_floor(); }),
                                           std::make_pair(
                                               "USD authoring alone", +[] { author_usd(10); })}) {
            author();
            if (exported.empty() || exported != read_text(kFloorOutput)) {
                std::cerr << "the " << name << " does not author what the export does: compare "
                          << kOutput << " with " << kFloorOutput << "\n";
                return 1;
            }
        }
        std::printf("both floors author the same layer as the export (%zu bytes for 10 eyes)\n",
                    exported.size());
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"10", "100", "1000"}) {
        const auto pair = reporter.paired.find(n);
        if (pair == reporter.paired.end()) {
            continue;
        }
        const double nodes = std::atof(n);
        const auto [exported, floor, usd] = pair->second;
        std::printf(
            "N=%-5s export/floor = %.3f (goal <= 1.05; against the USD authoring alone: "
            "%.3f); per node: export %.4f ms, floor %.4f ms, USD alone %.4f ms\n",
            n, exported / floor, exported / usd, exported / nodes, floor / nodes, usd / nodes);
        const auto alone = reporter.times.find(std::string("BM_Export/") + n);
        const auto floorAlone = reporter.times.find(std::string("BM_Floor/") + n);
        if (alone != reporter.times.end() && floorAlone != reporter.times.end()) {
            std::printf("        timed apart: export/floor = %.3f\n",
                        alone->second / floorAlone->second);
        }
    }
    std::remove(kOutput.c_str());
    std::remove(kFloorOutput.c_str());
    benchmark::Shutdown();
    return 0;
}
