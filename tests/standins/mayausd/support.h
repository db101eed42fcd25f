// Scene set-up for the stand-in's tests: the test node plug-in and the command language.
#pragma once

#include <standin/maya/session.h>

#include <gtest/gtest.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MString.h>

#include <string>

namespace mayausd_test {

inline void run(const std::string& command) {
    ASSERT_EQ(MGlobal::executeCommand(MString(command.c_str())), MStatus::kSuccess) << command;
}

inline MPlug plug(const std::string& node, const std::string& attribute) {
    const MFnDependencyNode fn(standin::maya::find_node(node));
    return fn.findPlug(MString(attribute.c_str()), true);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(standin::maya::load_plugin(MAYAUSD_TEST_NODE_PLUGIN), MStatus::kSuccess);
    }
};

}  // namespace mayausd_test
