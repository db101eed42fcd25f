// The dolvexEyeShader node as the loaded plug-in registers it: its attributes, its evaluation,
// and the report lines of its initialisation and compute.
#include "node_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <maya/MDataBlock.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>

#include "ocelon_node/eye_shader.h"

#include <functional>
#include <optional>

namespace {

using namespace ocelon_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every test here starts from a freshly loaded plug-in and one node, which the MEL commands
// address as eye1. Table-driven checks compare its attributes with kAttributes, while others set
// plugs and read outColor back, or call compute directly on the node's own data block. The
// failures of initialize need a fault in place before loading, so they run in EyeShaderInitialize,
// which has no such set-up.
class EyeShader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_node_plugin());
        m_node = create_eye_shader();
        ASSERT_FALSE(m_node.isNull());
    }
    MFnDependencyNode node() const { return MFnDependencyNode(m_node); }
    MPlug plug(const char* name) const { return node().findPlug(name, true); }
    // Gives null when the user node is of another class, which is why
    // ComputeLeavesChildPlugsAndInputsAlone asserts on it before calling compute.
    EyeShaderNode* user_node() const { return dynamic_cast<EyeShaderNode*>(node().userNode()); }

    MObject m_node;
};

enum class Kind { String, FloatMatrix, Point, Float, Color, Boolean };

// The expected state of one attribute. The kind decides which function set reads it back and which
// of the remaining fields are compared.
struct AttributeRow {
    const char* name;
    const char* short_name;
    Kind kind;
    // Three entries for a point or colour, one for a float or boolean. Scalars read element 0
    // without a check, so their rows must have a value. An empty list on a colour, as on outColor,
    // skips the default check.
    std::vector<double> default_value;
    // An empty limit is an expectation too: the attribute must then report that it has no such
    // limit.
    std::optional<double> min, soft_min, soft_max, max;
    bool keyable, storable, writable, appearance;
};

// The row order is itself tested: it must be the order in which the node lists these attributes.
const std::vector<AttributeRow> kAttributes = {
    {"file", "f", Kind::String, {}, {}, {}, {}, {}, true, true, true, false},
    {"gazeLocator", "gl", Kind::FloatMatrix, {}, {}, {}, {}, {}, true, true, true, true},
    {"eyePivot", "ep", Kind::Point, {0, 0, 0}, {}, {}, {}, {}, true, true, true, true},
    {"irisScaleX", "isx", Kind::Float, {0.4}, {}, 0.0, 1.0, {}, true, true, true, true},
    {"irisScaleY", "isy", Kind::Float, {0.4}, {}, 0.0, 1.0, {}, true, true, true, true},
    {"pupilScaleX", "psx", Kind::Float, {0.2}, {}, 0.0, 1.0, {}, true, true, true, true},
    {"pupilScaleY", "psy", Kind::Float, {0.2}, {}, 0.0, 1.0, {}, true, true, true, true},
    {"catEye", "ce", Kind::Float, {0.0}, {}, {}, {}, {}, true, true, true, true},
    {"pupilColor", "pc", Kind::Color, {0, 0, 0}, {}, {}, {}, {}, true, true, true, true},
    {"ior", "ior", Kind::Float, {1.5}, {}, {}, {}, {}, true, true, true, true},
    {"specularRoughness", "spr", Kind::Float, {0.5}, 0.015, 0.015, 1.0, {}, true, true, true, true},
    {"irisDepth", "ird", Kind::Float, {1.0}, 0.0, 0.0, 1.0, 1.0, true, true, true, true},
    {"enablePref", "epr", Kind::Boolean, {0.0}, {}, {}, {}, {}, true, true, true, true},
    {"outColor", "oc", Kind::Color, {}, {}, {}, {}, {}, false, false, false, true},
};

// Two passes: the first checks presence and order over the whole node, the second looks each row
// up by name and checks its details.
TEST_F(EyeShader, AttributesHaveTheirNamesTypesDefaultsLimitsAndFlagsInOrder) {
    std::vector<std::string> order;
    for (unsigned int i = 0; i < node().attributeCount(); ++i) {
        const MFnAttribute attr(node().attribute(i));
        const std::string name = attr.name().asChar();
        // The node also lists attributes that are not in the table, such as inherited ones and the
        // children of compounds. Keeping exact name matches drops them, and a missing, repeated or
        // moved attribute still makes the two lists differ. An attribute without a row goes
        // unnoticed, so a new one needs a row here.
        for (const AttributeRow& row : kAttributes) {
            if (name == row.name) {
                order.push_back(name);
            }
        }
    }
    std::vector<std::string> expected;
    for (const AttributeRow& row : kAttributes) {
        expected.push_back(row.name);
    }
    EXPECT_EQ(order, expected);

    for (const AttributeRow& row : kAttributes) {
        SCOPED_TRACE(row.name);
        const MObject object = node().attribute(row.name);
        const MFnAttribute attr(object);
        EXPECT_EQ(attr.shortName(), MString(row.short_name));
        EXPECT_EQ(attr.isKeyable(), row.keyable);
        EXPECT_EQ(attr.isStorable(), row.storable);
        EXPECT_EQ(attr.isWritable(), row.writable);
        EXPECT_TRUE(attr.isReadable());
        EXPECT_EQ(attr.affectsAppearance(), row.appearance);
        EXPECT_EQ(attr.isUsedAsFilename(), row.kind == Kind::String);

        switch (row.kind) {
            case Kind::String: {
                MFnTypedAttribute typed(object);
                EXPECT_EQ(typed.attrType(), MFnData::kString);
                MObject data;
                // The default of a typed attribute arrives as a data object, so a failed read must
                // end the test before the string is taken from it.
                ASSERT_TRUE(typed.getDefault(data));
                EXPECT_EQ(MFnStringData(data).string(), MString());
                break;
            }
            case Kind::FloatMatrix:
                EXPECT_EQ(MFnMatrixAttribute(object).matrixType(), MFnMatrixAttribute::kFloat);
                break;
            case Kind::Point:
            case Kind::Color: {
                MFnNumericAttribute numeric(object);
                EXPECT_EQ(numeric.unitType(), MFnNumericData::k3Float);
                EXPECT_EQ(numeric.isUsedAsColor(), row.kind == Kind::Color);
                if (!row.default_value.empty()) {
                    // No row expects -1, so a getDefault that succeeds without writing its results
                    // still fails the comparison.
                    float r = -1, g = -1, b = -1;
                    ASSERT_TRUE(numeric.getDefault(r, g, b));
                    // The floats are widened to double and compared exactly. That holds for the
                    // zeros in the table, but a default of 0.4 would come back as about
                    // 0.400000006 and fail, so such a row would need a tolerant matcher.
                    EXPECT_THAT(std::vector<double>({r, g, b}),
                                ElementsAreArray(row.default_value));
                }
                break;
            }
            case Kind::Float:
            case Kind::Boolean: {
                MFnNumericAttribute numeric(object);
                EXPECT_EQ(numeric.unitType(), row.kind == Kind::Float ? MFnNumericData::kFloat
                                                                      : MFnNumericData::kBoolean);
                double value = -1;
                ASSERT_TRUE(numeric.getDefault(value));
                // Both sides are narrowed to float here, so 0.4 in the table matches a default
                // kept in single precision.
                EXPECT_FLOAT_EQ(value, row.default_value[0]);
                double v = 0;
                std::optional<double> min, soft_min, soft_max, max;
                // The limit is copied only when the attribute has it and the read succeeds;
                // otherwise the optional stays empty and matches a row without that limit. The
                // comparison below is exact in double, so 0.015 must not have passed through a
                // float on its way.
                if (numeric.hasMin() && numeric.getMin(v))
                    min = v;
                if (numeric.hasSoftMin() && numeric.getSoftMin(v))
                    soft_min = v;
                if (numeric.hasSoftMax() && numeric.getSoftMax(v))
                    soft_max = v;
                if (numeric.hasMax() && numeric.getMax(v))
                    max = v;
                EXPECT_EQ(min, row.min);
                EXPECT_EQ(soft_min, row.soft_min);
                EXPECT_EQ(soft_max, row.soft_max);
                EXPECT_EQ(max, row.max);
                break;
            }
        }
    }
}

TEST_F(EyeShader, NewNodeShowsTheDefaultsAndLimitsHold) {
    EXPECT_FLOAT_EQ(plug("irisScaleX").asFloat(), 0.4f);
    EXPECT_FLOAT_EQ(plug("pupilScaleY").asFloat(), 0.2f);
    EXPECT_FLOAT_EQ(plug("ior").asFloat(), 1.5f);
    EXPECT_FLOAT_EQ(plug("specularRoughness").asFloat(), 0.5f);
    EXPECT_FLOAT_EQ(plug("irisDepth").asFloat(), 1.0f);
    EXPECT_FALSE(plug("enablePref").asBool());
    EXPECT_EQ(plug("file").asString(), MString());

    // specularRoughness has a floor but no ceiling; irisDepth is confined to 0..1; the scales
    // take any value.
    ASSERT_TRUE(run("setAttr eye1.specularRoughness 0.001"));
    // 0.001 lies below the hard minimum, so the plug keeps 0.015 instead.
    EXPECT_FLOAT_EQ(plug("specularRoughness").asFloat(), 0.015f);
    ASSERT_TRUE(run("setAttr eye1.specularRoughness 3"));
    EXPECT_FLOAT_EQ(plug("specularRoughness").asFloat(), 3.0f);
    ASSERT_TRUE(run("setAttr eye1.irisDepth 2"));
    EXPECT_FLOAT_EQ(plug("irisDepth").asFloat(), 1.0f);
    ASSERT_TRUE(run("setAttr eye1.irisDepth -1"));
    EXPECT_FLOAT_EQ(plug("irisDepth").asFloat(), 0.0f);
    // The soft maximum of 1.0 only shapes the slider range, so 7 is stored unchanged.
    ASSERT_TRUE(run("setAttr eye1.irisScaleX 7"));
    EXPECT_FLOAT_EQ(plug("irisScaleX").asFloat(), 7.0f);
    // ior has neither hard nor soft limits, so even a negative value is kept.
    ASSERT_TRUE(run("setAttr eye1.ior -2"));
    EXPECT_FLOAT_EQ(plug("ior").asFloat(), -2.0f);
}

TEST_F(EyeShader, OutColorFollowsPupilColorAndCannotBeSet) {
    // This read evaluates the output once with the default colour, so the values read after
    // setAttr show that the change caused a new evaluation.
    EXPECT_FLOAT_EQ(plug("outColor").child(0).asFloat(), 0.0f);
    ASSERT_TRUE(run("setAttr eye1.pupilColor 0.2 0.4 0.6"));
    const MPlug out = plug("outColor");
    EXPECT_FLOAT_EQ(out.child(0).asFloat(), 0.2f);
    EXPECT_FLOAT_EQ(out.child(1).asFloat(), 0.4f);
    EXPECT_FLOAT_EQ(out.child(2).asFloat(), 0.6f);

    // outColor is not writable, so the command must fail and leave the computed 0.2 in place.
    EXPECT_FALSE(run("setAttr eye1.outColor 1 1 1"));
    EXPECT_FLOAT_EQ(plug("outColor").child(0).asFloat(), 0.2f);
}

// Every input dirties outColor, the texture file included.
TEST_F(EyeShader, EachInputDirtiesOutColor) {
    // Each entry writes a value that differs from the default, for example 0.5 over an irisScaleX
    // of 0.4. The compound inputs eyePivot and pupilColor are changed through a single child, so
    // dirtying has to travel from the child to its parent and on to outColor.
    const std::vector<std::pair<const char*, std::function<MStatus(MPlug)>>> inputs = {
        {"gazeLocator",
         [](MPlug p) {
             // Row 3 of a Maya matrix holds the translation, so this moves the locator 2 units
             // along X and leaves its axes alone.
             MMatrix m;
             m[3][0] = 2.0;
             MObject data = MFnMatrixData().create(m);
             return p.setValue(data);
         }},
        {"eyePivot", [](MPlug p) { return p.child(1).setFloat(1.0f); }},
        {"irisScaleX", [](MPlug p) { return p.setFloat(0.5f); }},
        {"irisScaleY", [](MPlug p) { return p.setFloat(0.5f); }},
        {"pupilScaleX", [](MPlug p) { return p.setFloat(0.3f); }},
        {"pupilScaleY", [](MPlug p) { return p.setFloat(0.3f); }},
        {"catEye", [](MPlug p) { return p.setFloat(0.7f); }},
        {"pupilColor", [](MPlug p) { return p.child(2).setFloat(0.9f); }},
        {"ior", [](MPlug p) { return p.setFloat(1.3f); }},
        {"specularRoughness", [](MPlug p) { return p.setFloat(0.2f); }},
        {"irisDepth", [](MPlug p) { return p.setFloat(0.5f); }},
        {"file", [](MPlug p) { return p.setString("eye.png"); }},
        {"enablePref", [](MPlug p) { return p.setBool(true); }},
    };
    for (const auto& [name, change] : inputs) {
        SCOPED_TRACE(name);
        // Reading the output evaluates it and leaves it clean. Without this, the output would
        // still be dirty from the previous input, and the last check would pass whatever the
        // current input does.
        plug("outColor").child(0).asFloat();
        ASSERT_TRUE(user_node()->forceCache().isClean(EyeShaderNode::m_out_color_attr));
        ASSERT_TRUE(change(plug(name)));
        EXPECT_FALSE(user_node()->forceCache().isClean(EyeShaderNode::m_out_color_attr));
    }
}

TEST_F(EyeShader, ComputeLeavesChildPlugsAndInputsAlone) {
    EyeShaderNode* eye = user_node();
    ASSERT_NE(eye, nullptr);
    // With the node's own data block, compute can be called directly, plug by plug, without the
    // host choosing when to evaluate.
    MDataBlock data = eye->forceCache();
    // Cleared here so that the call counts checked after the loop cover only the compute calls
    // made in it.
    standin::maya::clear_faults();
    for (const char* name : {"outColorR", "outColorB", "pupilColor", "irisScaleX", "file"}) {
        // kUnknownParameter is how compute tells Maya that it does not handle a plug. Even the
        // children of outColor get it; only the parent plug is computed.
        EXPECT_EQ(eye->compute(plug(name), data).statusCode(), MStatus::kUnknownParameter) << name;
    }
    EXPECT_EQ(standin::maya::call_count("MDataBlock::inputValue"), 0);
    EXPECT_EQ(standin::maya::call_count("MDataBlock::outputValue"), 0);
    // The same data block succeeds for the parent plug, so the refusals above come from the choice
    // of plug and not from the block.
    EXPECT_EQ(eye->compute(plug("outColor"), data).statusCode(), MStatus::kSuccess);
}

// Each failing host call of compute is reported; the status of the last step is returned.
TEST_F(EyeShader, ComputeReportsEachFailedStepAndGoesOn) {
    EyeShaderNode* eye = user_node();
    MDataBlock data = eye->forceCache();
    // Each pair is a host function and the report expected when it fails. The numbers are fixed
    // text, so they must be kept in step with what compute reports.
    for (const auto& [function, line] : std::vector<std::pair<std::string, std::string>>{
             {"MDataBlock::inputValue", "eye_shader:261"},
             {"MDataBlock::outputValue", "eye_shader:266"},
             {"MDataBlock::setClean", "eye_shader:269"}}) {
        SCOPED_TRACE(function);
        standin::maya::clear_faults();
        standin::maya::fail_call(function, 1);
        standin::maya::StderrCapture err;
        const MStatus status = eye->compute(plug("outColor"), data);
        EXPECT_THAT(reports(err.text()), ElementsAre(line));
        // compute returns the status of setClean, its last step. A failed inputValue or
        // outputValue is reported but then replaced by the success of setClean, so only the third
        // case returns a failure.
        EXPECT_EQ(static_cast<bool>(status), function != "MDataBlock::setClean");
        EXPECT_EQ(standin::maya::call_count("MDataBlock::setClean"), 1);
    }
}

// One failing host call of initialize: its line, then the node registration's line when the
// failure is returned; nothing after a returned failure is made.
struct InitCase {
    const char* function;
    // Counted from 1: which call of this function during loading is made to fail.
    int occurrence;
    // The number expected after "eye_shader:" in the report. It also decides in the test whether
    // the failure is returned.
    int line;
};

// Lets googletest print a case as, say, MFnNumericAttribute::setMin#2.
std::ostream& operator<<(std::ostream& os, const InitCase& c) {
    return os << c.function << "#" << c.occurrence;
}

class EyeShaderInitialize : public ::testing::TestWithParam<InitCase> {};

TEST_P(EyeShaderInitialize, ReportsTheFailedCall) {
    const InitCase& c = GetParam();
    // The cases up to 61 set flags on the first attribute and are only reported; from 64 on, a
    // failure ends initialize. So setUsedAsFilename at 61 gives false and
    // MFnMatrixAttribute::create at 64 gives true. The bound must move if the reported numbers do.
    const bool returns = c.line > 61;
    // Set before loading, because registering the node type is what runs initialize.
    standin::maya::fail_call(c.function, c.occurrence);
    standin::maya::StderrCapture err;
    const MStatus status = load_node_plugin();
    const std::string text = err.text();

    std::vector<std::string> expected = {"eye_shader:" + std::to_string(c.line)};
    if (returns) {
        expected.push_back("main:119");
    }
    EXPECT_EQ(reports(text), expected) << text;
    EXPECT_EQ(static_cast<bool>(status), !returns);
    if (returns) {
        // The failing call must be the last one of its function: with setSoftMin failing at its
        // second call, the count stays at 2 although a full run makes six.
        EXPECT_EQ(standin::maya::call_count(c.function), c.occurrence);
        // initialize creates its attributes first, then adds them, then declares what affects
        // outColor. A failure while creating therefore allows no addAttribute, and a failure while
        // adding allows no attributeAffects.
        const bool adding = std::string(c.function) == "MPxNode::addAttribute";
        const bool affecting = std::string(c.function) == "MPxNode::attributeAffects";
        if (!adding && !affecting) {
            EXPECT_EQ(standin::maya::call_count("MPxNode::addAttribute"), 0);
        }
        if (!affecting) {
            EXPECT_EQ(standin::maya::call_count("MPxNode::attributeAffects"), 0);
        }
        EXPECT_FALSE(node_type_registered());
    } else {
        // One relation for each attribute in kAttributes except outColor itself: 14 rows less one.
        EXPECT_EQ(standin::maya::call_count("MPxNode::attributeAffects"), 13);
        EXPECT_TRUE(override_registered());
    }
}

std::vector<InitCase> init_cases() {
    std::vector<InitCase> cases = {
        {"MFnTypedAttribute::setKeyable", 1, 56},
        {"MFnTypedAttribute::setStorable", 1, 57},
        {"MFnTypedAttribute::setReadable", 1, 58},
        {"MFnTypedAttribute::setWritable", 1, 59},
        {"MFnAttribute::setUsedAsFilename", 1, 61},
        {"MFnMatrixAttribute::create", 1, 64},
        {"MFnMatrixAttribute::setKeyable", 1, 66},
        {"MFnMatrixAttribute::setAffectsAppearance", 1, 68},
        {"MFnNumericAttribute::createPoint", 1, 71},
        {"MFnNumericAttribute::createColor", 1, 131},
        {"MFnNumericAttribute::createColor", 2, 184},
        {"MFnNumericAttribute::setMin", 1, 149},
        {"MFnNumericAttribute::setMin", 2, 162},
        {"MFnNumericAttribute::setMax", 1, 168},
        {"MFnNumericAttribute::setWritable", 1, 186},
        {"MFnNumericAttribute::setStorable", 1, 188},
    };
    // The position in the list becomes the occurrence: {73, 133, 177} gives call 1 at 73, call 2
    // at 133 and call 3 at 177. The list must therefore follow call order without gaps, and a call
    // inserted in the middle needs its number at the same place.
    const auto add = [&](const char* function, std::vector<int> lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            cases.push_back({function, static_cast<int>(i + 1), lines[i]});
        }
    };
    add("MFnNumericAttribute::setDefault", {73, 133, 177});
    add("MFnNumericAttribute::create", {80, 91, 102, 113, 124, 140, 147, 160, 175});
    add("MFnNumericAttribute::setSoftMin", {82, 93, 104, 115, 151, 164});
    add("MFnNumericAttribute::setSoftMax", {84, 95, 106, 117, 153, 166});
    // Eleven entries against twelve for setAffectsAppearance: outColor, the last numeric
    // attribute, is expected not to be keyable and has no entry here.
    add("MFnNumericAttribute::setKeyable", {75, 86, 97, 108, 119, 126, 135, 142, 155, 170, 179});
    add("MFnNumericAttribute::setAffectsAppearance",
        {77, 88, 99, 110, 121, 128, 137, 144, 157, 172, 181, 190});
    add("MPxNode::addAttribute",
        {193, 195, 197, 199, 201, 203, 205, 207, 209, 212, 214, 216, 218, 221});
    add("MPxNode::attributeAffects",
        {224, 226, 228, 230, 232, 234, 236, 238, 241, 243, 245, 247, 249});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, EyeShaderInitialize, ::testing::ValuesIn(init_cases()),
                         [](const auto& info) {
                             std::string name = info.param.function;
                             // googletest accepts only letters, digits and underscores in these
                             // names, so the class and its colons are cut off. setKeyable then
                             // occurs for three classes with occurrence 1, and the line number
                             // keeps the names unique: setKeyable_1_line56, setKeyable_1_line66
                             // and setKeyable_1_line75.
                             name = name.substr(name.find("::") + 2);
                             return name + "_" + std::to_string(info.param.occurrence) + "_line" +
                                    std::to_string(info.param.line);
                         });

}  // namespace
