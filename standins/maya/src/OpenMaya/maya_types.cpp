// The host's own node types that the stand-in does not model, held open: their nodes keep what
// scene files set and connect on them. And the default nodes that every new scene has.
#include "host.h"

#include <utility>

// Registers a set of node types whose attributes carry no meaning here, and fills a new scene with
// its default nodes. One table drives each job: registerHostTypes turns each held row into a
// NodeType that makes HostNode objects, and createDefaultNodes makes a node for each default row
// and then wires the shading defaults together. The types come first, because many default nodes
// are of types from the first table. Other defaults, such as lambert, shadingEngine, objectSet and
// partition, use types that are not in that table, so they have to be registered separately before
// the nodes are made.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

// One class stands behind each held type. What tells a camera from a ramp is the NodeType it was
// registered with, not the C++ class, so a new held type needs only a row in the table.
struct HostNode : MPxNode {
    // Static, so that its address can be stored as the type's creator; each call makes a separate
    // object.
    static void* creator() { return new HostNode; }
    // Nothing here knows what its attributes mean, so it computes nothing.
    MStatus compute(const MPlug&, MDataBlock&) override { return MStatus::kUnknownParameter; }
};

// One table row, copied field by field into a NodeType by registerHostTypes.
struct HeldType {
    const char* name;
    MFn::Type apiType;
    // A slash-separated class path such as "shader/surface", left empty on rows that give none.
    const char* classification;
};

// Types that scene files as the host saves them create or address: scene bookkeeping, render
// settings, cameras and locators, and common shading nodes. Their data is read by nothing here.
const HeldType kHeldTypes[] = {
    {"camera", MFn::kCamera, ""},
    {"locator", MFn::kLocator, ""},
    {"lightLinker", MFn::kDependencyNode, ""},
    {"displayLayerManager", MFn::kDependencyNode, ""},
    {"displayLayer", MFn::kDependencyNode, ""},
    {"renderLayerManager", MFn::kDependencyNode, ""},
    {"renderLayer", MFn::kDependencyNode, ""},
    {"materialInfo", MFn::kDependencyNode, ""},
    {"script", MFn::kDependencyNode, ""},
    {"nodeGraphEditorInfo", MFn::kDependencyNode, ""},
    {"groupId", MFn::kDependencyNode, ""},
    {"groupParts", MFn::kDependencyNode, ""},
    {"renderGlobalsList", MFn::kDependencyNode, ""},
    {"defaultShaderList", MFn::kDependencyNode, ""},
    {"defaultTextureList", MFn::kDependencyNode, ""},
    {"postProcessList", MFn::kDependencyNode, ""},
    {"defaultRenderingList", MFn::kDependencyNode, ""},
    {"defaultRenderUtilityList", MFn::kDependencyNode, ""},
    {"defaultLightList", MFn::kDependencyNode, ""},
    {"lightList", MFn::kDependencyNode, ""},
    {"renderGlobals", MFn::kDependencyNode, ""},
    {"resolution", MFn::kDependencyNode, ""},
    {"renderQuality", MFn::kDependencyNode, ""},
    {"hwRenderGlobals", MFn::kDependencyNode, ""},
    {"ikSystem", MFn::kDependencyNode, ""},
    {"sequenceManager", MFn::kDependencyNode, ""},
    {"sequencer", MFn::kDependencyNode, ""},
    {"strokeGlobals", MFn::kDependencyNode, ""},
    {"globalCacheControl", MFn::kDependencyNode, ""},
    {"hyperLayout", MFn::kDependencyNode, ""},
    {"hyperGraphInfo", MFn::kDependencyNode, ""},
    {"hyperView", MFn::kDependencyNode, ""},
    {"shapeEditorManager", MFn::kDependencyNode, ""},
    {"poseInterpolatorManager", MFn::kDependencyNode, ""},
    {"dof", MFn::kDependencyNode, ""},
    {"viewColorManager", MFn::kDependencyNode, ""},
    {"shaderGlow", MFn::kDependencyNode, ""},
    {"textureBakeSet", MFn::kDependencyNode, ""},
    {"vertexBakeSet", MFn::kDependencyNode, ""},
    {"dynController", MFn::kDependencyNode, ""},
    {"particleCloud", MFn::kDependencyNode, "shader/volume"},
    {"standardSurface", MFn::kDependencyNode, "shader/surface"},
    {"blinn", MFn::kDependencyNode, "shader/surface"},
    {"phong", MFn::kDependencyNode, "shader/surface"},
    {"surfaceShader", MFn::kDependencyNode, "shader/surface"},
    {"place2dTexture", MFn::kDependencyNode, "utility/general"},
    {"bump2d", MFn::kDependencyNode, "utility/general"},
    {"ramp", MFn::kDependencyNode, "texture/2d"},
    {"checker", MFn::kDependencyNode, "texture/2d"},
    {"noise", MFn::kDependencyNode, "texture/2d"},
    {"multiplyDivide", MFn::kDependencyNode, "utility/general"},
    {"plusMinusAverage", MFn::kDependencyNode, "utility/general"},
    {"reverse", MFn::kDependencyNode, "utility/general"},
    {"condition", MFn::kDependencyNode, "utility/general"},
    {"blendColors", MFn::kDependencyNode, "utility/color"},
};

// The default nodes of a new scene by name and type, in the order the host makes them.
const std::pair<const char*, const char*> kDefaultNodes[] = {
    {"hardwareRenderingGlobals", "hardwareRenderingGlobals"},
    {"renderPartition", "partition"},
    {"renderGlobalsList1", "renderGlobalsList"},
    {"defaultLightList1", "defaultLightList"},
    {"defaultShaderList1", "defaultShaderList"},
    {"postProcessList1", "postProcessList"},
    {"defaultRenderUtilityList1", "defaultRenderUtilityList"},
    {"defaultRenderingList1", "defaultRenderingList"},
    {"lightList1", "lightList"},
    {"defaultTextureList1", "defaultTextureList"},
    {"lambert1", "lambert"},
    {"standardSurface1", "standardSurface"},
    {"particleCloud1", "particleCloud"},
    {"shaderGlow1", "shaderGlow"},
    {"initialShadingGroup", "shadingEngine"},
    {"initialParticleSE", "shadingEngine"},
    {"initialMaterialInfo", "materialInfo"},
    {"defaultLightSet", "objectSet"},
    {"defaultObjectSet", "objectSet"},
    {"initialTextureBakeSet", "textureBakeSet"},
    {"initialVertexBakeSet", "vertexBakeSet"},
    {"defaultRenderGlobals", "renderGlobals"},
    {"defaultRenderQuality", "renderQuality"},
    {"defaultResolution", "resolution"},
    {"defaultHardwareRenderGlobals", "hwRenderGlobals"},
    {"hardwareRenderGlobals", "hwRenderGlobals"},
    {"defaultColorMgtGlobals", "colorManagementGlobals"},
    {"defaultViewColorManager", "viewColorManager"},
    {"characterPartition", "partition"},
    {"ikSystem", "ikSystem"},
    {"sequenceManager1", "sequenceManager"},
    {"strokeGlobals", "strokeGlobals"},
    {"globalCacheControl", "globalCacheControl"},
    {"hyperGraphLayout", "hyperLayout"},
    {"shapeEditorManager", "shapeEditorManager"},
    {"poseInterpolatorManager", "poseInterpolatorManager"},
    {"dynController1", "dynController"},
    {"dof1", "dof"},
};

// Connects two plugs of default nodes by their names.
void connectDefault(const char* from, const char* to) {
    // Both lookups and the connection write to the same string, and it is dropped on return, so a
    // failure here is not reported to the caller.
    std::string error;
    const MPlug src = resolvePlug(from, nullptr, &error);
    const MPlug dst = resolvePlug(to, nullptr, &error);
    // Both ends have to resolve before they are joined. If either node or attribute is absent,
    // that one connection is left out and the rest of the scene is still built.
    if (!src.isNull() && !dst.isNull()) {
        connect(src, dst, false, &error);
    }
}

}  // namespace

// Has to run before createDefaultNodes, which asks for many of these types by name.
void registerHostTypes() {
    // Ids are handed out in table order: camera gets 0x4d415900, locator 0x4d415901, and so on. A
    // row put in the middle shifts the id of each row after it, while a row added at the end
    // leaves the earlier ids as they were.
    unsigned int id = 0x4d415900;  // the stand-in's own ids for them
    for (const HeldType& t : kHeldTypes) {
        auto type = std::make_shared<NodeType>();
        type->name = t.name;
        type->id = id++;
        type->creator = HostNode::creator;
        type->apiType = t.apiType;
        type->classification = t.classification;
        // Lets nodes of the type hold attributes that no class declared, which matters because
        // HostNode declares none.
        type->openAttributes = true;
        std::string error;
        // The result is not looked at, so a row that cannot be registered does not keep the later
        // rows from their turn.
        registerType(type, &error);
    }
}

// Makes all the nodes before any connection, since connectDefault finds its plugs by node name and
// skips those it cannot find.
void createDefaultNodes() {
    // Lives until the function returns, so it spans both the node loop and the connections below.
    QuietFaults quiet;
    std::string error;
    // The table gives the node name first and the type second, while createNode takes the type
    // first. Swapping them would still compile, as both are plain strings.
    for (const auto& [name, type] : kDefaultNodes) {
        createNode(type, name, &error, true);
    }
    // One output may drive several inputs, so both shading engines take their surface from the
    // same lambert1.
    connectDefault("lambert1.outColor", "initialShadingGroup.surfaceShader");
    connectDefault("lambert1.outColor", "initialParticleSE.surfaceShader");
    // Each shading engine gets its own element of sets. An input takes one incoming connection, so
    // the two could not share an index.
    connectDefault("initialShadingGroup.partition", "renderPartition.sets[0]");
    connectDefault("initialParticleSE.partition", "renderPartition.sets[1]");
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
