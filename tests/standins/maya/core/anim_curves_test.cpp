// Animation curves as scene files hold them, evaluated at the current time and at the time of
// an evaluation context; changes of time reach what the curves drive.
#include "test_nodes.h"

#include <maya/MAnimControl.h>
#include <maya/MDGContext.h>
#include <maya/MDGContextGuard.h>
#include <maya/MFileIO.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MTime.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

std::string scenePath(const std::string& stem) {
    std::string name = stem;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return std::string(OCELON_BINARY_DIR) + "/anim_" + name + ".ma";
}

// Opens a scene of one curve "c" with the given attribute lines, driving graphTestNode "n"'s
// inputA (so n.sum is twice the curve).
void openCurve(const std::string& stem, const char* type, const std::string& lines) {
    const std::string path = scenePath(stem);
    std::ofstream(path) << "//Maya ASCII 2024 scene\n"
                           "currentUnit -l centimeter -a degree -t film;\n"
                           "createNode "
                        << type << " -n \"c\";\n"
                        << lines
                        << "createNode graphTestNode -n \"n\";\n"
                           "connectAttr \"c.o\" \"n.ia\";\n";
    standin::maya::clear_messages();
    ASSERT_TRUE(MFileIO::open(path.c_str()));
    ASSERT_TRUE(standin::maya::messages().empty()) << standin::maya::messages()[0].text;
}

MPlug curveOutput() {
    return MFnDependencyNode(standin::maya::find_node("c")).findPlug("output", true);
}

double valueAt(double frame) {
    MDGContextGuard guard(MDGContext(MTime(frame, MTime::kFilm)));
    return curveOutput().asDouble();
}

class AnimCurvesTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
    }
};

struct TangentCase {
    const char* name;
    std::string lines;                                // the curve's setAttr lines
    std::vector<std::pair<double, double>> expected;  // frame, value
};

void PrintTo(const TangentCase& c, std::ostream* os) {
    *os << c.name;
}

// Keys rising unevenly, a peak, and a key level with the next.
const std::string kRise = "\tsetAttr -s 3 \".ktv[0:2]\"  1 0 11 10 21 30;\n";
const std::string kPeak = "\tsetAttr -s 3 \".ktv[0:2]\"  1 0 11 10 21 0;\n";
const std::string kLevel = "\tsetAttr -s 3 \".ktv[0:2]\"  1 0 11 10 21 10;\n";
std::string tan(int type) {
    return "\tsetAttr \".tan\" " + std::to_string(type) + ";\n\tsetAttr \".wgt\" no;\n";
}

class TangentTest : public AnimCurvesTest, public ::testing::WithParamInterface<TangentCase> {};

// Values (to the precision of float tangents) worked out by hand from each tangent type's slopes
// and the Hermite segment (at the middle of a segment: v = (v0 + v1) / 2 + dt (m0 - m1) / 8).
TEST_P(TangentTest, ValuesBetweenKeys) {
    const TangentCase& c = GetParam();
    openCurve(c.name, "animCurveTU", c.lines);
    for (const auto& [frame, value] : c.expected) {
        EXPECT_NEAR(valueAt(frame), value, 1e-6) << c.name << " at frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TangentTest,
    ::testing::Values(
        // Keys themselves, and constant infinity on both sides.
        TangentCase{"Keys", kRise + tan(2), {{1, 0}, {11, 10}, {21, 30}, {-5, 0}, {40, 30}}},
        TangentCase{"Linear", kRise + tan(2), {{6, 5}, {16, 20}, {3.5, 2.5}}},
        TangentCase{"Flat", kRise + tan(3), {{6, 5}, {16, 20}, {3.5, 1.5625}}},
        TangentCase{"Step", kRise + tan(5), {{6, 0}, {10.9, 0}, {11, 10}, {16, 10}, {21, 30}}},
        TangentCase{"StepNext", kRise + tan(17), {{6, 10}, {16, 30}, {1, 0}}},
        // Smooth: ends take their segment's slope (1, 2), the middle key (30 - 0) / 20.
        TangentCase{"Spline", kRise + tan(9), {{6, 4.375}, {16, 19.375}}},
        TangentCase{"SplineLevel", kLevel + tan(9), {{6, 5.625}, {16, 10.625}}},
        // Clamped: linear towards a neighbour of the same value, else smooth.
        TangentCase{"Clamped", kRise + tan(10), {{6, 4.375}, {16, 19.375}}},
        TangentCase{"ClampedLevel", kLevel + tan(10), {{6, 5.625}, {16, 10}}},
        // Auto and plateau: flat ends and extremes, smooth between.
        TangentCase{"Auto", kRise + tan(18), {{6, 3.125}, {16, 21.875}}},
        TangentCase{"AutoPeak", kPeak + tan(18), {{6, 5}, {16, 5}}},
        TangentCase{"Plateau", kPeak + tan(16), {{6, 5}, {16, 5}}},
        TangentCase{"SplinePeak", kPeak + tan(9), {{6, 6.25}, {16, 6.25}}},
        // Per-key types over the curve's own: the middle key fixed at slope 0.25 (3 frames
        // across, 0.75 up), the others linear.
        TangentCase{"Fixed",
                    kRise + tan(2) +
                        "\tsetAttr \".kit[1]\" 1;\n\tsetAttr \".kot[1]\" 1;\n"
                        "\tsetAttr \".kix[1]\" 0.125;\n\tsetAttr \".kiy[1]\" 0.75;\n"
                        "\tsetAttr \".kox[1]\" 0.125;\n\tsetAttr \".koy[1]\" 0.75;\n",
                    {{6, 5.9375}, {16, 17.8125}}},
        TangentCase{"MixedInOut",
                    kRise + tan(2) + "\tsetAttr -s 3 \".kot[0:2]\" 3 5 2;\n",
                    {{6, 5.0 + 10.0 * (0 - 1) / 8}, {16, 10}}},
        // Weighted, flat tangents 20 frames long: a Bezier with its handles at a third of them
        // (values of that Bezier solved numerically).
        TangentCase{"WeightedFixed",
                    "\tsetAttr -s 2 \".ktv[0:1]\"  1 0 11 10;\n\tsetAttr \".tan\" 1;\n"
                    "\tsetAttr -s 2 \".kix[0:1]\" 0.8333333333333334 0.8333333333333334;\n"
                    "\tsetAttr -s 2 \".kiy[0:1]\" 0 0;\n"
                    "\tsetAttr -s 2 \".kox[0:1]\" 0.8333333333333334 0.8333333333333334;\n"
                    "\tsetAttr -s 2 \".koy[0:1]\" 0 0;\n",
                    {{3, 0.39625409827700253}, {8, 8.9225601911965}, {6, 5}}},
        // Linear infinity extends the end tangents.
        TangentCase{"LinearInfinity",
                    kRise + tan(2) + "\tsetAttr \".pre\" 1;\n\tsetAttr \".pst\" 1;\n",
                    {{-9, -10}, {31, 50}}}));

// The current time drives the curve and what it feeds; setting it dirties them.
TEST_F(AnimCurvesTest, CurrentTimeDirtiesWhatTheCurveDrives) {
    openCurve("time", "animCurveTL", kRise + tan(2));
    const MPlug sum = MFnDependencyNode(standin::maya::find_node("n")).findPlug("sum", true);
    EXPECT_EQ(MAnimControl::currentTime().value(), 1.0);
    EXPECT_FLOAT_EQ(sum.asFloat(), 0.0f);
    ASSERT_TRUE(MGlobal::executeCommand("currentTime 6"));
    EXPECT_TRUE(standin::maya::is_plug_dirty(sum));
    EXPECT_FLOAT_EQ(sum.asFloat(), 10.0f);
    ASSERT_TRUE(MAnimControl::setCurrentTime(MTime(16.0, MTime::kFilm)));
    EXPECT_FLOAT_EQ(sum.asFloat(), 40.0f);
    MString now;
    ASSERT_TRUE(MGlobal::executeCommand("currentTime -q", now));
    EXPECT_EQ(now, "16");
    // Seconds are converted with the scene's unit: 0.5 s is frame 12 at 24 fps.
    ASSERT_TRUE(MAnimControl::setCurrentTime(MTime(0.5, MTime::kSeconds)));
    EXPECT_FLOAT_EQ(sum.asFloat(), 24.0f);
    ASSERT_TRUE(MGlobal::viewFrame(21.0));
    EXPECT_FLOAT_EQ(sum.asFloat(), 60.0f);
    EXPECT_EQ(MAnimControl::currentTime().value(), 21.0);
}

// A read in a time context gives the value at that time and leaves the current time's value
// alone; contexts nest.
TEST_F(AnimCurvesTest, ContextReadsAtTheirTime) {
    openCurve("context", "animCurveTL", kRise + tan(2));
    const MPlug sum = MFnDependencyNode(standin::maya::find_node("n")).findPlug("sum", true);
    ASSERT_TRUE(MGlobal::executeCommand("currentTime 6"));
    EXPECT_FLOAT_EQ(sum.asFloat(), 10.0f);
    {
        MDGContextGuard at16(MDGContext(MTime(16.0, MTime::kFilm)));
        EXPECT_FALSE(MDGContext::current().isNormal());
        EXPECT_FLOAT_EQ(sum.asFloat(), 40.0f);
        {
            MDGContextGuard at21(MDGContext(MTime(21.0, MTime::kFilm)));
            EXPECT_FLOAT_EQ(sum.asFloat(), 60.0f);
        }
        EXPECT_FLOAT_EQ(sum.asFloat(), 40.0f);
        EXPECT_EQ(MAnimControl::currentTime().value(), 6.0);
    }
    EXPECT_TRUE(MDGContext::current().isNormal());
    EXPECT_FLOAT_EQ(sum.asFloat(), 10.0f);
}

// An angular curve's keys are in the scene's angle unit; its output is in radians. Time units
// of the scene set what a frame is.
TEST_F(AnimCurvesTest, UnitsOfTheScene) {
    openCurve("angle", "animCurveTA", "\tsetAttr -s 2 \".ktv[0:1]\"  1 0 11 90;\n" + tan(2));
    EXPECT_NEAR(valueAt(11), M_PI / 2, 1e-12);
    EXPECT_NEAR(valueAt(6), M_PI / 4, 1e-12);
    ASSERT_TRUE(MGlobal::executeCommand("currentUnit -t ntsc"));
    EXPECT_EQ(MTime(1.0, MTime::kSeconds).as(MTime::uiUnit()), 30.0);
    MString unit;
    ASSERT_TRUE(MGlobal::executeCommand("currentUnit -q -t", unit));
    EXPECT_EQ(unit, "ntsc");
}

}  // namespace
