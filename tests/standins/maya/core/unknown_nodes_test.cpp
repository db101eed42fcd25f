// Scenes with node types that no loaded plug-in registers: they open, their nodes are kept as
// unknown nodes with what the file set and connected, and the rest of the scene works.
#include "test_nodes.h"

#include <maya/MFileIO.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class UnknownNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
    }
    // Writes the scene and opens it; the open succeeds.
    std::string open(const std::string& body) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        const std::string path = std::string(OCELON_BINARY_DIR) + "/unknown_" + name + ".ma";
        std::ofstream(path) << "//Maya ASCII 2024 scene\n" << body;
        standin::maya::clear_messages();
        EXPECT_TRUE(MFileIO::open(path.c_str()));
        return path;
    }
    static std::string run(const std::string& command) {
        MString result;
        EXPECT_TRUE(MGlobal::executeCommand(command.c_str(), result)) << command;
        return result.asChar();
    }
    static std::string typeOf(const std::string& node) {
        return MFnDependencyNode(standin::maya::find_node(node)).typeName().asChar();
    }
    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const auto& m : standin::maya::messages()) {
            EXPECT_NE(m.kind, standin::maya::MessageKind::Error) << m.text;
            if (m.kind == standin::maya::MessageKind::Warning) {
                out.push_back(m.text);
            }
        }
        return out;
    }
};

const char* kCharacter = R"(requires maya "2024";
requires -nodeType "aiStandardSurface" -nodeType "aiOptions" "mtoa" "5.3.1";
requires -nodeType "rigHelper" "studioRig" "2.0";
createNode transform -n "head";
	rename -uid "6E4F2A80-4C1B-8E34-9F1D-2B8A51C6D0E7";
createNode aiSkyDomeLight -n "domeShape" -p "head";
createNode aiStandardSurface -n "skin";
	setAttr ".base" 0.8;
	setAttr ".baseColor" -type "float3" 0.9 0.7 0.6 ;
	setAttr ".subsurfaceType" -type "string" "randomwalk";
	setAttr ".xf" -type "matrix" 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1;
	setAttr -s 2 ".weights[0:1]" 0.25 0.75;
	setAttr ".faces" -type "polyFaces" f 3 0 1 2 ;
createNode aiStandardSurface -n "cornea";
createNode rigHelper -n "blink";
	setAttr ".amount" 2;
createNode graphTestNode -n "iris";
	setAttr ".ia" 3;
createNode graphTestNode -n "pupil";
createNode shadingEngine -n "skinSG";
connectAttr "skin.outColor" "skinSG.ss";
connectAttr "blink.amount" "iris.ia";
connectAttr "iris.sum" "cornea.specular";
connectAttr "iris.oc" "cornea.transmission";
connectAttr "cornea.outAlpha" "skin.opacity";
connectAttr "iris.sum" "pupil.ia";
)";

// Each plug-in that is not found and each type of no loaded plug-in is reported once, with the
// file and line; no error is reported and the open succeeds.
TEST_F(UnknownNodesTest, WarnsPerPluginAndType) {
    const std::string path = open(kCharacter);
    const std::string at = "file: " + path + " line ";
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  at + "3: Required plug-in \"mtoa\" could not be loaded.",
                  at + "4: Required plug-in \"studioRig\" could not be loaded.",
                  at + "7: Unrecognized node type 'aiSkyDomeLight': its nodes are kept as "
                       "unknown nodes for this session.",
                  at + "8: Unrecognized node type 'aiStandardSurface' of the plug-in \"mtoa\": "
                       "its nodes are kept as unknown nodes for this session.",
                  at + "16: Unrecognized node type 'rigHelper' of the plug-in \"studioRig\": its "
                       "nodes are kept as unknown nodes for this session.",
              }));
}

// The nodes keep their names and what they stand for; under a DAG parent they are DAG nodes.
TEST_F(UnknownNodesTest, NodesStandForTheirTypes) {
    open(kCharacter);
    struct Row {
        const char* node;
        const char* type;
        const char* realClass;
        const char* plugin;
    };
    for (const Row& r : {Row{"skin", "unknown", "aiStandardSurface", "mtoa"},
                         Row{"cornea", "unknown", "aiStandardSurface", "mtoa"},
                         Row{"blink", "unknown", "rigHelper", "studioRig"},
                         Row{"domeShape", "unknownDag", "aiSkyDomeLight", ""}}) {
        EXPECT_EQ(typeOf(r.node), r.type) << r.node;
        EXPECT_EQ(run(std::string("unknownNode -q -realClassName ") + r.node), r.realClass);
        EXPECT_EQ(run(std::string("unknownNode -q -plugin ") + r.node), r.plugin);
    }
    EXPECT_TRUE(standin::maya::find_node("domeShape").hasFn(MFn::kDagNode));
    EXPECT_TRUE(standin::maya::find_node("skin").hasFn(MFn::kDependencyNode));
    EXPECT_EQ(typeOf("iris"), "graphTestNode");
    EXPECT_EQ(standin::maya::nodes_of_type("unknown").size(), 3u);
}

// What the file set is kept as it was set; what no attribute can be made for is kept as text.
TEST_F(UnknownNodesTest, SetValuesAreKept) {
    open(kCharacter);
    EXPECT_EQ(run("getAttr skin.base"), "0.8");
    EXPECT_EQ(run("getAttr skin.baseColor"), "0.9 0.7 0.6");
    EXPECT_EQ(run("getAttr -type skin.baseColor"), "float3");
    EXPECT_EQ(run("getAttr skin.subsurfaceType"), "randomwalk");
    EXPECT_EQ(run("getAttr skin.xf"), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    EXPECT_EQ(run("getAttr blink.amount"), "2");
    EXPECT_EQ(run("objExists skin.faces"), "0");
}

// Connections to and from unknown nodes are kept; known nodes downstream still compute, and a
// plug fed by an unknown node counts as connected.
TEST_F(UnknownNodesTest, ConnectionsAreKept) {
    open(kCharacter);
    const auto plug = [](const char* node, const char* attr) {
        return MFnDependencyNode(standin::maya::find_node(node)).findPlug(attr, true);
    };
    EXPECT_EQ(plug("skinSG", "surfaceShader").source().name(), "skin.outColor");
    EXPECT_TRUE(plug("iris", "inputA").isDestination());
    EXPECT_EQ(plug("cornea", "specular").source().name(), "iris.sum");
    EXPECT_EQ(plug("cornea", "transmission").numChildren(), 3u);
    EXPECT_EQ(plug("skin", "opacity").source().name(), "cornea.outAlpha");
    // blink.amount (2) feeds iris.inputA; pupil.inputA = iris.sum = 4; pupil.sum = 8.
    EXPECT_EQ(run("getAttr pupil.sum"), "8");
    run("setAttr blink.amount 5");
    EXPECT_EQ(run("getAttr pupil.sum"), "20");
}

// A node of an unknown type gets DAG children and becomes an unknown transform; outside a
// scene file an unknown type is still an error.
TEST_F(UnknownNodesTest, UnknownParentsAndCommands) {
    open("createNode rigRoot -n \"root\";\ncreateNode transform -n \"eyes\" -p \"root\";\n");
    EXPECT_EQ(typeOf("root"), "unknownTransform");
    EXPECT_TRUE(standin::maya::find_node("root").hasFn(MFn::kDagNode));
    EXPECT_EQ(MFnDagNode(standin::maya::find_node("eyes")).fullPathName(), "|root|eyes");
    standin::maya::clear_messages();
    EXPECT_FALSE(MGlobal::executeCommand("createNode rigRoot"));
    ASSERT_EQ(standin::maya::messages().size(), 1u);
    EXPECT_EQ(standin::maya::messages()[0].text, "createNode: Unknown object type: rigRoot");
}

}  // namespace
