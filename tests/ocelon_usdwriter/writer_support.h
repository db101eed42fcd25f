// Scene set-up for the writer tests: the node plug-in loaded, nodes made through the command
// language, a job context over a stage in memory.
#pragma once

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include <gtest/gtest.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <pxr/usd/usd/stage.h>

#include <memory>
#include <string>

namespace ocelon_test {

inline void run(const std::string& command) {
    ASSERT_EQ(MGlobal::executeCommand(MString(command.c_str())), MStatus::kSuccess) << command;
}

inline MObject create_eye(const std::string& name) {
    MObject node;
    [&] {
        run("createNode dolvexEyeShader -n \"" + name + "\"");
        node = standin::maya::find_node(name);
        ASSERT_FALSE(node.isNull()) << name;
    }();
    return node;
}

class MayaSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so"),
                  MStatus::kSuccess);
        run("file -new");  // each test starts from an empty scene, also when run in one process
    }

    PXR_NS::UsdStageRefPtr stage = PXR_NS::UsdStage::CreateInMemory();
    std::unique_ptr<standin::mayausd::WriteJobContext> context =
        std::make_unique<standin::mayausd::WriteJobContext>(PXR_NS::UsdMayaJobExportArgs(), stage);
};

// A scene exported with mayaUSDExport: mayaUsd's plug-in and the writer loaded.
class MayaExportTest : public MayaSceneTest {
protected:
    void SetUp() override {
        MayaSceneTest::SetUp();
        ASSERT_EQ(standin::maya::load_plugin(standin::mayausd::plugin_path()), MStatus::kSuccess);
        ASSERT_EQ(standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_usdwriter.so"),
                  MStatus::kSuccess);
    }
};

}  // namespace ocelon_test
