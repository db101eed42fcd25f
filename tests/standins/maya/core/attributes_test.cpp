// Attribute definitions: types, defaults, limits, flags, compound children; clamping of values.
#include "test_nodes.h"

#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>

#include <standin/maya/session.h>

#include <gtest/gtest.h>

namespace {

// Checks what attribute definitions report about themselves and what node plugs do with the values
// put into them. Each test starts from a fresh session with the test types registered and one
// limitTestNode named lim. Definitions are read by attaching function sets to LimitTestNode's
// static attribute objects, while stored values are read and set through plug(), which looks names
// up on that node. ClampTest reuses the same fixture and runs one test body over a table of set
// and expected values.
class AttributesTest : public ::testing::Test {
protected:
    // Order matters: the reset clears the session, and a node can be created only once its type is
    // registered. A failed ASSERT here also keeps the test body from running, so tests can use
    // node without checking it.
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
        node = make_node("limitTestNode", "lim");
        ASSERT_FALSE(node.isNull());
    }
    MPlug plug(const char* name) { return MFnDependencyNode(node).findPlug(name, true); }
    MObject node;
};

TEST_F(AttributesTest, NumericAttributeKeepsDefaultLimitsAndFlags) {
    MFnNumericAttribute fn(LimitTestNode::clamped);
    EXPECT_EQ(fn.unitType(), MFnNumericData::kFloat);
    EXPECT_EQ(fn.name(), "clamped");
    EXPECT_EQ(fn.shortName(), "cl");
    // Starts at a value no check below expects. Each later getter also expects a number different
    // from the one before it (0.25, 0, 1, 0.5), so a getter that reports success without writing v
    // is caught.
    double v = -1;
    ASSERT_TRUE(fn.getDefault(v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    ASSERT_TRUE(fn.getMin(v));
    EXPECT_EQ(v, 0.0);
    ASSERT_TRUE(fn.getMax(v));
    EXPECT_EQ(v, 1.0);
    ASSERT_TRUE(fn.getSoftMax(v));
    EXPECT_EQ(v, 0.5);
    EXPECT_TRUE(fn.isKeyable());
    // Host defaults of what was not set.
    EXPECT_TRUE(fn.isReadable());
    EXPECT_TRUE(fn.isWritable());
    EXPECT_TRUE(fn.isStorable());
    EXPECT_TRUE(fn.isConnectable());
    EXPECT_FALSE(fn.isHidden());
    EXPECT_FALSE(fn.affectsAppearance());

    MFnNumericAttribute floorFn(LimitTestNode::floor);
    EXPECT_TRUE(floorFn.hasMin());
    EXPECT_FALSE(floorFn.hasMax());
    // A limit that was not set is reported by a failed status, so v must not be read after this
    // call.
    EXPECT_FALSE(floorFn.getMax(v));
    EXPECT_FALSE(floorFn.hasSoftMin());

    // The float default is held in single precision.
    float f = 0;
    MFnNumericAttribute freeFn(LimitTestNode::free);
    ASSERT_TRUE(freeFn.getDefault(f));
    // The comparison is exact on purpose: 0.4f widened to double is about 0.400000006, not 0.4, so
    // both sides have to stay float.
    EXPECT_EQ(f, 0.4f);
    EXPECT_EQ(plug("free").asFloat(), 0.4f);
}

TEST_F(AttributesTest, ColorAndPointHaveNamedFloatChildren) {
    MFnNumericAttribute n;
    // Creating an attribute also attaches n to it, so the calls on n below address the colour
    // until createPoint moves n on to the point.
    MObject color = n.createColor("pupilColor", "pc");
    EXPECT_EQ(n.unitType(), MFnNumericData::k3Float);
    EXPECT_TRUE(n.isUsedAsColor());
    ASSERT_TRUE(n.setDefault(0.2f, 0.4f, 0.6f));
    // One row per child in index order, long name first and short name second. The suffix letter
    // is appended to both names of the parent.
    const char* names[][2] = {
        {"pupilColorR", "pcR"}, {"pupilColorG", "pcG"}, {"pupilColorB", "pcB"}};
    const float defaults[] = {0.2f, 0.4f, 0.6f};
    for (unsigned int i = 0; i < 3; ++i) {
        MFnNumericAttribute child(n.child(i));
        EXPECT_EQ(child.name(), names[i][0]);
        EXPECT_EQ(child.shortName(), names[i][1]);
        EXPECT_EQ(child.unitType(), MFnNumericData::kFloat);
        float d = 0;
        child.getDefault(d);
        EXPECT_EQ(d, defaults[i]);
        EXPECT_TRUE(MFnAttribute(child.parent()).object() == color);
    }
    MObject point = n.createPoint("eyePivot", "ep");
    // n now addresses the point, so this also shows that the colour flag of the previous attribute
    // does not carry over.
    EXPECT_FALSE(n.isUsedAsColor());
    EXPECT_EQ(MFnAttribute(n.child(2)).name(), "eyePivotZ");
    EXPECT_EQ(MFnAttribute(n.child(0)).shortName(), "epX");
    EXPECT_FALSE(point.isNull());

    // Defaults given through the three-double form reach a node's child plugs.
    MPlug pivot = plug("pivot");
    // Fatal, because the next line indexes into the children.
    ASSERT_EQ(pivot.numChildren(), 3u);
    EXPECT_EQ(pivot.child(1).asFloat(), 2.0f);
    EXPECT_EQ(plug("pivotZ").asFloat(), 3.0f);
}

TEST_F(AttributesTest, TypedAndMatrixAttributes) {
    MFnTypedAttribute t(LimitTestNode::text);
    EXPECT_EQ(t.attrType(), MFnData::kString);
    EXPECT_TRUE(t.isUsedAsFilename());
    MObject def;
    // The default of a typed attribute comes back as a data object, which needs a matching data
    // function set to be read.
    ASSERT_TRUE(t.getDefault(def));
    EXPECT_EQ(MFnStringData(def).string(), "");
    EXPECT_EQ(plug("text").asString(), "");

    MFnMatrixAttribute m(LimitTestNode::gaze);
    EXPECT_EQ(m.matrixType(), MFnMatrixAttribute::kFloat);
    MMatrix dm;
    ASSERT_TRUE(m.getDefault(dm));
    EXPECT_TRUE(dm == MMatrix::identity);

    // Wrong function set for the attribute kind, and invalid creation arguments.
    MStatus s;
    // Attaching to an attribute of another kind does not throw; the only sign is the status
    // argument.
    MFnNumericAttribute wrong(LimitTestNode::text, &s);
    EXPECT_EQ(s, MStatus::kInvalidParameter);
    MFnNumericAttribute n;
    // A refused creation returns a null object as well as the status, here for an empty long name
    // and below for an invalid data type.
    EXPECT_TRUE(n.create("", "x", MFnNumericData::kFloat, 0.0, &s).isNull());
    EXPECT_EQ(s, MStatus::kInvalidParameter);
    EXPECT_TRUE(n.create("x", "x", MFnNumericData::kInvalid, 0.0, &s).isNull());
    EXPECT_EQ(s, MStatus::kInvalidParameter);
}

// One row of the clamp table: the value written to attr on lim, and the value that must be read
// back.
struct ClampCase {
    const char* attr;
    double set;
    double expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. std::to_string writes six decimals, so the first row passes "clamped 1.500000" to
// case_label.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << case_label(std::string(c.attr) + " " + std::to_string(c.set));
}

class ClampTest : public AttributesTest, public ::testing::WithParamInterface<ClampCase> {};

// Values set through the API and through setAttr land inside the hard limits; soft limits only
// bound sliders.
TEST_P(ClampTest, HardLimitsClampSoftLimitsDoNot) {
    const ClampCase& c = GetParam();
    MPlug p = plug(c.attr);
    // An out-of-range value is not an error: setting clamped to 1.5 succeeds and then reads 1.
    ASSERT_TRUE(p.setValue(c.set));
    // Both sides are narrowed to float, since a limit such as 0.015 has no exact float and would
    // differ from the double in its later digits.
    EXPECT_FLOAT_EQ(static_cast<float>(p.asDouble()), static_cast<float>(c.expected));

    // Without this step the plug would still hold the expected value from the API half, and a
    // setAttr that did nothing would pass.
    ASSERT_TRUE(p.setValue(0.3));  // a different value first
    std::string cmd = std::string("setAttr lim.") + c.attr + " " + std::to_string(c.set);
    ASSERT_TRUE(MGlobal::executeCommand(cmd.c_str()));
    EXPECT_FLOAT_EQ(static_cast<float>(p.asDouble()), static_cast<float>(c.expected));
}

// The count rows show whole-number storage: 9 is cut to the limit 5, and 2.6 is rounded to 3
// rather than truncated to 2. The floor rows show a lower limit with no upper one, and free has
// neither.
INSTANTIATE_TEST_SUITE_P(
    Limits, ClampTest,
    ::testing::Values(ClampCase{"clamped", 1.5, 1.0}, ClampCase{"clamped", -0.5, 0.0},
                      ClampCase{"clamped", 0.75, 0.75},  // above soft max
                      ClampCase{"floor", 0.001, 0.015}, ClampCase{"floor", 7.0, 7.0},
                      ClampCase{"free", -3.0, -3.0}, ClampCase{"free", 12.5, 12.5},
                      ClampCase{"count", 9.0, 5.0}, ClampCase{"count", 2.6, 3.0}));

TEST_F(AttributesTest, BooleanAndStringValues) {
    MPlug flag = plug("flag");
    EXPECT_TRUE(flag.asBool());
    ASSERT_TRUE(flag.setValue(false));
    EXPECT_FALSE(flag.asBool());
    ASSERT_TRUE(flag.setValue(3.0));  // any non-zero number is true
    // The 3 is not kept: the plug stores only true, which reads back as 1.
    EXPECT_EQ(flag.asDouble(), 1.0);

    MPlug text = plug("text");
    ASSERT_TRUE(text.setValue(MString("/tmp/eye.png")));
    EXPECT_EQ(text.asString(), "/tmp/eye.png");
    // A number is not a string, nor a string a number.
    EXPECT_EQ(text.setValue(2.0), MStatus::kInvalidParameter);
    EXPECT_EQ(flag.setValue(MString("x")), MStatus::kInvalidParameter);
    MStatus s;
    // The returned number is ignored; on a string plug the status alone tells that the read
    // failed.
    text.asFloat(&s);
    EXPECT_FALSE(s);
}

}  // namespace
