// What every scene of the host has and scene files rely on: the default nodes, the attributes
// of every node, the host's own node types, and attributes added with addAttr.
#include "test_nodes.h"

#include <maya/MFileIO.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs small Maya ASCII scenes through the host and checks what its built-in nodes report
// afterwards. Each test starts from a reset session with the test node types registered; open()
// puts a body under a two-line header, writes it to a file, clears the message log and opens it.
// The tests then read values as text with get(), inspect nodes through find_node and function
// sets, and look in messages() for what was warned of or failed. Because open() clears the log
// first, messages() covers just the last open and whatever ran after it.
class HostNodes : public ::testing::Test {
protected:
    void SetUp() override {
        // The session outlives a single test, so it is emptied first and the types are registered
        // into the fresh one.
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
    }
    // Writes the scene and opens it; true when it opened without errors.
    bool open(const std::string& body) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name is part of the file name, so tests running side by side do not overwrite
        // each other's scene. A test that calls open() several times reuses its file.
        const std::string path = std::string(OCELON_BINARY_DIR) + "/host_nodes_" + name + ".ma";
        std::ofstream(path) << "//Maya ASCII 2024 scene\nrequires maya \"2024\";\n" << body;
        standin::maya::clear_messages();
        // The status converts to true only on success. One failed statement in the body therefore
        // gives false, even though the statements after it were still run.
        return MFileIO::open(path.c_str());
    }
    // A failed getAttr marks the test as failed without stopping it, and prints the plug to tell
    // which row it was. Values come back as text, so callers compare with strings such as "1 2 3".
    static std::string get(const std::string& plug) {
        MString result;
        EXPECT_TRUE(MGlobal::executeCommand(("getAttr " + plug).c_str(), result)) << plug;
        return result.asChar();
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& m : standin::maya::messages()) {
            // Warnings and errors are both kept, in logged order. An empty list thus means that a
            // scene opened silently, which is stricter than open() returning true.
            if (m.kind != standin::maya::MessageKind::Info) {
                out.push_back(m.text);
            }
        }
        return out;
    }
};

// Each default node of a new scene is there with its type, flagged default.
TEST_F(HostNodes, NewSceneHasTheDefaultNodes) {
    ASSERT_TRUE(MFileIO::newFile(true));
    const struct {
        const char* name;
        const char* type;
    } rows[] = {
        {"time1", "time"},
        {"renderPartition", "partition"},
        {"renderGlobalsList1", "renderGlobalsList"},
        {"defaultShaderList1", "defaultShaderList"},
        {"defaultTextureList1", "defaultTextureList"},
        {"postProcessList1", "postProcessList"},
        {"defaultRenderingList1", "defaultRenderingList"},
        {"defaultRenderUtilityList1", "defaultRenderUtilityList"},
        {"lightList1", "lightList"},
        {"defaultLightSet", "objectSet"},
        {"defaultObjectSet", "objectSet"},
        {"initialShadingGroup", "shadingEngine"},
        {"initialParticleSE", "shadingEngine"},
        {"initialMaterialInfo", "materialInfo"},
        {"lambert1", "lambert"},
        {"standardSurface1", "standardSurface"},
        {"particleCloud1", "particleCloud"},
        {"defaultRenderGlobals", "renderGlobals"},
        {"defaultResolution", "resolution"},
        {"hardwareRenderingGlobals", "hardwareRenderingGlobals"},
        {"defaultHardwareRenderGlobals", "hwRenderGlobals"},
        {"hardwareRenderGlobals", "hwRenderGlobals"},
        {"defaultColorMgtGlobals", "colorManagementGlobals"},
        {"characterPartition", "partition"},
        {"ikSystem", "ikSystem"},
        {"sequenceManager1", "sequenceManager"},
        {"strokeGlobals", "strokeGlobals"},
        {"globalCacheControl", "globalCacheControl"},
        {"hyperGraphLayout", "hyperLayout"},
        {"shapeEditorManager", "shapeEditorManager"},
        {"poseInterpolatorManager", "poseInterpolatorManager"},
        {"dof1", "dof"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MObject node = standin::maya::find_node(row.name);
        // The checks below need a real node, so a missing one ends the test here; the trace names
        // the row.
        ASSERT_FALSE(node.isNull());
        const MFnDependencyNode fn(node);
        EXPECT_EQ(std::string(fn.typeName().asChar()), row.type);
        EXPECT_TRUE(fn.isDefaultNode());
    }
    // The initial shading group shades with lambert1 and is in the render partition.
    EXPECT_EQ(MFnDependencyNode(standin::maya::find_node("initialShadingGroup"))
                  .findPlug("surfaceShader", true)
                  .source()
                  .name(),
              MString("lambert1.outColor"));
    // A set joins a partition through a connection that leaves the set, so its partition plug is
    // the source end, unlike surfaceShader above, which is a destination.
    EXPECT_TRUE(MFnDependencyNode(standin::maya::find_node("initialShadingGroup"))
                    .findPlug("partition", true)
                    .isSource());
}

// Every node has the standard attributes, a plug-in's and the host's, modelled or held open.
TEST_F(HostNodes, EveryNodeHasTheStandardAttributes) {
    ASSERT_TRUE(open(R"(createNode graphTestNode -n "plugin";
createNode transform -n "xf";
createNode mesh -n "shape" -p "xf";
createNode shadingEngine -n "sg";
createNode displayLayer -n "layer";
)"));
    const struct {
        const char* name;
        const char* shortName;
        const char* value;  // as getAttr gives it, empty for message
    } rows[] = {
        {"message", "msg", ""},    {"caching", "cch", "0"},
        {"frozen", "fzn", "0"},    {"isHistoricallyInteresting", "ihi", "2"},
        {"nodeState", "nds", "0"}, {"binMembership", "bnm", ""},
    };
    // The list mixes a plug-in node, a transform, a shape, a set, a display layer and time1, which
    // the body does not create because the scene already has it.
    for (const char* node : {"plugin", "xf", "shape", "sg", "layer", "time1"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(node) + "." + row.name);
            const MFnDependencyNode fn(standin::maya::find_node(node));
            const MPlug byLong = fn.findPlug(row.name, true);
            ASSERT_FALSE(byLong.isNull());
            // Both names must lead to the same plug, not to two attributes that happen to look
            // alike.
            EXPECT_EQ(fn.findPlug(row.shortName, true), byLong);
            // A message attribute carries no value to read, so only its plug is checked.
            // binMembership is read like the others and must give empty text.
            if (std::string(row.name) != "message") {
                EXPECT_EQ(get(std::string(node) + "." + row.shortName), row.value);
            }
        }
    }
    // Sets have their flags and partition, and the message of a plug-in node connects.
    MString result;
    // The scene connects nothing, so this makes the first connection, by short names on both ends.
    EXPECT_TRUE(MGlobal::executeCommand("connectAttr plugin.msg sg.dnsm[0]", result));
    EXPECT_TRUE(MGlobal::executeCommand("setAttr sg.ro 1", result));
    EXPECT_EQ(get("sg.ro"), "1");
    // Nothing sets mwc, so -1 is its default, whereas the 1 of ro above was set just before.
    EXPECT_EQ(get("sg.mwc"), "-1");
}

// What scene files set on transforms and shapes is taken and kept.
TEST_F(HostNodes, DagNodesTakeWhatFilesSetOnThem) {
    // A plug that starts with a dot belongs to the node created last, so the order of the lines
    // decides whether xf or shape is set.
    ASSERT_TRUE(open(R"(createNode transform -n "xf";
	setAttr ".v" no;
	setAttr ".ove" yes;
	setAttr ".ovc" 17;
	setAttr ".hio" yes;
createNode mesh -n "shape" -p "xf";
	setAttr -k off ".v";
	setAttr ".io" yes;
	setAttr ".tmp" yes;
	setAttr ".ovdt" 2;
	setAttr ".lodv" no;
)"));
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element to index.
    EXPECT_TRUE(messages().empty()) << messages()[0];
    // yes and no read back as 1 and 0. shape.v stays 1 because its line has only the -k flag and
    // no value, and shape.ovv is never set, so both show defaults.
    const struct {
        const char* plug;
        const char* value;
    } rows[] = {{"xf.v", "0"},       {"xf.ove", "1"},   {"xf.ovc", "17"},   {"xf.hio", "1"},
                {"shape.v", "1"},    {"shape.io", "1"}, {"shape.tmp", "1"}, {"shape.ovdt", "2"},
                {"shape.lodv", "0"}, {"shape.ovv", "1"}};
    for (const auto& row : rows) {
        EXPECT_EQ(get(row.plug), row.value) << row.plug;
    }
}

// The host's own types open silently as such nodes, with what the file sets and connects;
// a DAG one keeps its parent. A plug-in type that nothing registers is still warned about.
TEST_F(HostNodes, HostTypesOpenSilently) {
    // The unregistered type gives a warning and not an error, so the open still succeeds. The
    // select line makes defaultResolution the target of the ".pa" that follows.
    ASSERT_TRUE(open(R"(createNode transform -s -n "cam";
createNode camera -s -n "camShape" -p "cam";
	setAttr -k off ".v" no;
	setAttr ".fl" 35;
	setAttr ".imn" -type "string" "persp";
createNode displayLayerManager -n "layerManager";
createNode displayLayer -n "defaultLayer";
	setAttr ".ufem" -type "stringArray" 0  ;
createNode script -n "config";
	setAttr ".b" -type "string" "playbackOptions -min 1 -max 120";
createNode dolvexLikeType -n "plugged";
connectAttr "layerManager.dli[0]" "defaultLayer.id";
connectAttr "config.msg" ":defaultRenderingList1.r" -na;
connectAttr "layerManager.msg" ":defaultRenderingList1.r" -na;
select -ne :defaultResolution;
	setAttr ".pa" 1;
)"));
    const std::vector<std::string> said = messages();
    // Exactly one message means that the host's types caused none. The test stops otherwise, since
    // the next check indexes the list.
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[0]);
    EXPECT_NE(said[0].find("Unrecognized node type 'dolvexLikeType'"), std::string::npos);
    const struct {
        const char* node;
        const char* type;
    } types[] = {{"camShape", "camera"}, {"defaultLayer", "displayLayer"}, {"config", "script"}};
    for (const auto& t : types) {
        EXPECT_EQ(
            std::string(MFnDependencyNode(standin::maya::find_node(t.node)).typeName().asChar()),
            t.type);
    }
    EXPECT_TRUE(standin::maya::find_node("camShape").hasFn(MFn::kDagNode));
    EXPECT_EQ(get("camShape.fl"), "35");
    EXPECT_EQ(get("camShape.imn"), "persp");
    EXPECT_EQ(get("config.b"), "playbackOptions -min 1 -max 120");
    EXPECT_EQ(get("defaultResolution.pa"), "1");
    const MFnDependencyNode list(standin::maya::find_node("defaultRenderingList1"));
    // The elements read below exist only on an array plug, so this is settled first.
    MPlug r = list.findPlug("r", true);
    ASSERT_TRUE(r.isArray());
    // Each -na connection takes the next free element, so the two land on 0 and 1 in file order.
    // The file writes msg, but a plug's name gives the long form, message.
    EXPECT_EQ(r.elementByLogicalIndex(0).source().name(), MString("config.message"));
    EXPECT_EQ(r.elementByLogicalIndex(1).source().name(), MString("layerManager.message"));
    EXPECT_TRUE(MFnDependencyNode(standin::maya::find_node("defaultLayer"))
                    .findPlug("id", true)
                    .isDestination());
}

// addAttr as scene files write it: each form gives an attribute that setAttr, getAttr and
// connectAttr work on, dynamic on its node only.
TEST_F(HostNodes, AddAttrForms) {
    // The compound comes before its three children, which name it with -p, and all of them come
    // before the setAttr that fills it. The connections stand last because they need both nodes.
    ASSERT_TRUE(open(R"(createNode transform -n "a";
	addAttr -ci true -h true -sn "dss" -ln "defaultSurfaceShader" -dt "string";
	addAttr -ci true -k true -sn "on" -ln "switch" -min 0 -max 1 -at "bool";
	addAttr -ci true -sn "cnt" -ln "count" -dv 3 -min 0 -max 10 -at "long";
	addAttr -ci true -sn "wt" -ln "weight" -dv 0.5 -at "double";
	addAttr -ci true -sn "pos" -ln "position" -at "double3" -nc 3;
	addAttr -ci true -sn "posx" -ln "positionX" -at "double" -p "position";
	addAttr -ci true -sn "posy" -ln "positionY" -at "double" -p "position";
	addAttr -ci true -sn "posz" -ln "positionZ" -at "double" -p "position";
	addAttr -ci true -sn "md" -ln "mode" -min 0 -max 2 -en "off:on:auto" -at "enum";
	addAttr -ci true -sn "lnk" -ln "link" -at "message";
	addAttr -ci true -m -sn "lnks" -ln "links" -at "message";
	addAttr -ci true -sn "xf" -ln "offsetMatrix" -at "matrix";
	setAttr ".dss" -type "string" "lambert1";
	setAttr ".on" yes;
	setAttr ".cnt" 42;
	setAttr ".pos" -type "double3" 1 2 3 ;
	setAttr ".md" 2;
	setAttr ".xf" -type "matrix" 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1;
createNode transform -n "b";
connectAttr "b.msg" "a.lnk";
connectAttr "b.msg" "a.lnks" -na;
connectAttr "a.wt" "b.tx";
)")) << (messages().empty() ? "" : messages()[0]);
    // Success alone would let a warning through, so the log is checked as well.
    EXPECT_TRUE(messages().empty()) << messages()[0];
    // The file sets by short name and these rows read by long name. count starts at 3, is set to
    // 42 and is held to 10. weight is never set, so its default of 0.5 is what reaches b.tx
    // through the connection.
    const struct {
        const char* plug;
        const char* value;
    } rows[] = {
        {"a.defaultSurfaceShader", "lambert1"},
        {"a.switch", "1"},
        {"a.count", "10"},  // held to its maximum
        {"a.weight", "0.5"},
        {"a.position", "1 2 3"},
        {"a.positionY", "2"},
        {"a.mode", "2"},
        {"a.offsetMatrix", "2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1"},
        {"b.tx", "0.5"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(get(row.plug), row.value) << row.plug;
    }
    const MFnDependencyNode a(standin::maya::find_node("a"));
    EXPECT_TRUE(MFnAttribute(a.attribute("weight")).isDynamic());
    // translate comes with the transform type, so it is the counterexample to the added weight.
    EXPECT_FALSE(MFnAttribute(a.attribute("translate")).isDynamic());
    EXPECT_TRUE(MFnAttribute(a.attribute("switch")).isKeyable());
    EXPECT_TRUE(MFnAttribute(a.attribute("defaultSurfaceShader")).isHidden());
    EXPECT_TRUE(a.findPlug("links", true).isArray());
    EXPECT_EQ(a.findPlug("link", true).source().name(), MString("b.message"));
    // b is a transform too, so this shows that addAttr changes one node and not its type.
    EXPECT_FALSE(MFnDependencyNode(standin::maya::find_node("b")).hasAttribute("weight"));
}

// An addAttr that cannot be taken fails its statement with the reason; the rest is read.
TEST_F(HostNodes, AddAttrErrors) {
    // The rows are a name the transform already has, a data type that is not taken, a parent that
    // was never added, no name at all, and a default that is not a number.
    const struct {
        const char* statement;
        const char* error;
    } rows[] = {
        {"addAttr -ln \"translate\" -at \"double\";", "has an attribute of that name"},
        {"addAttr -ln \"curve\" -dt \"nurbsCurve\";", "'nurbsCurve' of 'curve' is not supported"},
        {"addAttr -ln \"c\" -at \"double\" -p \"nothing\";", "is not a compound being added"},
        {"addAttr -at \"double\";", "A long or short name must be given"},
        {"addAttr -ln \"w\" -dv \"x\" -at \"double\";", "Invalid default value: x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.statement);
        EXPECT_FALSE(open(std::string("createNode transform -n \"a\";\n\t") + row.statement +
                          "\ncreateNode transform -n \"after\";\n"));
        // Further messages may follow the one for the statement, so the expected text may be in
        // any of them.
        bool found = false;
        for (const std::string& m : messages()) {
            found = found || m.find(row.error) != std::string::npos;
        }
        EXPECT_TRUE(found) << (messages().empty() ? "" : messages()[0]);
        // "after" is created below the bad statement, so its presence proves that reading went on.
        EXPECT_FALSE(standin::maya::find_node("after").isNull());
    }
}

}  // namespace
