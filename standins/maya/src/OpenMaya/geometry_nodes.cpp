// Geometry node types as scene files hold them: transforms with their full set of values, mesh
// shapes with the data Maya writes into .ma files (or a mesh from their construction history),
// and the poly creators polySphere, polyCube and polyPlane.
#include "geometry_nodes.h"

#include "mesh_geometry.h"
#include "planar_projection.h"

#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

using standin_maya_mesh::FileMesh;
using standin_maya_mesh::MeshGeometry;

namespace {

// Used by axisRotation to turn degrees into radians. Angles stay in degrees everywhere else in
// these nodes, including the rotate and rotateAxis values held on a transform.
constexpr double kPi = 3.14159265358979323846;

// A compound of two or three keyable doubles.
MObject addDoubles(const char* name, const char* shortName, int count,
                   const char* const childNames[], const char* const childShort[],
                   const double values[], MStatus& status) {
    // One function set serves the children and the parent. Every create call moves it on to the
    // attribute just made, so setKeyable has to follow its own create directly or it would flag a
    // different attribute.
    MFnNumericAttribute n;
    // With a count of 2 the third entry stays a null object, and the create call for the parent
    // passes kNullObj in its place, which gives a compound of two children.
    MObject c[3];
    for (int i = 0; i < count; ++i) {
        c[i] = n.create(childNames[i], childShort[i], MFnNumericData::kDouble, values[i]);
        n.setKeyable(true);
    }
    MObject parent = n.create(name, shortName, c[0], c[1], count == 3 ? c[2] : MObject::kNullObj);
    n.setKeyable(true);
    // Only the parent is added to the node type; its children come with it. Adding them on their
    // own as well would register them twice.
    status = MPxNode::addAttribute(parent);
    return parent;
}

// A two-child compound with the same default on both children, used for the width/height and U/V
// style values of polyPlanarProj. For example, imageCenter starts as (0.5, 0.5).
MObject addPair(const char* name, const char* shortName, const char* first, const char* firstShort,
                const char* second, const char* secondShort, double value, MStatus& status) {
    const char* names[2] = {first, second};
    const char* shorts[2] = {firstShort, secondShort};
    const double values[2] = {value, value};
    return addDoubles(name, shortName, 2, names, shorts, values, status);
}

// A three-child compound with one default for all children, for callers whose child names do not
// follow the X/Y/Z pattern of xyz, such as shearXY, shearXZ and shearYZ.
MObject addDouble3(const char* name, const char* shortName, const char* const childNames[3],
                   const char* const childShort[3], double value, MStatus& status) {
    const double values[3] = {value, value, value};
    return addDoubles(name, shortName, 3, childNames, childShort, values, status);
}

// Builds the child names from the parent's: "translate"/"t" gives translateX/tx, translateY/ty and
// translateZ/tz. The suffix is upper case in the long name and lower case in the short one, as
// scene files spell them.
MObject xyz(const char* name, const char* shortName, double value, MStatus& status) {
    const std::string n = name;
    const std::string s = shortName;
    // These arrays own the text that the cn and cs pointers refer to, so they have to live until
    // addDouble3 has returned. Taking c_str() of a temporary sum instead would leave the pointers
    // dangling.
    const std::string names[3] = {n + "X", n + "Y", n + "Z"};
    const std::string shorts[3] = {s + "x", s + "y", s + "z"};
    const char* cn[3] = {names[0].c_str(), names[1].c_str(), names[2].c_str()};
    const char* cs[3] = {shorts[0].c_str(), shorts[1].c_str(), shorts[2].c_str()};
    return addDouble3(name, shortName, cn, cs, value, status);
}

// The default goes in as 1.0 or 0.0 because numeric attributes take their default as a double.
// Unlike addNumber, this leaves the attribute with its standard keyable setting.
MObject addBool(const char* name, const char* shortName, bool value, MStatus& status) {
    MFnNumericAttribute n;
    MObject a = n.create(name, shortName, MFnNumericData::kBoolean, value ? 1.0 : 0.0);
    status = MPxNode::addAttribute(a);
    return a;
}

// What every DAG node has besides visibility and intermediateObject, as scene files set it:
// display and drawing-override settings.
MStatus addDagDisplayAttributes() {
    // Shared by Transform and Mesh, which both call it from initialize. No handles are kept and no
    // attributeAffects calls are made, so these values are stored on the node and changing one
    // does not make an output dirty.
    MStatus s;
    for (const auto& [name, shortName, value] :
         {std::tuple<const char*, const char*, bool>{"template", "tmp", false},
          {"ghosting", "gh", false},
          {"hiddenInOutliner", "hio", false},
          {"lodVisibility", "lodv", true},
          {"overrideEnabled", "ove", false},
          {"overrideShading", "ovs", true},
          {"overrideTexturing", "ovt", true},
          {"overridePlayback", "ovp", true},
          {"overrideVisibility", "ovv", true}}) {
        addBool(name, shortName, value, s);
        OCELON_CHECK(s);
    }
    MFnNumericAttribute n;
    OCELON_CHECK(MPxNode::addAttribute(
        n.create("overrideDisplayType", "ovdt", MFnNumericData::kShort, 0.0)));
    OCELON_CHECK(MPxNode::addAttribute(
        n.create("overrideLevelOfDetail", "ovlod", MFnNumericData::kShort, 0.0)));
    OCELON_CHECK(
        MPxNode::addAttribute(n.create("overrideColor", "ovc", MFnNumericData::kByte, 0.0)));
    return MPxNode::addAttribute(n.create("useObjectColor", "uoc", MFnNumericData::kByte, 0.0));
}

// Makes a single keyable number of the given type. The default is passed as a double for integer
// types too, so subdivision counts are written as 20.0 or 10.0 at the calls.
MObject addNumber(const char* name, const char* shortName, MFnNumericData::Type type, double value,
                  MStatus& status) {
    MFnNumericAttribute n;
    MObject a = n.create(name, shortName, type, value);
    n.setKeyable(true);
    status = MPxNode::addAttribute(a);
    return a;
}

// The default is a string data object made here, so an unset attribute of this kind reads as an
// empty string and not as absent data.
MObject addString(const char* name, const char* shortName, MStatus& status) {
    MFnTypedAttribute t;
    MFnStringData empty;
    MObject a = t.create(name, shortName, MFnData::kString, empty.create());
    status = MPxNode::addAttribute(a);
    return a;
}

// Flags depend on the role of the plug. No mesh attribute made here is storable, since the
// geometry is computed or comes from the file attributes. An output is also closed to writing, and
// an array one is marked as world space, which gives it one element per instance path.
MObject addMesh(const char* name, const char* shortName, bool output, bool array, MStatus& status) {
    MFnTypedAttribute t;
    MObject a = t.create(name, shortName, MFnData::kMesh);
    t.setStorable(false);
    t.setHidden(true);
    if (output) {
        t.setWritable(false);
    }
    if (array) {
        t.setArray(true);
        t.setWorldSpace(true);
    }
    status = MPxNode::addAttribute(a);
    return a;
}

// Reads one double input through the data block, which brings a connected value up to date before
// it is returned.
double leaf(MDataBlock& data, const MObject& attr) {
    return data.inputValue(attr).asDouble();
}

// Copies the three children of a compound into a plain array. It fits attributes made of three
// doubles, such as those from xyz, addDouble3 and addAxis.
void read3(MDataBlock& data, const MObject& attr, double out[3]) {
    const double3& v = data.inputValue(attr).asDouble3();
    for (int i = 0; i < 3; ++i) {
        out[i] = v[i];
    }
}

// ---- transform ------------------------------------------------------------------------------

struct Transform : MPxNode {
    // Handles filled by initialize, once for the type and not per node. Code outside the struct,
    // such as transformValues and worldMatrixOf, uses them to build plug keys, so they are valid
    // only after the type has been registered.
    static MObject translate, rotate, scale, shear, rotatePivot, scalePivot, rotatePivotTranslate,
        scalePivotTranslate, rotateAxis, rotateOrder, inheritsTransform, visibility, matrix,
        worldMatrix;
    static void* creator() { return new Transform; }
    static MStatus initialize() {
        MStatus s;
        translate = xyz("translate", "t", 0.0, s);
        OCELON_CHECK(s);
        // Rotation is held as plain doubles in degrees, not as angle attributes. axisRotation does
        // the conversion, so no unit conversion should be added in between.
        rotate = xyz("rotate", "r", 0.0, s);
        OCELON_CHECK(s);
        scale = xyz("scale", "s", 1.0, s);
        OCELON_CHECK(s);
        {
            // The order of the names fixes the meaning of TransformValues::shear: index 0 is XY, 1
            // is XZ and 2 is YZ. composeTransform places them in the matrix by these indices.
            const char* names[3] = {"shearXY", "shearXZ", "shearYZ"};
            const char* shorts[3] = {"shxy", "shxz", "shyz"};
            shear = addDouble3("shear", "sh", names, shorts, 0.0, s);
            OCELON_CHECK(s);
        }
        rotatePivot = xyz("rotatePivot", "rp", 0.0, s);
        OCELON_CHECK(s);
        scalePivot = xyz("scalePivot", "sp", 0.0, s);
        OCELON_CHECK(s);
        rotatePivotTranslate = xyz("rotatePivotTranslate", "rpt", 0.0, s);
        OCELON_CHECK(s);
        scalePivotTranslate = xyz("scalePivotTranslate", "spt", 0.0, s);
        OCELON_CHECK(s);
        rotateAxis = xyz("rotateAxis", "ra", 0.0, s);
        OCELON_CHECK(s);
        MFnNumericAttribute n;
        rotateOrder = n.create("rotateOrder", "ro", MFnNumericData::kShort, 0.0);
        // The limits match the six rows of the table in rotationMatrix, which treats a value
        // outside them as order 0.
        n.setMin(0.0);
        n.setMax(5.0);
        OCELON_CHECK(addAttribute(rotateOrder));
        inheritsTransform = addBool("inheritsTransform", "it", true, s);
        OCELON_CHECK(s);
        visibility = addBool("visibility", "v", true, s);
        OCELON_CHECK(s);
        addBool("intermediateObject", "io", false, s);
        OCELON_CHECK(s);
        OCELON_CHECK(addDagDisplayAttributes());
        MFnMatrixAttribute m;
        matrix = m.create("matrix", "m");
        m.setWritable(false);
        m.setStorable(false);
        OCELON_CHECK(addAttribute(matrix));
        // The function set now refers to the new attribute, so the writable and storable flags set
        // for matrix do not carry over and are given again.
        worldMatrix = m.create("worldMatrix", "wm");
        m.setWritable(false);
        m.setStorable(false);
        m.setArray(true);
        m.setWorldSpace(true);
        OCELON_CHECK(addAttribute(worldMatrix));
        // Every value that goes into composeTransform dirties both outputs. A new input to that
        // function has to be listed here, or the matrices would keep their old value after it
        // changes.
        for (const MObject* in :
             {&translate, &rotate, &scale, &shear, &rotatePivot, &scalePivot, &rotatePivotTranslate,
              &scalePivotTranslate, &rotateAxis, &rotateOrder}) {
            OCELON_CHECK(attributeAffects(*in, matrix));
            OCELON_CHECK(attributeAffects(*in, worldMatrix));
        }
        // Inheritance decides only whether the parent's matrix is multiplied in, so the local
        // matrix does not depend on it.
        OCELON_CHECK(attributeAffects(inheritsTransform, worldMatrix));
        return MStatus::kSuccess;
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        // worldMatrix is an array, so a request usually names an element such as worldMatrix[0].
        // The comparison is made against the array plug, while the result is still written to the
        // requested plug itself.
        MPlug target = plug.isElement() ? plug.array() : plug;
        if (!(target == matrix) && !(target == worldMatrix)) {
            return MStatus::kUnknownParameter;
        }
        // The same fields are read by transformValues, which works on a node without a data block.
        // A field added to TransformValues has to be read in both places, or the two would
        // describe different transforms.
        TransformValues v;
        read3(data, translate, v.translate);
        read3(data, rotate, v.rotate);
        read3(data, scale, v.scale);
        read3(data, shear, v.shear);
        read3(data, rotatePivot, v.rotatePivot);
        read3(data, scalePivot, v.scalePivot);
        read3(data, rotatePivotTranslate, v.rotatePivotTranslate);
        read3(data, scalePivotTranslate, v.scalePivotTranslate);
        read3(data, rotateAxis, v.rotateAxis);
        v.rotateOrder = data.inputValue(rotateOrder).asShort();
        v.inheritsTransform = data.inputValue(inheritsTransform).asBool();
        MMatrix m = composeTransform(v);
        // The local matrix is composed for both outputs and is already the full result for matrix.
        // It is also the world matrix when the node has no parent or has inheritsTransform off, in
        // which case the ancestors are ignored.
        if (target == worldMatrix && v.inheritsTransform) {
            // Points are row vectors: the local matrix, then the parent's world matrix.
            const auto parent = Access::hostNode(*this)->dagParent.lock();
            if (parent) {
                m = m * worldMatrixOf(*parent);
            }
        }
        // The handle comes from plug and not from target, because the value belongs in the
        // requested element of the array.
        MDataHandle out = data.outputValue(plug);
        out.set(m);
        out.setClean();
        return MStatus::kSuccess;
    }
};
MObject Transform::translate, Transform::rotate, Transform::scale, Transform::shear,
    Transform::rotatePivot, Transform::scalePivot, Transform::rotatePivotTranslate,
    Transform::scalePivotTranslate, Transform::rotateAxis, Transform::rotateOrder,
    Transform::inheritsTransform, Transform::visibility, Transform::matrix, Transform::worldMatrix;

// ---- mesh -----------------------------------------------------------------------------------

struct Mesh : MPxNode {
    static MObject inMesh, outMesh, worldMesh, worldMatrix, instObjGroups, currentUVSet;
    static void* creator() { return new Mesh; }
    static MStatus initialize() {
        MStatus s;
        inMesh = addMesh("inMesh", "i", false, false, s);
        OCELON_CHECK(s);
        outMesh = addMesh("outMesh", "o", true, false, s);
        OCELON_CHECK(s);
        worldMesh = addMesh("worldMesh", "w", true, true, s);
        OCELON_CHECK(s);
        // A shape's world matrix is its parent's.
        MFnMatrixAttribute wm;
        worldMatrix = wm.create("worldMatrix", "wm");
        wm.setWritable(false);
        wm.setStorable(false);
        wm.setArray(true);
        wm.setWorldSpace(true);
        OCELON_CHECK(addAttribute(worldMatrix));
        // An array of message plugs: it carries no value and compute does not handle it. It exists
        // as a place for connections, such as those from a shape to its sets.
        MFnMessageAttribute m;
        instObjGroups = m.create("instObjGroups", "iog");
        m.setArray(true);
        m.setWorldSpace(true);
        OCELON_CHECK(addAttribute(instObjGroups));
        addBool("visibility", "v", true, s);
        OCELON_CHECK(s);
        addBool("intermediateObject", "io", false, s);
        OCELON_CHECK(s);
        OCELON_CHECK(addDagDisplayAttributes());
        addBool("doubleSided", "ds", true, s);
        OCELON_CHECK(s);
        addBool("opposite", "op", false, s);
        OCELON_CHECK(s);
        addBool("visibleInReflections", "vir", false, s);
        OCELON_CHECK(s);
        addBool("visibleInRefractions", "vif", false, s);
        OCELON_CHECK(s);
        addBool("displaySmoothMesh", "dsm", false, s);
        OCELON_CHECK(s);
        addString("displayColorChannel", "dcc", s);
        OCELON_CHECK(s);
        addString("currentColorSet", "ccls", s);
        OCELON_CHECK(s);
        currentUVSet = addString("currentUVSet", "cuvs", s);
        OCELON_CHECK(s);
        // Only the connected input is declared here. The file attributes are not part of the
        // dependency graph, so changed() dirties the same two outputs by hand when they change.
        OCELON_CHECK(attributeAffects(inMesh, outMesh));
        OCELON_CHECK(attributeAffects(inMesh, worldMesh));
        return MStatus::kSuccess;
    }

    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        MPlug target = plug.isElement() ? plug.array() : plug;
        Node* host = Access::hostNode(*this);
        // This goes first because it needs no geometry. worldMatrixOf starts at the shape, finds
        // that it is not a transform and climbs to the nearest one above.
        if (target == worldMatrix) {
            MDataHandle out = data.outputValue(plug);
            out.set(worldMatrixOf(*host));
            out.setClean();
            return MStatus::kSuccess;
        }
        if (!(target == outMesh) && !(target == worldMesh)) {
            return MStatus::kUnknownParameter;
        }
        std::shared_ptr<const MeshGeometry> geometry;
        // The connection itself decides the source, not whether it delivers anything. A connected
        // inMesh that yields no mesh gives an empty output and does not fall back to the file
        // attributes.
        if (incoming(*host, PlugKey{attrPtr(inMesh), -1}) != nullptr) {
            geometry = meshOf(data.inputValue(inMesh).data());
            if (geometry && !file.tweaks.items.empty()) {
                // The incoming geometry is shared with the node that made it, so the tweaks go on
                // a copy. Moving the points in place would also change the mesh for everyone else
                // holding it. With no tweaks the shared mesh is passed on without a copy.
                auto tweaked = std::make_shared<MeshGeometry>(*geometry);
                standin_maya_mesh::applyTweaks(*tweaked, file.tweaks);
                geometry = tweaked;
            }
        } else {
            geometry = fileGeometry();
        }
        MDataHandle out = data.outputValue(plug);
        // Without geometry the output is an empty mesh and never a null one, so a reader
        // downstream finds mesh data in either case.
        out.set(makeMeshData(geometry ? geometry : std::make_shared<MeshGeometry>()));
        out.setClean();
        return MStatus::kSuccess;
    }

    // The mesh of the file attributes, made once per change; a problem is shown once.
    std::shared_ptr<const MeshGeometry> fileGeometry() {
        // Both versions start at 0, so comparing them is not enough on a fresh node; the test on
        // built is what forces the first build.
        if (built && builtVersion == version) {
            return built;
        }
        std::string problem;
        // The name of the current UV set is put into a copy, so file keeps exactly what the read
        // functions stored in it.
        FileMesh withCurrent = file;
        withCurrent.currentUvSet = currentUvSet();
        built = standin_maya_mesh::meshFromFile(withCurrent, problem);
        builtVersion = version;
        if (!problem.empty()) {
            showError(std::string("mesh ") + name().asChar() + ": " + problem);
        }
        return built;
    }

    // Reads the stored text straight from the node's slot, without a data block. A node on which
    // the attribute was never set may have no slot, and the name is then empty.
    std::string currentUvSet() {
        const Slot* slot = Access::hostNode(*this)->findSlot(PlugKey{attrPtr(currentUVSet), -1});
        return slot ? slot->text.asChar() : std::string();
    }

    // The file attributes changed: what is made of them is out of date.
    void changed() {
        // fileGeometry compares this counter with builtVersion, so raising it is enough to retire
        // the cached mesh; the old one stays alive for as long as something still shares it.
        ++version;
        Node* host = Access::hostNode(*this);
        // Index -1 stands for a plug that is not an array element, while worldMesh is an array and
        // is addressed by its element 0. Each key is marked and then propagated, so that whatever
        // is connected downstream is evaluated again as well.
        for (const PlugKey& key : {PlugKey{attrPtr(outMesh), -1}, PlugKey{attrPtr(worldMesh), 0}}) {
            markDirty(*host, key);
            propagateDirty(*host, key);
        }
    }

    // The raw values as the file statements gave them, possibly spread over many statements with
    // partial ranges. Code that writes here has to call changed() afterwards, or the outputs would
    // go on showing the earlier mesh.
    FileMesh file;
    unsigned long version = 0;
    // Result of the last build. It is const because output data share it; a change is made by
    // building a new mesh, not by editing this one.
    std::shared_ptr<const MeshGeometry> built;
    unsigned long builtVersion = 0;
};
MObject Mesh::inMesh, Mesh::outMesh, Mesh::worldMesh, Mesh::worldMatrix, Mesh::instObjGroups,
    Mesh::currentUVSet;

// ---- mesh file attributes -------------------------------------------------------------------

Mesh& meshOfNode(Node& node) {
    return *static_cast<Mesh*>(node.user);
}

// Accepts the words scene files use for booleans as well as numbers, so "yes" gives 1 and "off"
// gives 0. The words are lower case only; "Yes" goes on to strtod and fails.
bool parseNumber(const std::string& text, double& value) {
    if (text == "yes" || text == "true" || text == "on") {
        value = 1.0;
        return true;
    }
    if (text == "no" || text == "false" || text == "off") {
        value = 0.0;
        return true;
    }
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text has to be consumed: "1e3" gives 1000, while "1.5x" fails because parsing
    // stops at the x. NaN is refused even though strtod can parse it, since it would defeat the
    // range comparisons made later.
    return end != text.c_str() && *end == '\0' && !std::isnan(value);
}

bool parseInt(const std::string& text, long& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    // Both limits are excluded. Where long is as wide as int, strtol reports an overflow by
    // returning the limit itself, and the strict comparison catches that. It also means callers
    // can cast to int, and can compute -ref - 1 for a negative edge reference, without overflow.
    // So 2147483646 passes and 2147483647 does not.
    return *end == '\0' && value > std::numeric_limits<int>::min() &&
           value < std::numeric_limits<int>::max();
}

// The common start of the error messages, giving the node and the plug as the statement named it,
// such as "pCubeShape1.vt[0:7]: ".
std::string prefix(Node& node, const FileSetAttr& set) {
    return node.name + "." + set.plug + ": ";
}

// The elements an indexed part sets and how many numbers each takes; checks the counts.
bool elementRange(Node& node, const FileSetAttr& set, const FileSetAttr::Part& part, int width,
                  std::vector<double>& numbers, std::string& error) {
    // The suggested range comes from -s when it was given: a size of 8 suggests [0:7]. Without a
    // size, or with 0, the maximum keeps the suggestion at [0:0].
    if (!part.indexed) {
        error = prefix(node, set) +
                "an element range such as [0:" + std::to_string(std::max(set.size, 1L) - 1) +
                "] is needed";
        return false;
    }
    if (part.last >= standin_maya_mesh::kMaxMeshElements) {
        error = prefix(node, set) + "elements past " +
                std::to_string(standin_maya_mesh::kMaxMeshElements) +
                " are not modelled by this host";
        return false;
    }
    const long count = part.count();
    // A negative size means that the statement had no -s, and then the range alone determines the
    // count.
    if (set.size >= 0 && set.size != count) {
        error = prefix(node, set) + "-s " + std::to_string(set.size) + " does not match the " +
                std::to_string(count) + " elements of the range";
        return false;
    }
    // For .vt[0:7] with a width of 3 this asks for exactly 24 values. The callers index numbers by
    // element and width without further checks, so they rely on this test.
    if (set.values.size() != static_cast<size_t>(count * width)) {
        error = prefix(node, set) + "takes " + std::to_string(count * width) + " values (" +
                std::to_string(width) + " for each of " + std::to_string(count) + "), " +
                std::to_string(set.values.size()) + " given";
        return false;
    }
    numbers.clear();
    // All values are parsed before the caller stores any of them, so one bad value leaves the mesh
    // as it was. The position in the message counts from 1.
    for (size_t i = 0; i < set.values.size(); ++i) {
        double v = 0.0;
        if (!parseNumber(set.values[i], v)) {
            error = prefix(node, set) + "value " + std::to_string(i + 1) +
                    " is not a number: " + set.values[i];
            return false;
        }
        numbers.push_back(v);
    }
    return true;
}

// `-s N` alone declares the size of an array; true when that is all the statement does.
template <class T>
bool declaresSize(Node& node, const FileSetAttr& set, const FileSetAttr::Part& part,
                  standin_maya_mesh::FileArray<T>& target) {
    if (part.indexed || !set.values.empty() || set.size < 0) {
        return false;
    }
    // The cap is one past the limit and not the limit itself, so an oversized declaration is cut
    // down but can still be told from one that just fits.
    target.declared = std::min(set.size, standin_maya_mesh::kMaxMeshElements + 1);
    meshOfNode(node).changed();
    return true;
}

// Refuses plugs that go below the array, such as a child of one of its elements. Callers use
// parts[0] right after this, so it also guarantees that this part exists.
bool onePart(Node& node, const FileSetAttr& set, std::string& error) {
    if (set.parts.size() != 1) {
        error = prefix(node, set) + "no such attribute";
        return false;
    }
    return true;
}

// Shared by points, tweaks and normals, which are all three floats per element and differ only in
// the array they fill. The steps are: check the plug, take a bare size declaration, check the
// type, parse everything, then store.
bool readPoints(standin_maya_mesh::FileArray<std::array<float, 3>>& target, Node& node,
                const FileSetAttr& set, std::string& error) {
    if (!onePart(node, set, error)) {
        return false;
    }
    const FileSetAttr::Part& part = set.parts[0];
    if (declaresSize(node, set, part, target)) {
        return true;
    }
    // A statement without -type is accepted too. Both named types end up as floats, so double3
    // values lose precision here.
    if (!set.type.empty() && set.type != "float3" && set.type != "double3") {
        error = prefix(node, set) + "-type \"" + set.type + "\" does not apply";
        return false;
    }
    std::vector<double> numbers;
    if (!elementRange(node, set, part, 3, numbers, error)) {
        return false;
    }
    for (long i = 0; i < part.count(); ++i) {
        // Elements are stored under their index in the mesh, not their position in the statement.
        // For .vt[166:331] the first three numbers go to element 166, which lets a long array
        // arrive in several statements. An index given twice keeps the later value.
        auto& p = target.items[part.first + i];
        for (size_t k = 0; k < 3; ++k) {
            p[k] = static_cast<float>(numbers[static_cast<size_t>(3 * i) + k]);
        }
    }
    meshOfNode(node).changed();
    return true;
}

bool readVertices(Node& node, const FileSetAttr& set, std::string& error) {
    return readPoints(meshOfNode(node).file.points, node, set, error);
}

// Tweaks are kept apart from the points because they are also needed when the mesh comes from
// inMesh, where compute adds them to the incoming points.
bool readTweaks(Node& node, const FileSetAttr& set, std::string& error) {
    return readPoints(meshOfNode(node).file.tweaks, node, set, error);
}

bool readNormals(Node& node, const FileSetAttr& set, std::string& error) {
    return readPoints(meshOfNode(node).file.normals, node, set, error);
}

// An edge is three numbers: two vertex indices and a flag. "0 1 0" joins vertices 0 and 1 with the
// flag off; any nonzero flag is stored as 1.
bool readEdges(Node& node, const FileSetAttr& set, std::string& error) {
    FileMesh& file = meshOfNode(node).file;
    if (!onePart(node, set, error)) {
        return false;
    }
    const FileSetAttr::Part& part = set.parts[0];
    if (declaresSize(node, set, part, file.edges)) {
        return true;
    }
    std::vector<double> numbers;
    if (!elementRange(node, set, part, 3, numbers, error)) {
        return false;
    }
    // Vertex indices are checked against the points the node holds at this moment, so .vt has to
    // be set before .ed. With 8 points the valid indices are 0 to 7.
    const long points = file.points.size();
    for (long e = 0; e < part.count(); ++e) {
        for (int k = 0; k < 2; ++k) {
            const double v = numbers[static_cast<size_t>(3 * e + k)];
            // The numbers were parsed as doubles, so fractions have to be refused here. The range
            // test also rejects infinity, which passes the floor comparison, and so keeps the
            // casts to int below within range.
            if (v != std::floor(v) || v < 0 || v >= points) {
                error = prefix(node, set) + "edge " + std::to_string(part.first + e) +
                        " names vertex " + set.values[static_cast<size_t>(3 * e + k)] +
                        ", past the " + std::to_string(points) + " points of .vt";
                return false;
            }
        }
    }
    // A second pass does the storing, so that a bad index late in the statement does not leave the
    // earlier edges changed.
    for (long e = 0; e < part.count(); ++e) {
        file.edges.items[part.first + e] = {
            static_cast<int>(numbers[static_cast<size_t>(3 * e)]),
            static_cast<int>(numbers[static_cast<size_t>(3 * e + 1)]),
            numbers[static_cast<size_t>(3 * e + 2)] != 0.0 ? 1 : 0};
    }
    meshOfNode(node).changed();
    return true;
}

// .fc[a:b] -type "polyFaces": per face "f N edges...", then "mu set N uvs..." per UV set and
// "mc set N colours..." per colour set.
bool readFaces(Node& node, const FileSetAttr& set, std::string& error) {
    // The values are one flat list of words, read with the cursor i. Faces gather in a local
    // vector and move into the file data only after every check has passed. A quad with UVs reads
    // "f 4 0 1 2 3 mu 0 4 0 1 2 3": four edges, then four UVs from set 0.
    FileMesh& file = meshOfNode(node).file;
    if (!onePart(node, set, error)) {
        return false;
    }
    const FileSetAttr::Part& part = set.parts[0];
    if (declaresSize(node, set, part, file.faces)) {
        return true;
    }
    if (!part.indexed) {
        error = prefix(node, set) +
                "an element range such as [0:" + std::to_string(std::max(set.size, 1L) - 1) +
                "] is needed";
        return false;
    }
    if (part.last >= standin_maya_mesh::kMaxMeshElements) {
        error = prefix(node, set) + "faces past " +
                std::to_string(standin_maya_mesh::kMaxMeshElements) +
                " are not modelled by this host";
        return false;
    }
    if (set.type != "polyFaces") {
        error = prefix(node, set) + "faces are set with -type \"polyFaces\"";
        return false;
    }
    if (set.size >= 0 && set.size != part.count()) {
        error = prefix(node, set) + "-s " + std::to_string(set.size) + " does not match the " +
                std::to_string(part.count()) + " faces of the range";
        return false;
    }
    // Edge references are checked against the edges held now, and UV ids further down against the
    // UV sets held now, so .ed and .uvst have to be set before .fc.
    const long edges = file.edges.size();
    std::vector<standin_maya_mesh::FileFace> faces;
    size_t i = 0;
    // Total face-vertices over the faces read, compared with -ch at the end. Six quads give 24.
    long corners = 0;
    // Names the face being read, which is the last one in the vector, by its index in the mesh.
    // With a range starting at 10 and three faces begun, it gives face 12. It is meaningful only
    // after the first face has been appended.
    auto faceName = [&]() {
        return "face " + std::to_string(part.first + static_cast<long>(faces.size()) - 1);
    };
    // Reads the next word as an integer and moves the cursor past it. On failure the cursor stays
    // where it is, so the message can quote the offending word, or say that the list ended.
    auto word = [&](long& value, const char* what) {
        if (i >= set.values.size() || !parseInt(set.values[i], value)) {
            error = prefix(node, set) + faceName() + ": " + what +
                    (i < set.values.size() ? " expected, not '" + set.values[i] + "'"
                                           : " expected at the end");
            return false;
        }
        ++i;
        return true;
    };
    while (i < set.values.size()) {
        const std::string key = set.values[i++];
        if (key == "f") {
            // Tested before appending, so the vector never grows beyond the range, and a surplus
            // face is reported at once.
            if (static_cast<long>(faces.size()) == part.count()) {
                error = prefix(node, set) + "the range holds " + std::to_string(part.count()) +
                        " faces, more given";
                return false;
            }
            // The face is appended before its count is read, because faceName takes the last entry
            // as the current face when something goes wrong.
            faces.emplace_back();
            long n = 0;
            if (!word(n, "an edge count")) {
                return false;
            }
            // The upper limit also bounds the loop below, so an absurd count fails here and not
            // after a long run of words.
            if (n < 3 || n > edges) {
                error = prefix(node, set) + faceName() + " has " + std::to_string(n) +
                        " edges; a face has three or more, of the " + std::to_string(edges) +
                        " edges of .ed";
                return false;
            }
            for (long k = 0; k < n; ++k) {
                long ref = 0;
                if (!word(ref, "an edge")) {
                    return false;
                }
                // A negative reference means the edge is walked from its second vertex to its
                // first. Since 0 has no sign, the numbering is shifted: -1 is edge 0 reversed and
                // -3 is edge 2 reversed. Only the index is needed for the range check; the signed
                // value is stored, because the direction is needed to order the corners.
                const long e = ref >= 0 ? ref : -ref - 1;
                if (e >= edges) {
                    error = prefix(node, set) + faceName() + " uses edge " + std::to_string(e) +
                            ", past the " + std::to_string(edges) + " edges of .ed";
                    return false;
                }
                faces.back().edges.push_back(static_cast<int>(ref));
            }
            corners += n;
        } else if (key == "mu" || key == "mc") {
            // These entries belong to the face before them, so there has to be one; faces.back()
            // on an empty vector would be undefined.
            if (faces.empty()) {
                error = prefix(node, set) + "'" + key + "' before the first face";
                return false;
            }
            long setIndex = 0;
            long n = 0;
            if (!word(setIndex, key == "mu" ? "a UV set" : "a colour set") || !word(n, "a count")) {
                return false;
            }
            // There is one id per corner, and a face has as many corners as edges. A quad
            // therefore needs a count of 4 in every mu and mc entry.
            if (n != static_cast<long>(faces.back().edges.size())) {
                error = prefix(node, set) + faceName() + " has " +
                        std::to_string(faces.back().edges.size()) + " edges but " +
                        std::to_string(n) + (key == "mu" ? " UVs" : " colours");
                return false;
            }
            // The ids are read for colours as well, since the cursor has to pass them to reach the
            // next entry.
            std::vector<int> ids;
            for (long k = 0; k < n; ++k) {
                long id = 0;
                if (!word(id, key == "mu" ? "a UV" : "a colour")) {
                    return false;
                }
                ids.push_back(static_cast<int>(id));
            }
            if (key == "mc") {
                continue;  // colour sets are not modelled: their ids are read and dropped
            }
            const auto uvSet = file.uvSets.find(static_cast<int>(setIndex));
            // A set the node does not have counts as holding 0 UVs, so the first id already fails
            // and the message names the set. The list is not empty, because its length equals that
            // of a face with at least three edges.
            const long uvs = uvSet == file.uvSets.end() ? 0 : uvSet->second.uv.size();
            for (int id : ids) {
                if (id < 0 || id >= uvs) {
                    error = prefix(node, set) + faceName() + " uses UV " + std::to_string(id) +
                            ", past the " + std::to_string(uvs) + " UVs of UV set " +
                            std::to_string(setIndex);
                    return false;
                }
            }
            // Stored per UV set, so a face can have ids in several sets. A second mu entry for the
            // same set replaces the first.
            faces.back().uvs[static_cast<int>(setIndex)] = std::move(ids);
        } else if (key == "h") {
            error = prefix(node, set) + "face holes are not modelled by this host";
            return false;
        } else {
            error = prefix(node, set) + "unknown polyFaces entry '" + key + "'";
            return false;
        }
    }
    // Too many faces are caught while reading; this catches too few.
    if (static_cast<long>(faces.size()) != part.count()) {
        error = prefix(node, set) + "the range holds " + std::to_string(part.count()) + " faces, " +
                std::to_string(faces.size()) + " given";
        return false;
    }
    // A negative capacity means that -ch was not given, and the total is then not checked.
    if (set.capacity >= 0 && set.capacity != corners) {
        error = prefix(node, set) + "-ch " + std::to_string(set.capacity) + " does not match the " +
                std::to_string(corners) + " face-vertices given";
        return false;
    }
    for (size_t f = 0; f < faces.size(); ++f) {
        file.faces.items[part.first + static_cast<long>(f)] = std::move(faces[f]);
    }
    meshOfNode(node).changed();
    return true;
}

// .uvst[i].uvsn (the set's name) and .uvst[i].uvsp[a:b] (its UVs).
bool readUvSets(Node& node, const FileSetAttr& set, std::string& error) {
    // A UV set arrives through separate statements for its name and its points. Both look the set
    // up by index and fill their own part of it.
    FileMesh& file = meshOfNode(node).file;
    const FileSetAttr::Part& first = set.parts[0];
    if (set.parts.size() == 1 && !first.indexed && set.values.empty() && set.size >= 0) {
        return true;  // the number of UV sets follows from their entries
    }
    // Two parts are required, and the first has to pick exactly one set: .uvst[0].uvsn is
    // accepted, .uvst[0:1].uvsn is not. The index is limited to 1000.
    if (!first.indexed || first.count() != 1 || set.parts.size() != 2 || first.first > 1000) {
        error = prefix(node, set) + "a UV set is set as .uvst[i].uvsn or .uvst[i].uvsp[a:b]";
        return false;
    }
    // The lookup creates the set when the index is new, so the name and the points may come in
    // either order.
    standin_maya_mesh::FileUvSet& uvSet = file.uvSets[static_cast<int>(first.first)];
    const FileSetAttr::Part& second = set.parts[1];
    if (second.name == "uvsn" || second.name == "uvSetName") {
        if (set.values.size() != 1 || (!set.type.empty() && set.type != "string")) {
            error = prefix(node, set) + "a UV set's name is one string";
            return false;
        }
        uvSet.name = set.values[0];
        // Records that a name was given, which the name string alone could not tell apart from an
        // empty one.
        uvSet.named = true;
        meshOfNode(node).changed();
        return true;
    }
    if (second.name != "uvsp" && second.name != "uvSetPoints") {
        error = prefix(node, set) + "no such attribute";
        return false;
    }
    // The range and the size belong to the second part here, as in .uvst[0].uvsp[0:13], so that
    // part is passed on and not the set's own index.
    if (declaresSize(node, set, second, uvSet.uv)) {
        return true;
    }
    if (!set.type.empty() && set.type != "float2") {
        error = prefix(node, set) + "-type \"" + set.type + "\" does not apply";
        return false;
    }
    std::vector<double> numbers;
    if (!elementRange(node, set, second, 2, numbers, error)) {
        return false;
    }
    for (long k = 0; k < second.count(); ++k) {
        // UV k takes numbers 2k and 2k + 1, so k = 3 takes the seventh and eighth. They are stored
        // under the element's own index, which allows the points to come in several ranges.
        uvSet.uv.items[second.first + k] = {
            static_cast<float>(numbers[2 * static_cast<size_t>(k)]),
            static_cast<float>(numbers[2 * static_cast<size_t>(k) + 1])};
    }
    meshOfNode(node).changed();
    return true;
}

// Data Maya writes for a mesh that this host has no use for (component blind data, colour
// vertex maps, component tags, the UV pivot): taken and dropped.
bool readIgnored(Node&, const FileSetAttr&, std::string&) {
    return true;
}

// ---- poly creators --------------------------------------------------------------------------

MObject addAxis(MStatus& s) {
    // The default axis is (0, 1, 0), so the creators' shapes stand along Y. The children have
    // different defaults, and the compound is not made keyable, which is why the shared helpers
    // are not used.
    const char* names[3] = {"axisX", "axisY", "axisZ"};
    const char* shorts[3] = {"axx", "axy", "axz"};
    MFnNumericAttribute n;
    MObject c[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = n.create(names[i], shorts[i], MFnNumericData::kDouble, i == 1 ? 1.0 : 0.0);
    }
    MObject axis = n.create("axis", "ax", c[0], c[1], c[2]);
    s = MPxNode::addAttribute(axis);
    return axis;
}

MObject addOutput(MStatus& s) {
    return addMesh("output", "out", true, false, s);
}

// The attributes every poly creator here has after its own: axis, createUVs,
// texture, uvSetName, output and message; each given input affects output.
MStatus addCreatorCommon(short createUVsDefault, MObject& axis, MObject& createUVs, MObject& output,
                         std::initializer_list<const MObject*> inputs) {
    // The status is carried through every step: after the first failure the remaining steps are
    // skipped and that failure is returned. The output is added before the attributeAffects calls,
    // which need both ends to exist on the type.
    MStatus s;
    axis = addAxis(s);
    if (s) {
        createUVs = addNumber("createUVs", "cuv", MFnNumericData::kShort, createUVsDefault, s);
    }
    if (s) {
        // The texture and uvSetName attributes are stored only. The creators' compute functions do
        // not read them, so they are not declared as affecting the output.
        addNumber("texture", "tx", MFnNumericData::kShort, 1.0, s);
    }
    if (s) {
        addString("uvSetName", "uvs", s);
    }
    if (s) {
        output = addOutput(s);
    }
    // The inputs are pointers to the type's static handles, which the caller has to have filled
    // before the call. An input left out of the list would not make the output dirty when it
    // changes.
    for (const MObject* in : inputs) {
        if (s) {
            s = MPxNode::attributeAffects(*in, output);
        }
    }
    for (const MObject* in : {&axis, &createUVs}) {
        if (s) {
            s = MPxNode::attributeAffects(*in, output);
        }
    }
    return s;
}

// Sets a creator's output to the mesh made, or shows why none was and sets
// an empty one.
MStatus setCreatorOutput(MPxNode& node, MDataBlock& data, const MObject& output,
                         std::shared_ptr<const MeshGeometry> mesh, const std::string& problem) {
    // A refused set of parameters is shown to the user but does not fail the evaluation: the
    // output is set, marked clean and reported as a success, so nodes downstream go on with an
    // empty mesh.
    if (!mesh) {
        showError(std::string(node.name().asChar()) + ": " + problem);
        mesh = std::make_shared<MeshGeometry>();
    }
    MDataHandle out = data.outputValue(output);
    out.set(makeMeshData(std::move(mesh)));
    out.setClean();
    return MStatus::kSuccess;
}

// The three creators share one pattern. Their initialize adds the attributes of the shape and then
// calls addCreatorCommon; compute copies the inputs into a parameter struct, has the mesh made
// from it, and hands mesh and problem text to setCreatorOutput. Nothing is kept on the node
// between evaluations.
struct PolySphere : MPxNode {
    static MObject radius, axisSubdivisions, heightSubdivisions, axis, createUVs, output;
    static void* creator() { return new PolySphere; }
    static MStatus initialize() {
        MStatus s;
        radius = addNumber("radius", "r", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        axisSubdivisions = addNumber("subdivisionsAxis", "sa", MFnNumericData::kInt, 20.0, s);
        OCELON_CHECK(s);
        heightSubdivisions = addNumber("subdivisionsHeight", "sh", MFnNumericData::kInt, 20.0, s);
        OCELON_CHECK(s);
        // The first argument is the default of createUVs, which differs by shape: 2 here, 3 for
        // the cube and 1 for the plane.
        return addCreatorCommon(2, axis, createUVs, output,
                                {&radius, &axisSubdivisions, &heightSubdivisions});
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        if (!(plug == output)) {
            return MStatus::kUnknownParameter;
        }
        standin_maya_mesh::SphereParams p;
        p.radius = leaf(data, radius);
        p.axisSubdivisions = data.inputValue(axisSubdivisions).asInt();
        p.heightSubdivisions = data.inputValue(heightSubdivisions).asInt();
        read3(data, axis, p.axis);
        p.createUVs = data.inputValue(createUVs).asShort();
        std::string problem;
        auto mesh = standin_maya_mesh::makeSphere(p, problem);
        return setCreatorOutput(*this, data, output, std::move(mesh), problem);
    }
};
MObject PolySphere::radius, PolySphere::axisSubdivisions, PolySphere::heightSubdivisions,
    PolySphere::axis, PolySphere::createUVs, PolySphere::output;

// Follows the same pattern as PolySphere, with its three subdivision counts in one array in the
// order width, height, depth. The same index is used for the names in initialize and for
// CubeParams in compute, so the orders have to stay in step.
struct PolyCube : MPxNode {
    static MObject width, height, depth, subdivisions[3], axis, createUVs, output;
    static void* creator() { return new PolyCube; }
    static MStatus initialize() {
        MStatus s;
        width = addNumber("width", "w", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        height = addNumber("height", "h", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        depth = addNumber("depth", "d", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        const char* names[3] = {"subdivisionsWidth", "subdivisionsHeight", "subdivisionsDepth"};
        const char* shorts[3] = {"sw", "sh", "sd"};
        for (int i = 0; i < 3; ++i) {
            subdivisions[i] = addNumber(names[i], shorts[i], MFnNumericData::kInt, 1.0, s);
            OCELON_CHECK(s);
        }
        return addCreatorCommon(
            3, axis, createUVs, output,
            {&width, &height, &depth, &subdivisions[0], &subdivisions[1], &subdivisions[2]});
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        if (!(plug == output)) {
            return MStatus::kUnknownParameter;
        }
        standin_maya_mesh::CubeParams p;
        p.width = leaf(data, width);
        p.height = leaf(data, height);
        p.depth = leaf(data, depth);
        for (int i = 0; i < 3; ++i) {
            p.subdivisions[i] = data.inputValue(subdivisions[i]).asInt();
        }
        read3(data, axis, p.axis);
        p.createUVs = data.inputValue(createUVs).asShort();
        std::string problem;
        auto mesh = standin_maya_mesh::makeCube(p, problem);
        return setCreatorOutput(*this, data, output, std::move(mesh), problem);
    }
};
MObject PolyCube::width, PolyCube::height, PolyCube::depth, PolyCube::subdivisions[3],
    PolyCube::axis, PolyCube::createUVs, PolyCube::output;

// Follows the same pattern as PolySphere, with two subdivision counts in the order width, height.
// These start at 10, where the cube's start at 1.
struct PolyPlane : MPxNode {
    static MObject width, height, subdivisions[2], axis, createUVs, output;
    static void* creator() { return new PolyPlane; }
    static MStatus initialize() {
        MStatus s;
        width = addNumber("width", "w", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        height = addNumber("height", "h", MFnNumericData::kDouble, 1.0, s);
        OCELON_CHECK(s);
        const char* names[2] = {"subdivisionsWidth", "subdivisionsHeight"};
        const char* shorts[2] = {"sw", "sh"};
        for (int i = 0; i < 2; ++i) {
            subdivisions[i] = addNumber(names[i], shorts[i], MFnNumericData::kInt, 10.0, s);
            OCELON_CHECK(s);
        }
        return addCreatorCommon(1, axis, createUVs, output,
                                {&width, &height, &subdivisions[0], &subdivisions[1]});
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        if (!(plug == output)) {
            return MStatus::kUnknownParameter;
        }
        standin_maya_mesh::PlaneParams p;
        p.width = leaf(data, width);
        p.height = leaf(data, height);
        for (int i = 0; i < 2; ++i) {
            p.subdivisions[i] = data.inputValue(subdivisions[i]).asInt();
        }
        read3(data, axis, p.axis);
        p.createUVs = data.inputValue(createUVs).asShort();
        std::string problem;
        auto mesh = standin_maya_mesh::makePlane(p, problem);
        return setCreatorOutput(*this, data, output, std::move(mesh), problem);
    }
};
MObject PolyPlane::width, PolyPlane::height, PolyPlane::subdivisions[2], PolyPlane::axis,
    PolyPlane::createUVs, PolyPlane::output;

// ---- polyPlanarProj ------------------------------------------------------------------------

struct PolyPlanarProj : MPxNode {
    static MObject inputPolymesh, output, worldSpace, inputMatrix, projectionCenter, rotate,
        projectionScale, imageCenter, imageScale, rotationAngle, isPerspective, uvSetName;
    static void* creator() { return new PolyPlanarProj; }
    static MStatus initialize() {
        MStatus s;
        MFnTypedAttribute t;
        inputPolymesh = t.create("inputPolymesh", "ip", MFnData::kMesh);
        t.setHidden(true);
        OCELON_CHECK(addAttribute(inputPolymesh));
        output = addOutput(s);
        OCELON_CHECK(s);
        addBool("useOldPolyArchitecture", "uopa", false, s);
        OCELON_CHECK(s);
        worldSpace = addBool("worldSpace", "ws", false, s);
        OCELON_CHECK(s);
        MFnMatrixAttribute m;
        inputMatrix = m.create("inputMatrix", "ix");
        m.setHidden(true);
        OCELON_CHECK(addAttribute(inputMatrix));
        // The manipulator's and the camera's matrices: held, not used by the projection.
        for (const auto& [name, shortName] :
             {std::pair<const char*, const char*>{"manipMatrix", "mp"}, {"cameraMatrix", "cam"}}) {
            MObject a = m.create(name, shortName);
            m.setHidden(true);
            OCELON_CHECK(addAttribute(a));
        }
        isPerspective = addBool("isPerspective", "per", false, s);
        OCELON_CHECK(s);
        addNumber("radius", "r", MFnNumericData::kDouble, 10.0, s);
        OCELON_CHECK(s);
        addNumber("compId", "cid", MFnNumericData::kInt, 0.0, s);
        OCELON_CHECK(s);
        projectionCenter = xyz("projectionCenter", "pc", 0.0, s);
        OCELON_CHECK(s);
        {
            // The short name of this compound is "ro", not the "r" it has on a transform, because
            // "r" is taken by radius here. The children are therefore named out in full and not
            // derived by xyz, which would give "rox".
            const char* names[3] = {"rotateX", "rotateY", "rotateZ"};
            const char* shorts[3] = {"rx", "ry", "rz"};
            rotate = addDouble3("rotate", "ro", names, shorts, 0.0, s);
            OCELON_CHECK(s);
        }
        projectionScale = addPair("projectionScale", "ps", "projectionWidth", "pw",
                                  "projectionHeight", "ph", 1.0, s);
        OCELON_CHECK(s);
        imageCenter =
            addPair("imageCenter", "ic", "imageCenterX", "icx", "imageCenterY", "icy", 0.5, s);
        OCELON_CHECK(s);
        imageScale =
            addPair("imageScale", "is", "imageScaleU", "isu", "imageScaleV", "isv", 1.0, s);
        OCELON_CHECK(s);
        rotationAngle = addNumber("rotationAngle", "ra", MFnNumericData::kDouble, 0.0, s);
        OCELON_CHECK(s);
        uvSetName = addString("uvSetName", "uvs", s);
        OCELON_CHECK(s);
        // Only what projection and unmodelled read is listed. The other attributes, such as radius
        // and compId, are held without affecting the output.
        for (const MObject* in : {&inputPolymesh, &worldSpace, &inputMatrix, &projectionCenter,
                                  &rotate, &projectionScale, &imageCenter, &imageScale,
                                  &rotationAngle, &isPerspective, &uvSetName}) {
            OCELON_CHECK(attributeAffects(*in, output));
        }
        return MStatus::kSuccess;
    }

    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        QuietFaults quiet;
        if (!(plug == output)) {
            return MStatus::kUnknownParameter;
        }
        std::shared_ptr<const MeshGeometry> input = meshOf(data.inputValue(inputPolymesh).data());
        // An input without a mesh is treated as an empty one, so that the projection and the
        // fallback below both have an object to work with.
        if (!input) {
            input = std::make_shared<MeshGeometry>();
        }
        // Checked here as well as when the file is read, because a value can also reach the node
        // in other ways, such as through a connection.
        std::string problem = unmodelled(data);
        std::shared_ptr<const MeshGeometry> mesh;
        if (problem.empty()) {
            mesh = standin_maya_mesh::projectPlanar(*input, projection(data), faces, problem);
        }
        if (!mesh) {
            // The input goes on with its own UVs.
            showError(std::string(name().asChar()) + ": " + problem);
            mesh = input;
        }
        MDataHandle out = data.outputValue(output);
        out.set(makeMeshData(std::move(mesh)));
        out.setClean();
        return MStatus::kSuccess;
    }

    // Why the node's values ask for what this host does not model, or empty.
    static std::string unmodelled(MDataBlock& data) {
        return unmodelledValue(data.inputValue(isPerspective).asBool() ? 1.0 : 0.0, "isPerspective",
                               "a projection through a camera") +
               unmodelledValue(leaf(data, rotationAngle), "rotationAngle",
                               "a map turned on the plane");
    }
    // Returns a message for any value other than zero, and an empty string for zero. Both compute
    // and readModelledValue use it, so the wording is the same at evaluation and at load.
    static std::string unmodelledValue(double value, const char* attr, const char* what) {
        if (value == 0.0) {
            return std::string();
        }
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(attr) + " " + text + " (" + what + ") is not modelled by this host";
    }

    static standin_maya_mesh::PlanarProjection projection(MDataBlock& data) {
        standin_maya_mesh::PlanarProjection p;
        double center[3];
        double turn[3];
        read3(data, projectionCenter, center);
        read3(data, rotate, turn);
        // World space takes the points through the input matrix first; the plane's frame is
        // its rotation's rows, so its transpose takes a point into it.
        MMatrix toPlane = data.inputValue(worldSpace).asBool()
                              ? data.inputValue(inputMatrix).asMatrix()
                              : MMatrix();
        // The offset subtracts the centre, making it the origin of the plane. With no rotation and
        // a centre of (5, 0, 0), the point (7, 1, 0) becomes (2, 1, 0).
        MMatrix offset;
        for (int i = 0; i < 3; ++i) {
            offset.matrix[3][i] = -center[i];
        }
        // Points are row vectors, so the factors apply from left to right: into world space if
        // asked, then relative to the centre, then into the plane's axes. Transposing undoes the
        // turn because a pure rotation's transpose is its inverse; that would not hold if scale
        // were mixed in.
        toPlane = toPlane * offset * rotationMatrix(turn, 0).transpose();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                p.toPlane[r][c] = toPlane.matrix[r][c];
            }
        }
        const double2& size = data.inputValue(projectionScale).asDouble2();
        const double2& centre = data.inputValue(imageCenter).asDouble2();
        const double2& scale = data.inputValue(imageScale).asDouble2();
        for (int i = 0; i < 2; ++i) {
            p.size[i] = size[i];
            p.imageCenter[i] = centre[i];
            p.imageScale[i] = scale[i];
        }
        p.uvSet = data.inputValue(uvSetName).asString().asChar();
        return p;
    }

    // .ics, as the file set it; every face until then.
    standin_maya_mesh::FaceComponents faces{true, {}};
};
MObject PolyPlanarProj::inputPolymesh, PolyPlanarProj::output, PolyPlanarProj::worldSpace,
    PolyPlanarProj::inputMatrix, PolyPlanarProj::projectionCenter, PolyPlanarProj::rotate,
    PolyPlanarProj::projectionScale, PolyPlanarProj::imageCenter, PolyPlanarProj::imageScale,
    PolyPlanarProj::rotationAngle, PolyPlanarProj::isPerspective, PolyPlanarProj::uvSetName;

// .ics -type "componentList": the faces the projection applies to.
bool readInputComponents(Node& node, const FileSetAttr& set, std::string& error) {
    if (set.parts.size() != 1 || set.parts[0].indexed) {
        error = prefix(node, set) + "no such attribute";
        return false;
    }
    if (!set.type.empty() && set.type != "componentList") {
        error = prefix(node, set) + "components are set with -type \"componentList\"";
        return false;
    }
    // The cast relies on this reader being registered for polyPlanarProj only, so node.user is a
    // PolyPlanarProj.
    auto& proj = *static_cast<PolyPlanarProj*>(node.user);
    if (!standin_maya_mesh::parseFaceComponents(set.values, proj.faces, error)) {
        error = prefix(node, set) + error;
        return false;
    }
    // The face list is not an attribute value, so setting it does not dirty anything by itself.
    // Without these calls an output evaluated earlier would keep the UVs of the old faces.
    const PlugKey out{attrPtr(PolyPlanarProj::output), -1};
    markDirty(node, out);
    propagateDirty(node, out);
    return true;
}

// A value the projection does not model is refused where it is set; the rest are stored.
bool readModelledValue(Node& node, const FileSetAttr& set, std::string& error, const MObject& attr,
                       const char* attrName, const char* what) {
    double value = 0.0;
    // The words parseNumber knows are accepted too, so "no" for isPerspective reads as 0.
    if (set.parts.size() != 1 || set.parts[0].indexed || set.values.size() != 1 ||
        !parseNumber(set.values[0], value)) {
        error = prefix(node, set) + "takes one number";
        return false;
    }
    // Only zero passes this test. A rotationAngle of 45 is refused with a message and the stored
    // value stays as it was.
    const std::string problem = PolyPlanarProj::unmodelledValue(value, attrName, what);
    if (!problem.empty()) {
        error = prefix(node, set) + problem;
        return false;
    }
    const PlugKey key{attrPtr(attr), -1};
    // Registering a reader takes over the setting of the attribute, so the accepted value has to
    // be stored here, and afterSet is called once it is in place.
    storeNumber(node, key, value, true);
    afterSet(node, key);
    return true;
}

bool readIsPerspective(Node& node, const FileSetAttr& set, std::string& error) {
    return readModelledValue(node, set, error, PolyPlanarProj::isPerspective, "isPerspective",
                             "a projection through a camera");
}

bool readRotationAngle(Node& node, const FileSetAttr& set, std::string& error) {
    return readModelledValue(node, set, error, PolyPlanarProj::rotationAngle, "rotationAngle",
                             "a map turned on the plane");
}

// Registers one reader under several spellings, since a file may use the short or the long name of
// an attribute. A name that already has a reader gets the new one.
void readsFile(NodeType& type, std::initializer_list<const char*> names,
               FileAttributeReader reader) {
    for (const char* n : names) {
        type.fileAttributes[n] = reader;
    }
}

}  // namespace

void registerGeometryTypes() {
    QuietFaults quiet;
    addBuiltinType("transform", 0x5846524d, Transform::creator, Transform::initialize,
                   MFn::kTransform, "drawdb/geometry/transform");
    addBuiltinType("mesh", 0x444d5348, Mesh::creator, Mesh::initialize, MFn::kMesh,
                   "drawdb/geometry/mesh");
    // The lookup has to follow addBuiltinType, which is what makes the type findable by name; the
    // pointer is used without a check.
    NodeType* mesh = session().typeByName("mesh");
    // What Maya writes of a mesh in forms the graph does not hold.
    readsFile(*mesh, {"vt", "vrts"}, readVertices);
    readsFile(*mesh, {"ed", "edge"}, readEdges);
    readsFile(*mesh, {"fc", "face"}, readFaces);
    readsFile(*mesh, {"uvst", "uvSet"}, readUvSets);
    readsFile(*mesh, {"pt", "pnts"}, readTweaks);
    readsFile(*mesh, {"n", "normals"}, readNormals);
    readsFile(*mesh,
              {"cd", "cvd", "pd", "hfd", "covm", "cdvm", "gtag", "pv", "uvPivot", "clst",
               "colorSet", "vcs"},
              readIgnored);
    addBuiltinType("polySphere", 0x50535048, PolySphere::creator, PolySphere::initialize,
                   MFn::kPolySphere, "geometry");
    addBuiltinType("polyCube", 0x50435542, PolyCube::creator, PolyCube::initialize, MFn::kPolyCube,
                   "geometry");
    addBuiltinType("polyPlane", 0x50504c4e, PolyPlane::creator, PolyPlane::initialize,
                   MFn::kPolyMesh, "geometry");
    addBuiltinType("polyPlanarProj", 0x50505052, PolyPlanarProj::creator,
                   PolyPlanarProj::initialize, MFn::kPolyPlanProj, "geometry");
    NodeType* planar = session().typeByName("polyPlanarProj");
    readsFile(*planar, {"ics", "inputComponents"}, readInputComponents);
    readsFile(*planar, {"per", "isPerspective"}, readIsPerspective);
    readsFile(*planar, {"ra", "rotationAngle"}, readRotationAngle);
}

// Wraps a mesh as a data object that can travel through plugs. The geometry is shared and not
// copied, so it must not be modified after this call. The pointer may come from any source of a
// mesh here, including the cached one of a mesh node.
MObject makeMeshData(std::shared_ptr<const MeshGeometry> mesh) {
    auto d = std::make_shared<Data>(MFn::kMeshData);
    d->mesh = std::move(mesh);
    return Access::wrap(d);
}

// Takes either a mesh data object or a mesh node. Data gives the mesh it holds, while a node is
// evaluated first. Everything else gives null, which the callers in the nodes above replace with
// an empty mesh.
std::shared_ptr<const MeshGeometry> meshOf(const MObject& o) {
    if (auto d = dataOf(o)) {
        return d->dataKind == MFn::kMeshData ? d->mesh : nullptr;
    }
    Node* node = nodePtr(o);
    if (node == nullptr || node->kind() != MFn::kMesh) {
        return nullptr;
    }
    const Attr* out = attrPtr(Mesh::outMesh);
    // The kind alone does not prove that the node's type has this very attribute, so ownership is
    // checked before the key is used to evaluate it.
    if (!node->type->owns(out)) {
        return nullptr;
    }
    // Evaluation comes before the lookup, so that the slot read next holds a current mesh and not
    // one from before the last change.
    evaluate(*node, PlugKey{out, -1});
    const Slot* slot = node->findSlot(PlugKey{out, -1});
    if (slot == nullptr) {
        return nullptr;
    }
    auto d = dataOf(slot->data);
    return d ? d->mesh : nullptr;
}

// Reads a transform's values directly from the node, for use outside compute. Any other kind of
// node gives the defaults of TransformValues.
TransformValues transformValues(Node& node) {
    TransformValues v;
    if (node.kind() != MFn::kTransform) {
        return v;
    }
    auto read = [&](const MObject& attr, double out[3]) {
        const Attr* a = attrPtr(attr);
        // The children are read one at a time, as each is a plug of its own that may have its own
        // value or connection. The second test keeps the index within the attribute's children.
        for (int i = 0; i < 3 && i < static_cast<int>(a->children.size()); ++i) {
            out[i] = readNumber(node, PlugKey{a->children[static_cast<size_t>(i)].get(), -1});
        }
    };
    read(Transform::translate, v.translate);
    read(Transform::rotate, v.rotate);
    read(Transform::scale, v.scale);
    read(Transform::shear, v.shear);
    read(Transform::rotatePivot, v.rotatePivot);
    read(Transform::scalePivot, v.scalePivot);
    read(Transform::rotatePivotTranslate, v.rotatePivotTranslate);
    read(Transform::scalePivotTranslate, v.scalePivotTranslate);
    read(Transform::rotateAxis, v.rotateAxis);
    v.rotateOrder =
        static_cast<int>(readNumber(node, PlugKey{attrPtr(Transform::rotateOrder), -1}));
    v.inheritsTransform =
        readNumber(node, PlugKey{attrPtr(Transform::inheritsTransform), -1}) != 0.0;
    return v;
}

namespace {

// Points are row vectors, so the offset sits in the last row. A sign of -1 gives the inverse,
// which is how composeTransform moves a pivot to the origin and back.
MMatrix translation(const double t[3], double sign = 1.0) {
    MMatrix m;
    for (int i = 0; i < 3; ++i) {
        m.matrix[3][i] = sign * t[i];
    }
    return m;
}

MMatrix axisRotation(int axis, double degrees) {
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    MMatrix m;
    // The two axes that turn, taken in cyclic order: for Z (2) they are X (0) and Y (1). A turn of
    // 90 degrees about Z then gives row X the values (0, 1, 0), so the point (1, 0, 0) goes to (0,
    // 1, 0). The row and column of the turning axis stay as in the identity.
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    // Row vectors: the row of axis i turns towards axis j.
    m.matrix[i][i] = c;
    m.matrix[i][j] = s;
    m.matrix[j][i] = -s;
    m.matrix[j][j] = c;
    return m;
}

}  // namespace

MMatrix rotationMatrix(const double rotate[3], int order) {
    // The axes in the order they apply to a point.
    static const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                     {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    // An order outside 0 to 5 falls back to row 0, which is X, then Y, then Z, so the table is not
    // read out of bounds.
    const int* o = orders[order >= 0 && order < 6 ? order : 0];
    // The leftmost factor applies first. The angle is looked up by axis and not by position: with
    // order 5 the turns are Z by rotate[2], Y by rotate[1], then X by rotate[0].
    return axisRotation(o[0], rotate[o[0]]) * axisRotation(o[1], rotate[o[1]]) *
           axisRotation(o[2], rotate[o[2]]);
}

MMatrix composeTransform(const TransformValues& v) {
    MMatrix scale;
    for (int i = 0; i < 3; ++i) {
        scale.matrix[i][i] = v.scale[i];
    }
    MMatrix shear;
    // With row vectors, entry [1][0] adds shear XY times y to x, [2][0] adds XZ times z to x, and
    // [2][1] adds YZ times z to y.
    shear.matrix[1][0] = v.shear[0];
    shear.matrix[2][0] = v.shear[1];
    shear.matrix[2][1] = v.shear[2];
    // Read from left to right, as a point passes through: scale and shear about the scale pivot,
    // then the rotations about the rotate pivot, then the move. With a scale of 2 and a scale
    // pivot at x = 1, a point at x = 3 goes to 2, 4 and then 5, while the pivot itself stays put.
    // The order of the factors cannot be changed without changing the result. The rotateAxis part
    // is turned in XYZ order whatever rotateOrder says.
    return translation(v.scalePivot, -1.0) * scale * shear * translation(v.scalePivot) *
           translation(v.scalePivotTranslate) * translation(v.rotatePivot, -1.0) *
           rotationMatrix(v.rotateAxis, 0) * rotationMatrix(v.rotate, v.rotateOrder) *
           translation(v.rotatePivot) * translation(v.rotatePivotTranslate) *
           translation(v.translate);
}

MMatrix worldMatrixOf(Node& node) {
    MMatrix world;
    // Climbs from the node to the nearest transform, which may be the node itself. Stopping there
    // is essential: that transform's worldMatrix already contains its ancestors, so going on would
    // multiply them in twice. With no transform on the way the result is the identity.
    for (Node* n = &node; n != nullptr;) {
        if (n->kind() == MFn::kTransform) {
            // Element 0 of the array is the one evaluated. For a transform that is out of date
            // this runs Transform::compute, which comes back to this function for its parent.
            const PlugKey key{attrPtr(Transform::worldMatrix), 0};
            evaluate(*n, key);
            const Slot* slot = n->findSlot(key);
            return slot ? world * slot->matrix : world;
        }
        auto parent = n->dagParent.lock();
        n = parent.get();
    }
    return world;
}

bool isIntermediate(Node& node) {
    // Looked up by name because transform and mesh each add their own attribute of that name. A
    // node without a type or without the attribute counts as not intermediate.
    const Attr* io = node.type ? node.type->findAttr("intermediateObject") : nullptr;
    return io != nullptr && readNumber(node, PlugKey{io, -1}) != 0.0;
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
