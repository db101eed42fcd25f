// The prim-writer base: what PostExport does with the samples a writer wrote.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/primWriter.h>
#include <standin/mayausd/write_job.h>

#include <gtest/gtest.h>
#include <maya/MFnDependencyNode.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/stage.h>

#include <string>
#include <vector>

// Checks what PostExport leaves on an attribute after none, one or two timed writes. For each row
// the test writes at the default time, then at the row's frames, calls PostExport, and reads back
// the default value and the remaining samples. A single sample is turned into the default value,
// while two samples stay and leave the default as it was.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Writes the frame number, or 0 at the default time, into attribute "value".
class FrameWriter : public UsdMayaPrimWriter {
public:
    FrameWriter(const SdfPath& path, UsdMayaWriteJobContext& ctx)
        : UsdMayaPrimWriter(MFnDependencyNode(), path, ctx) {
        // The prim must be set before the first Write, which creates its attribute on
        // GetUsdPrim().
        _SetUsdPrim(GetUsdStage()->DefinePrim(path));
    }

    void Write(const UsdTimeCode& usdTime) override {
        UsdMayaPrimWriter::Write(usdTime);
        const float value = usdTime.IsDefault() ? 0.f : static_cast<float>(usdTime.GetValue());
        GetUsdPrim()
            .CreateAttribute(TfToken("value"), SdfValueTypeNames->Float)
            .Set(value, usdTime);
    }
};

TEST(MayaUsdPrimWriter, PostExportMakesSingleSamplesStatic) {
    struct Row {
        std::vector<double> frames;  // written after the default time
        float fallback;              // the default value after PostExport
        std::vector<double> samples;
    };
    // All rows share this stage, so each writer gets its own prim path, /p0, /p1 and /p2;
    // otherwise samples of an earlier row would show up in a later one.
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    standin::mayausd::WriteJobContext context(UsdMayaJobExportArgs(), stage);
    int index = 0;
    for (const Row& row :
         {Row{{}, 0.f, {}}, Row{{1.0}, 1.f, {}}, Row{{1.0, 2.0}, 0.f, {1.0, 2.0}}}) {
        SCOPED_TRACE(index);
        FrameWriter writer(SdfPath("/p" + std::to_string(index++)), context);
        // For the row {1.0} this writes default 0, then sample 1 at frame 1; PostExport leaves
        // default 1 and no samples.
        writer.Write(UsdTimeCode::Default());
        for (double frame : row.frames) {
            writer.Write(UsdTimeCode(frame));
        }
        writer.PostExport();
        const UsdAttribute attr = writer.GetUsdPrim().GetAttribute(TfToken("value"));
        // No row expects -1, so a Get that fails cannot look like a match.
        float value = -1.f;
        EXPECT_TRUE(attr.Get(&value, UsdTimeCode::Default()));
        EXPECT_EQ(value, row.fallback);
        std::vector<double> samples;
        attr.GetTimeSamples(&samples);
        EXPECT_EQ(samples, row.samples);
    }
}

}  // namespace
