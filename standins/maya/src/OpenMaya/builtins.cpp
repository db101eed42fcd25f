// Node types that every scene knows: the ones a scene file and the shading workflow need.
#include "host.h"
#include "time_state.h"

#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>

#include <utility>

// Defines the node types a scene starts with and registers them with the host. Each struct pairs a
// creator, which makes an instance, with an initialize that declares the attributes of the type;
// registerBuiltinTypes passes both to addBuiltinType, which packs them into a NodeType record for
// registerType. The two set types share addSetAttributes, so a shading group carries the same
// membership attributes as a plain set. Lambert alone computes a value here; the other structs
// only declare data that is found by attribute name or through connections.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

// Viewport 2.0 settings of the scene.
struct HardwareRenderingGlobals : MPxNode {
    static void* creator() { return new HardwareRenderingGlobals; }
    static MStatus initialize() {
        // One function set makes all three attributes: every create call starts a new attribute
        // and leaves n working on that one. The MObjects stay local because no compute refers to
        // them; readers find the attributes by name.
        MFnNumericAttribute n;
        MObject consolidate = n.create("consolidateWorld", "cw", MFnNumericData::kBoolean, 1);
        OCELON_CHECK(addAttribute(consolidate));
        MObject transparency = n.create("transparencyAlgorithm", "tal", MFnNumericData::kShort, 5);
        OCELON_CHECK(addAttribute(transparency));
        MObject maxRes = n.create("enableTextureMaxRes", "etmr", MFnNumericData::kBoolean, 0);
        OCELON_CHECK(addAttribute(maxRes));
        return MStatus::kSuccess;
    }
};

// Colour management settings of the scene, as Maya saves them (defaultColorMgtGlobals).
struct ColorManagementGlobals : MPxNode {
    static void* creator() { return new ColorManagementGlobals; }
    static MStatus initialize() {
        MFnNumericAttribute n;
        // globalsPlug in color_management.cpp looks this attribute up by its long name. Under
        // another name the lookup would give a null plug, and colorManagementEnabled would then
        // report true whatever the scene holds. The default of 1 agrees with that fallback.
        OCELON_CHECK(addAttribute(n.create("cmEnabled", "cme", MFnNumericData::kBoolean, 1)));
        OCELON_CHECK(
            addAttribute(n.create("configFileEnabled", "cfe", MFnNumericData::kBoolean, 0)));
        OCELON_CHECK(
            addAttribute(n.create("outputTransformEnabled", "ote", MFnNumericData::kBoolean, 0)));
        OCELON_CHECK(addAttribute(
            n.create("playblastOutputTransformEnabled", "povt", MFnNumericData::kBoolean, 0)));
        OCELON_CHECK(
            addAttribute(n.create("outputUseViewTransform", "ovt", MFnNumericData::kBoolean, 0)));
        MFnTypedAttribute t;
        MFnStringData empty;
        // The first pair spells out its type so that the element type of the braced list can be
        // deduced; the entries after it convert to that type. A new string attribute needs only
        // another long and short name here.
        for (const auto& [long_name, short_name] :
             {std::pair<const char*, const char*>{"configFilePath", "cfp"},
              {"viewTransformName", "vtn"},
              {"viewName", "vn"},
              {"displayName", "dn"},
              {"workingSpaceName", "wsn"},
              {"outputTransformName", "otn"},
              {"playblastOutputTransformName", "potn"}}) {
            // empty.create() makes a new string data object on each pass, so the attributes don't
            // share one default object.
            OCELON_CHECK(
                addAttribute(t.create(long_name, short_name, MFnData::kString, empty.create())));
        }
        return MStatus::kSuccess;
    }
};

// What every object set has: its members, how they are drawn and the partitions it is in.
MStatus addSetAttributes() {
    MFnMessageAttribute m;
    for (const auto& [name, shortName] :
         {std::pair<const char*, const char*>{"dagSetMembers", "dsm"},
          {"dnSetMembers", "dnsm"},
          {"groupNodes", "gn"},
          {"usedBy", "ub"}}) {
        MObject a = m.create(name, shortName);
        // Applies to the attribute that m created last, so it has to follow its create call
        // directly. The members arrive through connections, one array element for each.
        m.setArray(true);
        OCELON_CHECK(MPxNode::addAttribute(a));
    }
    // Stays a single plug: the setArray calls in the loop changed only the attributes made there.
    // The array is at the other end, in the sets attribute of Partition.
    OCELON_CHECK(MPxNode::addAttribute(m.create("partition", "pa")));
    MFnNumericAttribute n;
    OCELON_CHECK(MPxNode::addAttribute(
        n.create("memberWireframeColor", "mwc", MFnNumericData::kShort, -1.0)));
    for (const auto& [name, shortName] : {std::pair<const char*, const char*>{"isLayer", "il"},
                                          {"verticesOnlySet", "vo"},
                                          {"edgesOnlySet", "eo"},
                                          {"facetsOnlySet", "fo"},
                                          {"editPointsOnlySet", "epo"},
                                          {"renderableOnlySet", "ro"}}) {
        OCELON_CHECK(MPxNode::addAttribute(n.create(name, shortName, MFnNumericData::kBoolean, 0)));
    }
    MFnTypedAttribute t;
    MFnStringData empty;
    return MPxNode::addAttribute(t.create("annotation", "an", MFnData::kString, empty.create()));
}

// A set of objects (objectSet).
struct ObjectSet : MPxNode {
    static void* creator() { return new ObjectSet; }
    static MStatus initialize() { return addSetAttributes(); }
};

// A shading group: the shaders plugged into it and the geometry that is assigned to it.
struct ShadingEngine : MPxNode {
    static void* creator() { return new ShadingEngine; }
    static MStatus initialize() {
        // ShadingEngine derives from MPxNode and not from ObjectSet, so it gets the set attributes
        // by this call and not by inheritance.
        OCELON_CHECK(addSetAttributes());
        MFnNumericAttribute n;
        // The shader inputs are colors, that is three floats, so that the outColor of a shader
        // such as Lambert can be connected to them directly.
        OCELON_CHECK(addAttribute(n.createColor("surfaceShader", "ss")));
        OCELON_CHECK(addAttribute(n.createColor("volumeShader", "vs")));
        OCELON_CHECK(addAttribute(n.createColor("displacementShader", "ds")));
        return MStatus::kSuccess;
    }
};

// A partition: sets of which each object is in one at most (renderPartition).
struct Partition : MPxNode {
    static void* creator() { return new Partition; }
    static MStatus initialize() {
        MFnMessageAttribute m;
        MObject sets = m.create("sets", "st");
        m.setArray(true);
        OCELON_CHECK(addAttribute(sets));
        MFnTypedAttribute t;
        MFnStringData empty;
        OCELON_CHECK(addAttribute(t.create("annotation", "an", MFnData::kString, empty.create())));
        MFnNumericAttribute n;
        return addAttribute(n.create("partitionType", "pt", MFnNumericData::kInt, 0));
    }
};

// A plain surface shader: outColor is its color.
struct Lambert : MPxNode {
    // These handles are filled in by initialize and shared by all instances. compute needs them to
    // recognise the requested plug and to reach the values in the data block.
    static MObject color;
    static MObject outColor;
    static void* creator() { return new Lambert; }
    static MStatus initialize() {
        MFnNumericAttribute n;
        color = n.createColor("color", "c");
        // Sets the default of color, the attribute n made last. Moved below the next createColor
        // call, it would change outColor instead.
        n.setDefault(0.5f, 0.5f, 0.5f);
        n.setKeyable(true);
        OCELON_CHECK(addAttribute(color));
        outColor = n.createColor("outColor", "oc");
        // The output is derived from color, so it can't be set from outside and isn't saved with
        // the scene.
        n.setWritable(false);
        n.setStorable(false);
        OCELON_CHECK(addAttribute(outColor));
        // Both attributes must have been added before they can be related. Without this relation a
        // change of color would not mark outColor dirty, and readers would keep getting the old
        // result.
        OCELON_CHECK(attributeAffects(color, outColor));
        return MStatus::kSuccess;
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        // Returning kUnknownParameter tells the host that this node doesn't compute the plug,
        // which leaves it to the default handling.
        if (!(plug == outColor)) {
            return MStatus::kUnknownParameter;
        }
        // Asking the data block for the input also brings it up to date, so a color fed by a
        // connected texture is evaluated first.
        MFloatVector c = data.inputValue(color).asFloatVector();
        MDataHandle out = data.outputValue(outColor);
        // asFloatVector returns a reference into the output data, so the assignment writes the
        // result in place. With color at its default, outColor becomes (0.5, 0.5, 0.5).
        out.asFloatVector() = c;
        // Marks the value as current; otherwise outColor would stay dirty and be computed again on
        // each request.
        out.setClean();
        return MStatus::kSuccess;
    }
};
MObject Lambert::color;
MObject Lambert::outColor;

// An image file texture.
struct FileTexture : MPxNode {
    // Declares the path and the two outputs but no compute and no attributeAffects: nothing in
    // this type opens the image or derives the outputs from the path.
    static MObject fileTextureName;
    static MObject outColor;
    static MObject outAlpha;
    static void* creator() { return new FileTexture; }
    static MStatus initialize() {
        MFnTypedAttribute t;
        MFnStringData empty;
        fileTextureName = t.create("fileTextureName", "ftn", MFnData::kString, empty.create());
        // Marks the string as a file path, so that code which collects or remaps file references
        // can tell it from ordinary text.
        t.setUsedAsFilename(true);
        OCELON_CHECK(addAttribute(fileTextureName));
        MFnNumericAttribute n;
        outColor = n.createColor("outColor", "oc");
        n.setWritable(false);
        n.setStorable(false);
        OCELON_CHECK(addAttribute(outColor));
        // A separate float output, so that a single-channel input can be connected without taking
        // a component of outColor. Its default of 1 is fully opaque.
        outAlpha = n.create("outAlpha", "oa", MFnNumericData::kFloat, 1.0);
        n.setWritable(false);
        n.setStorable(false);
        OCELON_CHECK(addAttribute(outAlpha));
        return MStatus::kSuccess;
    }
};
MObject FileTexture::fileTextureName;
MObject FileTexture::outColor;
MObject FileTexture::outAlpha;

}  // namespace

// The record is held by shared_ptr, so the registry can keep it after this function returns.
// creator and init are plain function pointers, which is why the structs supply them as static
// members.
void addBuiltinType(const char* name, unsigned int id, MCreatorFunction creator,
                    MInitializeFunction init, MFn::Type apiType, const char* classification) {
    auto t = std::make_shared<NodeType>();
    t->name = name;
    t->id = id;
    t->creator = creator;
    t->initialize = init;
    t->apiType = apiType;
    t->classification = classification;
    std::string error;
    registerType(t, &error);
}

// A type added here needs a name and an id that no other type uses: scenes refer to types by name
// in text form and by id in binary form. Changing either one stops saved scenes from finding the
// type.
void registerBuiltinTypes() {
    QuietFaults quiet;
    addBuiltinType("hardwareRenderingGlobals", 0x48475247, HardwareRenderingGlobals::creator,
                   HardwareRenderingGlobals::initialize, MFn::kDependencyNode, "");
    addBuiltinType("colorManagementGlobals", 0x434d4742, ColorManagementGlobals::creator,
                   ColorManagementGlobals::initialize, MFn::kDependencyNode, "");
    addBuiltinType("shadingEngine", 0x5345474e, ShadingEngine::creator, ShadingEngine::initialize,
                   MFn::kShadingEngine, "");
    addBuiltinType("objectSet", 0x4f534554, ObjectSet::creator, ObjectSet::initialize, MFn::kSet,
                   "");
    addBuiltinType("partition", 0x50525449, Partition::creator, Partition::initialize,
                   MFn::kPartition, "");
    registerGeometryTypes();
    // The classification string is how the host recognises a surface shader; "texture/2d" does the
    // same for the file node below.
    addBuiltinType("lambert", 0x524c414d, Lambert::creator, Lambert::initialize, MFn::kLambert,
                   "shader/surface");
    addBuiltinType("file", 0x52544654, FileTexture::creator, FileTexture::initialize,
                   MFn::kFileTexture, "texture/2d");
    registerTimeType();
    registerAnimCurveTypes();
    registerHostTypes();
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
