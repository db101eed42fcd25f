/*
 * Runs an export from stage creation to saving the layer. The DAG is written at the default time
 * first, because materials are then bound to the mesh prims it produced. Each shading group used
 * by an exported mesh becomes a material, and its network is walked upstream from the surface,
 * volume and displacement plugs, with a registered writer for each node that has one. The writers
 * of all materials collect in one list that outlives the single networks, so that their PostExport
 * can run after the last frame and before the save.
 */
#include <mayaUsd/fileio/jobs/writeJob.h>

#include "dagExport.h"

#include <mayaUsd/fileio/shaderWriter.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>
#include <mayaUsd/fileio/writeJobContext.h>
#include <mayaUsd/utils/util.h>

#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MString.h>
#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/token.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/sdf/valueTypeName.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usd/timeCode.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>
#include <standin/maya/session.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The USD type a plug exports as, for choosing the attributes of a connection.
SdfValueTypeName usd_type_of(const MPlug& plug) {
    const MObject attr = plug.attribute();
    if (attr.hasFn(MFn::kMatrixAttribute)) {
        return SdfValueTypeNames->Matrix4d;
    }
    if (attr.hasFn(MFn::kEnumAttribute)) {
        return SdfValueTypeNames->Int;
    }
    if (attr.hasFn(MFn::kTypedAttribute)) {
        const MFnTypedAttribute fn(attr);
        switch (fn.attrType()) {
            case MFnData::kString:
                // The filename flag is what separates an asset path from a plain string; both are
                // string data in Maya.
                return fn.isUsedAsFilename() ? SdfValueTypeNames->Asset : SdfValueTypeNames->String;
            case MFnData::kMatrix:
                return SdfValueTypeNames->Matrix4d;
            default:
                return SdfValueTypeName();
        }
    }
    if (attr.hasFn(MFn::kNumericAttribute)) {
        const MFnNumericAttribute fn(attr);
        // Only three-component float and double attributes have a color variant, so the flag
        // matters in just those two cases.
        const bool color = fn.isUsedAsColor();
        switch (fn.unitType()) {
            case MFnNumericData::kBoolean:
                return SdfValueTypeNames->Bool;
            case MFnNumericData::kByte:
            case MFnNumericData::kChar:
            case MFnNumericData::kShort:
            case MFnNumericData::kInt:
                return SdfValueTypeNames->Int;
            case MFnNumericData::kFloat:
                return SdfValueTypeNames->Float;
            case MFnNumericData::kDouble:
                return SdfValueTypeNames->Double;
            case MFnNumericData::k2Float:
                return SdfValueTypeNames->Float2;
            case MFnNumericData::k3Float:
                return color ? SdfValueTypeNames->Color3f : SdfValueTypeNames->Float3;
            case MFnNumericData::k2Double:
                return SdfValueTypeNames->Double2;
            case MFnNumericData::k3Double:
                return color ? SdfValueTypeNames->Color3d : SdfValueTypeNames->Double3;
            case MFnNumericData::k4Double:
                return SdfValueTypeNames->Double4;
            case MFnNumericData::k2Int:
            case MFnNumericData::k2Short:
                return SdfValueTypeNames->Int2;
            case MFnNumericData::k3Int:
            case MFnNumericData::k3Short:
                return SdfValueTypeNames->Int3;
            default:
                return SdfValueTypeName();
        }
    }
    if (attr.hasFn(MFn::kUnitAttribute)) {
        return SdfValueTypeNames->Double;
    }
    return SdfValueTypeName();
}

// The leaf attribute's long name, as the shading export asks writers about it.
std::string leaf_attr_name(const MPlug& plug) {
    // With only the last argument (long names) true, the node name and the parent attributes are
    // left out: file1.outColor gives "outColor".
    return plug.partialName(false, false, false, false, false, true).asChar();
}

// Maya names a shading group it made itself "shadingEngine<N>".
bool has_template_name(const std::string& name) {
    static const std::string base = "shadingEngine";
    // Compares only the leading characters, so a name shorter than the base fails here too. The
    // bare base name passes, since the digit loop then has nothing to check.
    if (name.compare(0, base.size(), base) != 0) {
        return false;
    }
    for (std::size_t i = base.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The source has to be an output; the destination may be an input or an output. Any other pairing
// authors nothing.
void connect(const UsdAttribute& dst, const UsdAttribute& src) {
    if (UsdShadeInput::IsInput(dst) && UsdShadeOutput::IsOutput(src)) {
        UsdShadeInput(dst).ConnectToSource(UsdShadeOutput(src));
    } else if (UsdShadeOutput::IsOutput(dst) && UsdShadeOutput::IsOutput(src)) {
        UsdShadeOutput(dst).ConnectToSource(UsdShadeOutput(src));
    }
}

struct ExportedNode {
    MObject node;
    UsdMayaShaderWriterSharedPtr writer;  // null when the node has no writer
};

// Exports the shading network of one material: every node upstream of a terminal plug, depth
// first, each written once at the default time.
class MaterialExport {
public:
    MaterialExport(UsdMayaWriteJobContext& ctx, const SdfPath& exportPath,
                   std::vector<UsdMayaShaderWriterSharedPtr>& allWriters)
        : m_ctx(ctx), m_exportPath(exportPath), m_allWriters(allWriters) {}

    // Exports the node feeding `terminal` and everything upstream of it; returns the writer of
    // that node (the top shader), or null.
    UsdMayaShaderWriterSharedPtr export_from(const MPlug& terminal) {
        // An unconnected terminal exports nothing.
        const MPlug source = terminal.source();
        if (source.isNull()) {
            return nullptr;
        }
        // The whole upstream graph is visited before connecting, because a connection needs the
        // writers of both its ends.
        const std::size_t top = visit(source.node());
        make_connections();
        return m_nodes[top].writer;
    }

private:
    // Returns the size of the list when the node is not known, which visit takes as the sign to
    // add it. The search is linear and relies on MObject equality.
    std::size_t find(const MObject& node) const {
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i].node == node) {
                return i;
            }
        }
        return m_nodes.size();
    }

    // Returns the index of the node in m_nodes, exporting it on the first visit. An index is used
    // and not a reference because the recursion appends to m_nodes and may move its elements.
    std::size_t visit(const MObject& node) {
        const std::size_t known = find(node);
        if (known != m_nodes.size()) {
            return known;
        }
        const std::size_t index = m_nodes.size();
        // Recorded before going upstream, so a cycle in the graph finds the node already known and
        // the recursion ends.
        m_nodes.push_back(ExportedNode{node, nullptr});

        MStatus status;
        const MFnDependencyNode fn(node, &status);
        if (!status) {
            return index;
        }
        // Shading engines, default nodes and nodes that cannot be written get no writer, yet the
        // walk continues through their inputs below.
        if (!node.hasFn(MFn::kShadingEngine) && !fn.isDefaultNode() && fn.canBeWritten()) {
            const auto factory =
                UsdMayaShaderWriterRegistry::Find(TfToken(fn.typeName().asChar()), m_ctx.GetArgs());
            if (factory) {
                const SdfPath usdPath = m_exportPath.AppendChild(
                    TfToken(UsdMayaUtil::SanitizeName(fn.name().asChar())));
                if (!usdPath.IsEmpty()) {
                    UsdMayaShaderWriterSharedPtr writer = factory(fn, usdPath, m_ctx);
                    if (writer) {
                        writer->Write(UsdTimeCode::Default());
                        // The shared pointer is kept in the caller's list as well, since this
                        // object is gone before PostExport is called.
                        m_allWriters.push_back(writer);
                        m_nodes[index].writer = writer;
                    }
                }
            }
        }

        // Upstream, in the order of the node's connections.
        MPlugArray plugs;
        fn.getConnections(plugs);
        for (unsigned int i = 0; i < plugs.length(); ++i) {
            const MPlug& dst = plugs[i];
            // The connection list holds plugs of both directions; only those fed by another plug
            // lead upstream.
            if (!dst.isDestination()) {
                continue;
            }
            const MPlug src = dst.source();
            if (src.isNull()) {
                continue;
            }
            const std::size_t upstream = visit(src.node());
            // Stored even when one end has no writer; make_connections sorts those out.
            m_links.push_back(Link{index, dst, upstream, src});
        }
        return index;
    }

    void make_connections() {
        for (const Link& link : m_links) {
            const auto& dstWriter = m_nodes[link.dst_node].writer;
            const auto& srcWriter = m_nodes[link.src_node].writer;
            // Nodes without a writer are not bridged: in a chain A to B to C where B has none, A
            // and C stay unconnected.
            if (!dstWriter || !srcWriter) {
                continue;
            }
            // The destination is asked first, with the type of the source plug as a hint. The type
            // of the attribute it returns is then passed to the source, so the source can answer
            // with an output that fits.
            const UsdAttribute dstAttr = dstWriter->GetShadingAttributeForMayaAttrName(
                TfToken(leaf_attr_name(link.dst_plug)), usd_type_of(link.src_plug));
            if (!dstAttr) {
                continue;
            }
            const UsdAttribute srcAttr = srcWriter->GetShadingAttributeForMayaAttrName(
                TfToken(leaf_attr_name(link.src_plug)), dstAttr.GetTypeName());
            if (!srcAttr) {
                continue;
            }
            connect(dstAttr, srcAttr);
        }
        // The nodes stay and only the links go. A later terminal that reaches the same nodes
        // reuses their writers and connects just the links it adds.
        m_links.clear();
    }

    // A connection between two plugs, with the nodes given as indices into m_nodes.
    struct Link {
        std::size_t dst_node;
        MPlug dst_plug;
        std::size_t src_node;
        MPlug src_plug;
    };

    UsdMayaWriteJobContext& m_ctx;
    SdfPath m_exportPath;
    std::vector<UsdMayaShaderWriterSharedPtr>& m_allWriters;
    // Shared by all terminals of the material, so a node feeding both surface and displacement is
    // written once.
    std::vector<ExportedNode> m_nodes;
    std::vector<Link> m_links;
};

// The terminals of a shading group, with the material output each one feeds.
const std::pair<const char*, const char*> kTerminals[] = {
    {"surfaceShader", "surface"},
    {"volumeShader", "volume"},
    {"displacementShader", "displacement"},
};

// The shading groups of an exported mesh's first instance, and whether all its faces are in one.
struct MeshGroups {
    SdfPath prim;
    MObjectArray groups;
    bool whole = false;
};

// Read once per export: each shading group looks its meshes up here.
std::vector<MeshGroups> groups_of(const std::vector<UsdMaya_DagExport::Mesh>& meshes) {
    std::vector<MeshGroups> out;
    for (const auto& mesh : meshes) {
        MStatus status;
        const MFnMesh fn(mesh.shape, &status);
        MeshGroups groups{mesh.prim, MObjectArray(), false};
        MIntArray faces;
        // A mesh that cannot be read, or whose shaders cannot be fetched, is left out and so gets
        // no material.
        if (!status || !fn.getConnectedShaders(0, groups.groups, faces)) {
            continue;
        }
        // Each entry of faces is an index into groups, or -1 for a face without a shader. A mesh
        // is whole when there is one group and all entries are 0: 0 0 0 is whole, 0 0 -1 is not.
        groups.whole = groups.groups.length() == 1;
        for (unsigned int i = 0; groups.whole && i < faces.length(); ++i) {
            groups.whole = faces[i] == 0;
        }
        out.push_back(std::move(groups));
    }
    return out;
}

// The prims of the exported meshes assigned to the shading group, and those of them assigned
// whole.
struct Assignments {
    SdfPathVector assigned;
    SdfPathVector whole;
};

Assignments assignments_of(const MObject& sg, const std::vector<MeshGroups>& meshes) {
    Assignments out;
    for (const MeshGroups& mesh : meshes) {
        for (unsigned int i = 0; i < mesh.groups.length(); ++i) {
            if (mesh.groups[i] == sg) {
                out.assigned.push_back(mesh.prim);
                if (mesh.whole) {
                    out.whole.push_back(mesh.prim);
                }
                // Stops at the first match, so a prim is listed once even if the group occurs
                // again for the same mesh.
                break;
            }
        }
    }
    return out;
}

// Where the material of a shading group assigned to the prims `assigned` goes. With
// `scopeParent` (the default prim) set, into its materials scope. Else into the materials scope
// under the root prim of their common ancestor, or onto the root when they lie under different
// root prims.
SdfPath material_parent(const UsdStageRefPtr& stage, const TfToken& scopeName,
                        const SdfPath& scopeParent, const SdfPathVector& assigned) {
    SdfPath location = scopeParent;
    // The absolute root means that no default prim was given. The assigned list must then not be
    // empty, since its first element is read; export_shading_engine returns early in that case.
    if (location == SdfPath::AbsoluteRootPath()) {
        SdfPath common = assigned.front();
        for (const SdfPath& prim : assigned) {
            common = common.GetCommonPrefix(prim);
        }
        if (common == SdfPath::AbsoluteRootPath()) {
            return common;
        }
        // Climbs to the top-level prim. Meshes /A/x/m and /A/y/n share /A and give /A/Looks with
        // the default scope name; /A/m and /B/n share only the root and have returned above
        // without a scope.
        while (!common.IsRootPrimPath()) {
            common = common.GetParentPath();
        }
        location = common;
    }
    const SdfPath scope = location.AppendChild(scopeName);
    if (!scope.IsEmpty()) {
        // Several shading groups can end up in one scope; defining it again returns the prim
        // already there.
        stage->DefinePrim(scope, TfToken("Scope"));
    }
    return scope;
}

void export_shading_engine(UsdMayaWriteJobContext& ctx, const SdfPath& scopeParent,
                           const MObject& sg, const std::vector<MeshGroups>& meshes,
                           std::vector<UsdMayaShaderWriterSharedPtr>& allWriters) {
    MStatus status;
    const MFnDependencyNode sgFn(sg, &status);
    // Skips the groups that Maya creates in each scene, such as initialShadingGroup.
    if (!status || sgFn.isDefaultNode()) {
        return;
    }
    std::string name = sgFn.name().asChar();
    // A generated name says little, so the surface shader names the material: shadingEngine1 fed
    // by lambert2 becomes lambert2SG. Without a connected surface shader the generated name stays.
    if (has_template_name(name)) {
        const MPlug surface = sgFn.findPlug("surfaceShader", true, &status);
        const MPlug source = status ? surface.source() : MPlug();
        if (!source.isNull()) {
            name = std::string(MFnDependencyNode(source.node()).name().asChar()) + "SG";
        }
    }
    // A shading group assigned to no exported mesh has no material.
    const Assignments assignments = assignments_of(sg, meshes);
    // Besides skipping unused groups, this upholds the non-empty list that material_parent needs.
    if (assignments.assigned.empty()) {
        return;
    }
    const SdfPath parent = material_parent(ctx.GetUsdStage(), ctx.GetArgs().materialsScopeName,
                                           scopeParent, assignments.assigned);
    const SdfPath materialPath =
        parent.IsEmpty() ? parent : parent.AppendChild(TfToken(UsdMayaUtil::SanitizeName(name)));
    if (materialPath.IsEmpty()) {
        return;
    }
    UsdShadeMaterial material = UsdShadeMaterial::Define(ctx.GetUsdStage(), materialPath);
    if (!material) {
        return;
    }
    // Meshes assigned in some faces only would be bound through face subsets, which are not
    // exported.
    for (const SdfPath& prim : assignments.whole) {
        // The binding API schema is applied to the mesh prim before the relationship is authored.
        // This looks the prim up by path, so the mesh must already be on the stage.
        const UsdShadeMaterialBindingAPI binding =
            UsdShadeMaterialBindingAPI::Apply(ctx.GetUsdStage()->GetPrimAtPath(prim));
        if (binding) {
            binding.Bind(material);
        }
    }
    // One conversion: the material itself receives the shaders.
    MaterialExport network(ctx, materialPath, allWriters);
    for (const auto& terminal : kTerminals) {
        const MPlug plug = sgFn.findPlug(terminal.first, true, &status);
        if (!status) {
            continue;  // the shading group has no such terminal
        }
        const UsdMayaShaderWriterSharedPtr top = network.export_from(plug);
        // Either nothing is connected or the top node has no writer. No material output is created
        // then, though nodes further upstream may have been written.
        if (!top) {
            continue;
        }
        const UsdPrim& topPrim = top->GetUsdPrim();
        if (!topPrim) {
            continue;
        }
        // Wraps the prim made by the writer, so that the output below is added to the existing
        // shader.
        UsdShadeShader shader(topPrim);
        const TfToken terminalName(terminal.second);
        // The terminal is a token output on both sides.
        UsdShadeOutput materialOutput =
            material.CreateOutput(terminalName, SdfValueTypeNames->Token);
        UsdShadeOutput shaderOutput = shader.CreateOutput(terminalName, SdfValueTypeNames->Token);
        materialOutput.ConnectToSource(shaderOutput);
    }
}

}  // namespace

UsdMaya_WriteJob::UsdMaya_WriteJob(const UsdMayaJobExportArgs& iArgs) : mArgs(iArgs) {}

UsdMaya_WriteJob::~UsdMaya_WriteJob() = default;

bool UsdMaya_WriteJob::Write(const std::string& fileName, bool append) {
    // CreateNew starts an empty layer at the path, while append keeps what the file already holds.
    // Either may yield a null stage.
    const UsdStageRefPtr stage = append ? UsdStage::Open(fileName) : UsdStage::CreateNew(fileName);
    if (!stage) {
        return false;
    }
    UsdMayaWriteJobContext ctx(mArgs);
    // Has to be set before the DAG and shader export, which reach the stage through the context.
    ctx.mStage = stage;

    // The absolute root stands for no default prim, and material_parent tests for exactly this
    // value.
    SdfPath scopeParent = SdfPath::AbsoluteRootPath();
    if (!mArgs.defaultPrim.empty()) {
        const SdfPath rootPath = scopeParent.AppendChild(TfToken(mArgs.defaultPrim));
        if (rootPath.IsEmpty()) {
            return false;
        }
        const UsdPrim root = stage->DefinePrim(rootPath);
        stage->SetDefaultPrim(root);
        scopeParent = rootPath;
    }
    // The end code is the last sample and not the requested end: 1 to 10 with stride 4 gives a
    // start of 1 and an end of 9. The samples are expected in ascending order.
    if (!mArgs.timeSamples.empty()) {
        stage->SetStartTimeCode(mArgs.timeSamples.front());
        stage->SetEndTimeCode(mArgs.timeSamples.back());
    }

    UsdMaya_DagExport dag(ctx);
    // Comes before the shading export, which uses the list of exported meshes and binds materials
    // to their prims.
    dag.WriteDefault();

    std::vector<UsdMayaShaderWriterSharedPtr> writers;
    // With any other shading mode no materials are exported and the writers list stays empty.
    if (mArgs.shadingMode == TfToken("useRegistry")) {
        const std::vector<MObject> groups = standin::maya::nodes_of_type("shadingEngine");
        const std::vector<MeshGroups> meshGroups = groups_of(dag.GetMeshes());
        for (const MObject& sg : groups) {
            export_shading_engine(ctx, scopeParent, sg, meshGroups, writers);
        }
    }
    // Runs no iterations when no frame range was given, which leaves the default time values
    // alone.
    for (const double frame : mArgs.timeSamples) {
        dag.WriteFrame(frame);
    }
    // Called after the last frame and before the save, so whatever the writers still author ends
    // up in the file.
    for (const auto& writer : writers) {
        writer->PostExport();
    }
    // A failed save is reported to the caller as a failed export.
    return stage->GetRootLayer()->Save();
}

PXR_NAMESPACE_CLOSE_SCOPE
