// Geometry as scene files hold it: mesh data, the poly creators' construction history, planar UV
// projections, transforms and their parenting, shading assignments, and bad mesh data.
#include <maya/MDagPath.h>
#include <maya/MEulerRotation.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnTransform.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItDag.h>
#include <maya/MMatrix.h>
#include <maya/MObjectArray.h>
#include <maya/MPointArray.h>
#include <maya/MStringArray.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The returned MStatus converts to bool, true on success, so a command that should fail can be
// checked with EXPECT_FALSE just as easily.
bool run(const std::string& command) {
    return MGlobal::executeCommand(command.c_str());
}

MObject node(const char* name) {
    return standin::maya::find_node(name);
}

// The ids come in the face's winding order from its first corner, so a comparison with a literal
// list pins both the starting corner and the direction. EXPECT is used because gtest's ASSERT
// macros need a function returning void.
std::vector<int> faceVertices(const MFnMesh& mesh, int face) {
    MIntArray ids;
    EXPECT_TRUE(mesh.getPolygonVertices(face, ids));
    std::vector<int> out;
    for (unsigned int i = 0; i < ids.length(); ++i) {
        out.push_back(ids[i]);
    }
    return out;
}

std::vector<int> faceUvs(const MFnMesh& mesh, int face) {
    std::vector<int> out;
    for (int k = 0; k < mesh.polygonVertexCount(face); ++k) {
        // A corner whose lookup sets no id keeps -1, so the list still has one entry per corner
        // and lines up with faceVertices.
        int id = -1;
        EXPECT_TRUE(mesh.getPolygonUVid(face, k, id));
        out.push_back(id);
    }
    return out;
}

void expectPoint(const MFnMesh& mesh, int vertex, double x, double y, double z) {
    MPoint p;
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
    // check.
    ASSERT_TRUE(mesh.getPoint(vertex, p));
    EXPECT_NEAR(p.x, x, 1e-6) << "vertex " << vertex;
    EXPECT_NEAR(p.y, y, 1e-6) << "vertex " << vertex;
    EXPECT_NEAR(p.z, z, 1e-6) << "vertex " << vertex;
}

void expectUv(const MFnMesh& mesh, int id, double u, double v) {
    MFloatArray us, vs;
    ASSERT_TRUE(mesh.getUVs(us, vs));
    // The bound is checked before indexing. A negative id turns into a huge unsigned value and
    // fails here too.
    ASSERT_LT(static_cast<unsigned int>(id), us.length());
    EXPECT_NEAR(us[static_cast<unsigned int>(id)], u, 1e-6) << "uv " << id;
    EXPECT_NEAR(vs[static_cast<unsigned int>(id)], v, 1e-6) << "uv " << id;
}

class GeometryTest : public ::testing::Test {
protected:
    // Every test starts from an empty session, which is why they can all use fixed node names such
    // as shape1 and creator1.
    void SetUp() override { standin::maya::reset_session(); }

    // A mesh shape under a transform, fed by a poly creator of `type`.
    MFnMesh history(const std::string& type, const std::vector<std::string>& settings = {}) {
        EXPECT_TRUE(run("createNode transform -n shape1"));
        EXPECT_TRUE(run("createNode mesh -n shapeShape1 -p shape1"));
        EXPECT_TRUE(run("createNode " + type + " -n creator1"));
        // A setting is the text that follows the node name: "r 0.5" becomes "setAttr creator1.r
        // 0.5".
        for (const std::string& s : settings) {
            EXPECT_TRUE(run("setAttr creator1." + s)) << s;
        }
        EXPECT_TRUE(run("connectAttr creator1.out shapeShape1.i"));
        // The function set stays attached to the live node rather than to a snapshot, so a test
        // can change creator1 afterwards and read the new mesh through the same object.
        return MFnMesh(node("shapeShape1"));
    }

    // The file is named after the running test. BadProjectionTest and BadMeshTest share a test
    // name, so their case names keep the files apart; a case name used in both tables would make
    // two tests write one file.
    std::string write(const std::string& text) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            // The name of a parameterised test holds a slash before the case name, which would
            // otherwise be read as a directory.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        const std::string path = std::string(OCELON_BINARY_DIR) + "/maya_geometry_" + name + ".ma";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller opens it by path.
        std::ofstream(path) << text;
        return path;
    }
};

// ---- construction history ---------------------------------------------------------------

// The counts, a few positions and UVs of the default sphere, as a Maya 2023 scene file holds them
// (a 20 x 20 sphere of radius 1 with its history deleted).
TEST_F(GeometryTest, PolySphereBuildsMayasSphere) {
    const MFnMesh mesh = history("polySphere");
    // 19 rings of 20 vertices and two poles give 382. The edges are 19 * 20 around the rings and
    // 20 * 20 up the sides, 780 in all. The faces are 18 bands of 20 quads and two caps of 20
    // triangles.
    EXPECT_EQ(mesh.numVertices(), 382);
    EXPECT_EQ(mesh.numEdges(), 780);
    EXPECT_EQ(mesh.numPolygons(), 400);
    EXPECT_EQ(mesh.numFaceVertices(), 360 * 4 + 40 * 3);
    // A ring needs 21 UVs, as the seam has one at each end, and each pole has one per triangle: 19
    // * 21 + 2 * 20 = 439.
    EXPECT_EQ(mesh.numUVs(), 439);
    EXPECT_EQ(mesh.currentUVSetName(), "map1");
    // Rings from the bottom; each starts one step around from +X, turning towards -Z.
    expectPoint(mesh, 0, 0.14877813, -0.98768836, -0.048340943);
    // Five steps of 18 degrees make a quarter turn, so x is 0 and z is minus the ring's radius.
    // The ring lies 9 degrees from the pole: sin 9 = 0.156434 and cos 9 = 0.987688.
    expectPoint(mesh, 4, 0, -0.98768836, -0.15643455);
    expectPoint(mesh, 20, 0.29389283, -0.95105654, -0.095491566);
    // The last vertex of the top ring, 19 * 20 - 1, has gone 20 steps around and so lies on +X.
    expectPoint(mesh, 379, 0.15643448, 0.98768836, 0);
    expectPoint(mesh, 380, 0, -1, 0);
    expectPoint(mesh, 381, 0, 1, 0);
    EXPECT_EQ(faceVertices(mesh, 0), (std::vector<int>{0, 1, 21, 20}));
    // UV rows are 21 long where vertex rings are 20, so the UV above 0 is 21 while the vertex
    // above 0 is 20.
    EXPECT_EQ(faceUvs(mesh, 0), (std::vector<int>{0, 1, 22, 21}));
    // The last quad of a band closes the ring: its vertices wrap back to 0 and 20, but its UVs run
    // on to 20 and 41 at the far side of the seam.
    EXPECT_EQ(faceVertices(mesh, 19), (std::vector<int>{19, 0, 20, 39}));
    EXPECT_EQ(faceUvs(mesh, 19), (std::vector<int>{19, 20, 41, 40}));
    // The cap triangles follow the 360 quads, bottom cap first. The bottom ones take the ring edge
    // backwards, 1 then 0, so that they face outwards.
    EXPECT_EQ(faceVertices(mesh, 360), (std::vector<int>{1, 0, 380}));
    EXPECT_EQ(faceUvs(mesh, 360), (std::vector<int>{1, 0, 399}));
    EXPECT_EQ(faceVertices(mesh, 399), (std::vector<int>{379, 360, 381}));
    // The top UV row starts at 18 * 21 = 378, so its last step runs from 397 to 398. The last
    // triangle has the last pole UV, 438.
    EXPECT_EQ(faceUvs(mesh, 399), (std::vector<int>{397, 398, 438}));
    expectUv(mesh, 0, 0.0, 0.05);
    expectUv(mesh, 20, 1.0, 0.05);
    // A pole UV sits halfway along its triangle's step: 0.5 / 20 = 0.025 for the first and 19.5 /
    // 20 = 0.975 for the last.
    expectUv(mesh, 399, 0.025, 0.0);
    expectUv(mesh, 438, 0.975, 1.0);
    int2 edge;
    // The 380 ring edges are numbered before the upright ones, so 380 is the first upright edge
    // and 779 the last, ending at the top pole.
    ASSERT_TRUE(mesh.getEdgeVertices(380, edge));
    EXPECT_EQ(edge[0], 0);
    EXPECT_EQ(edge[1], 20);
    ASSERT_TRUE(mesh.getEdgeVertices(779, edge));
    EXPECT_EQ(edge[0], 379);
    EXPECT_EQ(edge[1], 381);
    EXPECT_TRUE(mesh.isEdgeSmooth(12));
}

TEST_F(GeometryTest, PolySphereFollowsItsAttributes) {
    const MFnMesh mesh = history("polySphere", {"r 0.5", "sa 8", "sh 4"});
    // Four height steps leave three rings between the poles. With 8 steps around, a UV row has 9
    // entries and each pole 8, which gives 43 UVs.
    EXPECT_EQ(mesh.numVertices(), 8 * 3 + 2);
    EXPECT_EQ(mesh.numPolygons(), 8 * 4);
    EXPECT_EQ(mesh.numUVs(), 3 * 9 + 2 * 8);
    // Vertex 7 ends the lowest ring, back on +X. That ring is 180 / 4 = 45 degrees from the bottom
    // pole.
    expectPoint(mesh, 7, 0.5 * std::sin(kPi / 4), -0.5 * std::cos(kPi / 4), 0);
    expectPoint(mesh, 25, 0, 0.5, 0);

    // The creator's changes reach the shape.
    ASSERT_TRUE(run("setAttr creator1.sa 12"));
    // The same function set is read again without being rebuilt, so this checks that the change
    // travels through the connection.
    EXPECT_EQ(mesh.numVertices(), 12 * 3 + 2);
    ASSERT_TRUE(run("setAttr creator1.ax -type double3 0 0 1"));
    expectPoint(mesh, 12 * 3 + 1, 0, 0, 0.5);  // the top pole on +Z

    ASSERT_TRUE(run("setAttr creator1.cuv 0"));
    EXPECT_EQ(mesh.numUVs(), 0);
    MIntArray counts, ids;
    // A mesh without UVs is a valid answer here: the call succeeds and the id list is empty.
    ASSERT_TRUE(mesh.getAssignedUVs(counts, ids));
    EXPECT_EQ(ids.length(), 0u);
}

// The default cube as Maya 2023 writes its mesh: eight corners, hard edges, the UV cross.
TEST_F(GeometryTest, PolyCubeBuildsMayasCube) {
    const MFnMesh mesh = history("polyCube", {"w 2"});
    EXPECT_EQ(mesh.numVertices(), 8);
    EXPECT_EQ(mesh.numEdges(), 12);
    EXPECT_EQ(mesh.numPolygons(), 6);
    EXPECT_EQ(mesh.numUVs(), 14);
    // The width of 2 stretches x to plus and minus 1, while height and depth keep their half size
    // of 0.5.
    expectPoint(mesh, 0, -1, -0.5, 0.5);
    expectPoint(mesh, 5, 1, 0.5, -0.5);
    EXPECT_EQ(faceVertices(mesh, 0), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(faceVertices(mesh, 4), (std::vector<int>{1, 7, 5, 3}));
    // This side face shares UVs 1 and 3 with the front face and has 10 and 11 for itself. That is
    // how eight corners come to 14 UVs.
    EXPECT_EQ(faceUvs(mesh, 4), (std::vector<int>{1, 10, 11, 3}));
    EXPECT_EQ(faceVertices(mesh, 5), (std::vector<int>{6, 0, 2, 4}));
    EXPECT_EQ(faceUvs(mesh, 5), (std::vector<int>{12, 0, 2, 13}));
    expectUv(mesh, 9, 0.625, 1.0);
    expectUv(mesh, 13, 0.125, 0.25);
    EXPECT_FALSE(mesh.isEdgeSmooth(0));
}

TEST_F(GeometryTest, PolyPlaneBuildsMayasPlane) {
    const MFnMesh mesh = history("polyPlane");
    // Ten steps each way give 11 * 11 vertices and 2 * 10 * 11 edges.
    EXPECT_EQ(mesh.numVertices(), 121);
    EXPECT_EQ(mesh.numEdges(), 220);
    EXPECT_EQ(mesh.numPolygons(), 100);
    expectPoint(mesh, 0, -0.5, 0, 0.5);
    // Rows are 11 long, so vertex 12 is the second of the second row: one step of 0.1 in from the
    // corner along X and along -Z.
    expectPoint(mesh, 12, -0.4, 0, 0.4);
    expectPoint(mesh, 120, 0.5, 0, -0.5);
    EXPECT_EQ(faceVertices(mesh, 0), (std::vector<int>{0, 1, 12, 11}));
    EXPECT_EQ(faceUvs(mesh, 99), (std::vector<int>{108, 109, 120, 119}));
    expectUv(mesh, 120, 1.0, 1.0);
    int2 edge;
    // The numbers fit an order in which a vertex gives its edge along the row and then its edge to
    // the next row: 0-1, 0-11, 1-2, 1-12. The last row has just its 10 edges along the row, so the
    // final one is 119-120.
    ASSERT_TRUE(mesh.getEdgeVertices(3, edge));
    EXPECT_EQ(edge[0], 1);
    EXPECT_EQ(edge[1], 12);
    EXPECT_TRUE(mesh.isEdgeSmooth(3));
    EXPECT_FALSE(mesh.isEdgeSmooth(1));  // the border
    ASSERT_TRUE(mesh.getEdgeVertices(219, edge));
    EXPECT_EQ(edge[0], 119);
    EXPECT_EQ(edge[1], 120);
}

TEST_F(GeometryTest, UnsupportedCreatorSettingsAreReported) {
    const MFnMesh mesh = history("polySphere", {"cuv 1"});
    // The setAttr itself is accepted. The setting is refused when the mesh is built, which the
    // numVertices call below sets off, so the messages are cleared before that read.
    standin::maya::clear_messages();
    EXPECT_EQ(mesh.numVertices(), 0);
    ASSERT_FALSE(standin::maya::messages().empty());
    EXPECT_NE(standin::maya::messages().back().text.find("creator1: createUVs 1"),
              std::string::npos)
        << standin::maya::messages().back().text;
}

// ---- planar UV projection ----------------------------------------------------------------

// A creator's mesh through a polyPlanarProj into shapeShape1 (under shape1).
MFnMesh projected(const std::string& creator, const std::vector<std::string>& settings) {
    EXPECT_TRUE(run("createNode transform -n shape1"));
    EXPECT_TRUE(run("createNode mesh -n shapeShape1 -p shape1"));
    EXPECT_TRUE(run("createNode " + creator + " -n creator1"));
    EXPECT_TRUE(run("createNode polyPlanarProj -n proj1"));
    // Unlike the settings of history, these name their node, since a case may set shape1 as well
    // as proj1.
    for (const std::string& s : settings) {
        EXPECT_TRUE(run("setAttr " + s)) << s;
    }
    EXPECT_TRUE(run("connectAttr creator1.out proj1.ip"));
    EXPECT_TRUE(run("connectAttr proj1.out shapeShape1.i"));
    // This closes a loop between the two nodes, as the shape's matrix feeds the projection that
    // feeds the shape. It is no loop of values, because a world matrix depends on transforms and
    // not on the mesh.
    EXPECT_TRUE(run("connectAttr shapeShape1.wm proj1.mp"));
    return MFnMesh(node("shapeShape1"));
}

// The UV of each corner of `face`.
std::vector<std::array<float, 2>> cornerUvs(const MFnMesh& mesh, int face) {
    // Values are returned instead of ids, so two meshes can be compared even when their UVs are
    // numbered differently.
    MFloatArray us, vs;
    EXPECT_TRUE(mesh.getUVs(us, vs));
    std::vector<std::array<float, 2>> out;
    for (int id : faceUvs(mesh, face)) {
        EXPECT_GE(id, 0);
        // A corner without a UV is given (-1, -1), which avoids indexing with a negative id and
        // keeps the corners in step with the face's vertices.
        out.push_back(id >= 0 ? std::array<float, 2>{us[static_cast<unsigned>(id)],
                                                     vs[static_cast<unsigned>(id)]}
                              : std::array<float, 2>{-1.0f, -1.0f});
    }
    return out;
}

// Every corner of faces [first, last] carries the UV that `uv` gives for its vertex.
void expectProjected(const MFnMesh& mesh, int first, int last,
                     const std::function<std::array<double, 2>(const MPoint&)>& uv) {
    for (int f = first; f <= last; ++f) {
        const std::vector<int> vertices = faceVertices(mesh, f);
        const auto uvs = cornerUvs(mesh, f);
        // Both lengths bound the loop, so a face with missing corners cannot cause a read past the
        // end.
        for (size_t k = 0; k < vertices.size() && k < uvs.size(); ++k) {
            MPoint p;
            ASSERT_TRUE(mesh.getPoint(vertices[k], p));
            const auto want = uv(p);
            // ASSERT ends the helper at the first wrong corner, which keeps one wrong projection
            // from printing a failure for hundreds of corners.
            ASSERT_NEAR(uvs[k][0], want[0], 1e-5) << "face " << f << " vertex " << vertices[k];
            ASSERT_NEAR(uvs[k][1], want[1], 1e-5) << "face " << f << " vertex " << vertices[k];
        }
    }
}

struct Projection {
    const char* name;
    const char* creator;
    std::vector<std::string> settings;
    int uvs;  // UVs of the projected mesh: one per vertex
    // Receives the vertex position in the shape's own space, also for the case that projects in
    // world space.
    std::function<std::array<double, 2>(const MPoint&)> uv;
};

const Projection kProjections[] = {
    // Along Z over the sphere's diameter: its front carries the unit square.
    {"sphere_along_z",
     "polySphere",
     {"proj1.ics -type componentList 1 \"f[*]\"", "proj1.ps -type double2 2 2"},
     382,
     [](const MPoint& p) {
         // The plane is 2 wide, so x = -1 gives u = 0 and x = 1 gives u = 1. Front and back
         // vertices with the same x and y get equal values but keep separate UVs, hence 382.
         return std::array<double, 2>{0.5 + 0.5 * p.x, 0.5 + 0.5 * p.y};
     }},
    // The same in world space, with the shape moved and the plane centred on it.
    {"sphere_in_world_space",
     "polySphere",
     {"shape1.t -type double3 1.5 0.5 0", "proj1.ws yes",
      "proj1.ix -type matrix 1 0 0 0 0 1 0 0 0 0 1 0 1.5 0.5 0 1",
      "proj1.pc -type double3 1.5 0.5 0", "proj1.ps -type double2 2 2"},
     382,
     [](const MPoint& p) {
         // The move cancels out: a vertex at x = 1 is at 2.5 in the world, 1 from the centre at
         // 1.5, and 0.5 + 1 / 2 = 1 as before.
         return std::array<double, 2>{0.5 + 0.5 * p.x, 0.5 + 0.5 * p.y};
     }},
    // Turned to project along +X: the plane's width runs along -Z.
    {"sphere_along_x",
     "polySphere",
     {"proj1.ro -type double3 0 90 0", "proj1.ps -type double2 2 4",
      "proj1.ic -type double2 0.25 0.75", "proj1.is -type double2 0.5 2"},
     382,
     [](const MPoint& p) {
         // The offset from the centre is divided by the plane's size, multiplied by the scale and
         // added to the image centre. At y = 1, v = 0.75 + 2 * 0.25 = 1.25, so results outside the
         // unit square are kept and not clamped.
         return std::array<double, 2>{0.25 + 0.5 * (-p.z / 2), 0.75 + 2 * (p.y / 4)};
     }},
    // From above over the plane's size: the plane's own layout (u along X, v along -Z).
    {"plane_from_above",
     "polyPlane",
     {"proj1.ro -type double3 -90 0 0", "proj1.ics -type componentList 1 \"f[0:99]\""},
     121,
     [](const MPoint& p) {
         // The plane's first vertex (-0.5, 0, 0.5) gets (0, 0) and its last (0.5, 0, -0.5) gets
         // (1, 1).
         return std::array<double, 2>{0.5 + p.x, 0.5 - p.z};
     }},
};

class PlanarProjectionTest : public GeometryTest,
                             public ::testing::WithParamInterface<Projection> {};

TEST_P(PlanarProjectionTest, GivesEachCornerItsVertexsProjection) {
    const Projection& c = GetParam();
    const MFnMesh mesh = projected(c.creator, c.settings);
    EXPECT_EQ(mesh.numUVs(), c.uvs);
    // The last face is included in the range, hence the minus 1.
    expectProjected(mesh, 0, mesh.numPolygons() - 1, c.uv);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanarProjectionTest, ::testing::ValuesIn(kProjections),
                         [](const ::testing::TestParamInfo<Projection>& info) {
                             // gtest takes letters, digits and underscores in a case name and
                             // needs each to be unique within the suite, so the names in the table
                             // must keep to that.
                             return std::string(info.param.name);
                         });

TEST_F(GeometryTest, PlanarProjectionOfSomeFacesKeepsTheOthersUvs) {
    std::vector<std::vector<std::array<float, 2>>> before;
    {
        const MFnMesh sphere = history("polySphere");
        for (int f = 0; f < sphere.numPolygons(); ++f) {
            before.push_back(cornerUvs(sphere, f));
        }
        // projected creates nodes with the same names as history, so the first sphere has to go
        // first. What is kept in before is plain values, and the sphere is not read after this.
        standin::maya::reset_session();
    }
    const MFnMesh mesh =
        projected("polySphere", {"proj1.ics -type componentList 2 \"f[0:19]\" \"f[360:379]\"",
                                 "proj1.ps -type double2 2 2"});
    ASSERT_EQ(mesh.numPolygons(), 400);
    const auto front = [](const MPoint& p) {
        return std::array<double, 2>{0.5 + 0.5 * p.x, 0.5 + 0.5 * p.y};
    };
    // Faces 0 to 19 are the lowest band of quads and 360 to 379 the bottom cap, so together they
    // form one patch around the lower pole.
    expectProjected(mesh, 0, 19, front);
    expectProjected(mesh, 360, 379, front);
    // Face 20 borders the patch, so this also checks that a vertex shared with a projected face
    // keeps its old UV on the side that was not projected.
    for (int f = 20; f < 360; ++f) {
        ASSERT_EQ(cornerUvs(mesh, f), before[static_cast<size_t>(f)]) << "face " << f;
    }
    // The UVs only the projected faces used (the bottom ring's 21 and the pole's 20) are
    // replaced by one per vertex they use (two rings and the pole).
    EXPECT_EQ(mesh.numUVs(), 439 - 41 + 41);

    // A UV set the mesh lacks leaves its UVs as they were.
    standin::maya::clear_messages();
    ASSERT_TRUE(run("setAttr proj1.uvs -type \"string\" \"other\""));
    // This read evaluates the projection again and so has to come before the messages are checked.
    // Face 0 is back to the sphere's own UVs, as the projection is now passed over.
    EXPECT_EQ(cornerUvs(mesh, 0), before[0]);
    ASSERT_FALSE(standin::maya::messages().empty());
    EXPECT_EQ(standin::maya::messages().back().text,
              "proj1: the mesh has no UV set named \"other\"");
}

struct BadProjection {
    const char* name;
    // Names no node: the statement is placed after the createNode of the projection and so applies
    // to that node.
    const char* statement;
    // A part of the expected message, found by substring search.
    const char* message;
};

// These can all be refused from the statement alone, while the file is read. A range past the last
// face is not among them, since the number of faces is known only once the mesh arrives.
const BadProjection kBadProjections[] = {
    {"edges", "setAttr \".ics\" -type \"componentList\" 1 \"e[0:3]\";",
     "\"e[0:3]\": only faces (f[...]) are projected by this host"},
    {"reversed_range", "setAttr \".ics\" -type \"componentList\" 1 \"f[9:3]\";",
     "\"f[9:3]\" is not a face range"},
    {"count_not_matching", "setAttr \".ics\" -type \"componentList\" 2 \"f[0:3]\";",
     "the component list names 2 items, 1 given"},
    {"not_a_component", "setAttr \".ics\" -type \"componentList\" 1 \"faces\";",
     "\"faces\" is not a component"},
    {"camera_projection", "setAttr \".per\" yes;",
     "isPerspective 1 (a projection through a camera) is not modelled by this host"},
    {"turned_map", "setAttr \".ra\" 30;",
     "rotationAngle 30 (a map turned on the plane) is not modelled by this host"},
};

class BadProjectionTest : public GeometryTest,
                          public ::testing::WithParamInterface<BadProjection> {};

TEST_P(BadProjectionTest, IsReportedWithNodeFileAndLineAndTheRestStays) {
    const BadProjection& bad = GetParam();
    const std::string text = std::string(R"(//Maya ASCII 2024 scene
requires maya "2024";
createNode transform -n "ball";
createNode mesh -n "ballShape" -p "ball";
createNode polySphere -n "polySphere1";
createNode polyPlanarProj -n "polyPlanarProj1";
	setAttr ".ps" -type "double2" 2 2 ;
	)") + bad.statement + R"(
connectAttr "polySphere1.out" "polyPlanarProj1.ip";
connectAttr "polyPlanarProj1.out" "ballShape.i";
)";
    const std::string path = write(text);
    standin::maya::clear_messages();
    // The command reports failure even though reading goes on past the bad statement, as the
    // checks at the end show.
    EXPECT_FALSE(run("file -f -o \"" + path + "\""));
    std::string all;
    bool found = false;
    for (const auto& m : standin::maya::messages()) {
        all += m.text + "\n";
        // One error has to carry the file and line, the node and the reason; finding them spread
        // over several messages does not count.
        found |= m.kind == standin::maya::MessageKind::Error &&
                 m.text.find(path + " line 8") != std::string::npos &&
                 m.text.find("polyPlanarProj1.") != std::string::npos &&
                 m.text.find(bad.message) != std::string::npos;
    }
    EXPECT_TRUE(found) << all;
    // The rest is read: the whole sphere is projected.
    const MFnMesh mesh(node("ballShape"));
    EXPECT_EQ(mesh.numPolygons(), 400);
    // With the bad statement dropped, the projection covers all faces and gives one UV per vertex,
    // instead of the sphere's own 439.
    EXPECT_EQ(mesh.numUVs(), 382);
}

INSTANTIATE_TEST_SUITE_P(Table, BadProjectionTest, ::testing::ValuesIn(kBadProjections),
                         [](const ::testing::TestParamInfo<BadProjection>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GeometryTest, PlanarProjectionPastTheFacesIsReported) {
    // The faces are numbered 0 to 399, so 400 is the first number out of range. The attribute is
    // accepted, and the error appears when the UVs are read.
    const MFnMesh mesh = projected("polySphere", {"proj1.ics -type componentList 1 \"f[0:400]\""});
    standin::maya::clear_messages();
    EXPECT_EQ(mesh.numUVs(), 439);  // the sphere's own
    ASSERT_FALSE(standin::maya::messages().empty());
    EXPECT_EQ(standin::maya::messages().back().text,
              "proj1: the component list names face 400, past the 400 faces of the mesh");
}

// ---- mesh data in a file ----------------------------------------------------------------

const char* kCubeScene = R"(//Maya ASCII 2023 scene
//Name: cube.ma
requires maya "2023";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "pCube1";
	setAttr ".t" -type "double3" 0 1 0 ;
createNode mesh -n "pCubeShape1" -p "pCube1";
	setAttr -k off ".v";
	setAttr ".vir" yes;
	setAttr ".vif" yes;
	setAttr ".uvst[0].uvsn" -type "string" "map1";
	setAttr -s 14 ".uvst[0].uvsp[0:13]" -type "float2" 0.375 0 0.625 0 0.375
		 0.25 0.625 0.25 0.375 0.5 0.625 0.5 0.375 0.75 0.625 0.75 0.375 1 0.625 1 0.875 0
		 0.875 0.25 0.125 0 0.125 0.25;
	setAttr ".cuvs" -type "string" "map1";
	setAttr ".dcc" -type "string" "Ambient+Diffuse";
	setAttr ".covm[0]"  0 1 1;
	setAttr ".cdvm[0]"  0 1 1;
	setAttr -s 8 ".vt[0:7]"  -0.5 -0.5 0.5 0.5 -0.5 0.5 -0.5 0.5 0.5 0.5 0.5 0.5
		 -0.5 0.5 -0.5 0.5 0.5 -0.5 -0.5 -0.5 -0.5 0.5 -0.5 -0.5;
	setAttr -s 12 ".ed[0:11]"  0 1 0 2 3 0 4 5 0 6 7 0 0 2 0 1 3 0 2 4 0
		 3 5 0 4 6 0 5 7 0 6 0 0 7 1 0;
	setAttr -s 6 -ch 24 ".fc[0:5]" -type "polyFaces" 
		f 4 0 5 -2 -5
		mu 0 4 0 1 3 2
		f 4 1 7 -3 -7
		mu 0 4 2 3 5 4
		f 4 2 9 -4 -9
		mu 0 4 4 5 7 6
		f 4 3 11 -1 -11
		mu 0 4 6 7 9 8
		f 4 -12 -10 -8 -6
		mu 0 4 1 10 11 3
		f 4 10 4 6 8
		mu 0 4 12 0 2 13;
	setAttr ".cd" -type "dataPolyComponent" Index_Data Edge 0 ;
	setAttr ".cvd" -type "dataPolyComponent" Index_Data Vertex 0 ;
	setAttr ".pd[0]" -type "dataPolyComponent" Index_Data UV 0 ;
	setAttr ".hfd" -type "dataPolyComponent" Index_Data Face 0 ;
createNode shadingEngine -n "cubeSG";
connectAttr "pCubeShape1.iog" "cubeSG.dsm" -na;
)";

TEST_F(GeometryTest, MeshDataReadsAsMayaWritesIt) {
    ASSERT_TRUE(run("file -f -o \"" + write(kCubeScene) + "\""))
        << standin::maya::messages().size();
    // No message at all may appear, so attributes that these checks never read, such as the
    // display settings, must also be accepted quietly.
    EXPECT_TRUE(standin::maya::messages().empty());
    const MFnMesh mesh(node("pCubeShape1"));
    EXPECT_EQ(mesh.numVertices(), 8);
    EXPECT_EQ(mesh.numPolygons(), 6);
    EXPECT_EQ(mesh.numEdges(), 12);
    // The faces' edges come back as the vertices polyCube builds.
    EXPECT_EQ(faceVertices(mesh, 4), (std::vector<int>{1, 7, 5, 3}));
    EXPECT_EQ(faceUvs(mesh, 4), (std::vector<int>{1, 10, 11, 3}));
    // Positive entries are walked as stored: edges 10, 4, 6 and 8 go 6 to 0, 0 to 2, 2 to 4 and 4
    // to 6.
    EXPECT_EQ(faceVertices(mesh, 5), (std::vector<int>{6, 0, 2, 4}));
    MStringArray sets;
    ASSERT_TRUE(mesh.getUVSetNames(sets));
    ASSERT_EQ(sets.length(), 1u);
    EXPECT_EQ(sets[0], "map1");
    expectUv(mesh, 11, 0.875, 0.25);

    MPointArray world;
    ASSERT_TRUE(mesh.getPoints(world, MSpace::kWorld));
    // The corner's own y is -0.5, and the transform raises it by 1.
    EXPECT_DOUBLE_EQ(world[0].y, 0.5);

    MObjectArray groups;
    MIntArray indices;
    ASSERT_TRUE(mesh.getConnectedShaders(0, groups, indices));
    ASSERT_EQ(groups.length(), 1u);
    EXPECT_EQ(MFnDependencyNode(groups[0]).name(), "cubeSG");
    // There is one entry per face, an index into groups. The shape is connected as a whole, so all
    // six faces point at entry 0.
    EXPECT_EQ(indices.length(), 6u);
    EXPECT_EQ(indices[5], 0);
}

TEST_F(GeometryTest, TweaksMoveTheMeshPoints) {
    history("polyCube");
    // The tweaks are offsets added to the points that arrive from the creator: vertex 2 goes from
    // y 0.5 to 1.5 and vertex 3 to 2.5, while vertex 4 stays.
    ASSERT_TRUE(run("setAttr -s 2 \"shapeShape1.pt[2:3]\" -type float3 0 1 0 0 2 0"));
    const MFnMesh mesh(node("shapeShape1"));
    expectPoint(mesh, 2, -0.5, 1.5, 0.5);
    expectPoint(mesh, 3, 0.5, 2.5, 0.5);
    expectPoint(mesh, 4, -0.5, 0.5, -0.5);
}

TEST_F(GeometryTest, OneMeshFeedsAnother) {
    history("polyCube");
    ASSERT_TRUE(run("createNode transform -n copy1"));
    ASSERT_TRUE(run("createNode mesh -n copyShape1 -p copy1"));
    // The data passes through two shapes, from the creator to shapeShape1 and from there to the
    // copy, which has no creator of its own.
    ASSERT_TRUE(run("connectAttr shapeShape1.w copyShape1.i"));
    EXPECT_EQ(MFnMesh(node("copyShape1")).numPolygons(), 6);
}

TEST_F(GeometryTest, NormalsFollowTheEdgesSmoothness) {
    const MFnMesh cube = history("polyCube");
    MFloatVectorArray normals;
    ASSERT_TRUE(cube.getNormals(normals));
    // There is one normal per face corner, 6 * 4, in face order, so the first four belong to face
    // 0.
    ASSERT_EQ(normals.length(), 24u);
    // Hard edges: face 0 faces +Z at each of its corners.
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_NEAR(normals[i].z, 1.0f, 1e-6f);
    }
    // history is about to create the same names again, so the cube's nodes must go first; cube
    // must not be used after this.
    ASSERT_TRUE(run("delete shape1 creator1"));
    const MFnMesh sphere = history("polySphere");
    ASSERT_TRUE(sphere.getNormals(normals));
    // Smooth edges: the top pole's normal points up in all the faces around it.
    MIntArray ids;
    ASSERT_TRUE(sphere.getPolygonVertices(399, ids));
    // 360 quads take 1440 entries and the 39 triangles before face 399 take 117. Its third corner
    // is the pole, at 1559, the last of the 1560 normals.
    const unsigned int poleCorner = 360 * 4 + 39 * 3 + 2;
    EXPECT_NEAR(normals[poleCorner].y, 1.0f, 1e-5f);
}

// ---- transforms -------------------------------------------------------------------------

TEST_F(GeometryTest, TransformsComposeAsMayaDoes) {
    ASSERT_TRUE(run("createNode transform -n head"));
    ASSERT_TRUE(run("setAttr head.t -type double3 0 2 0"));
    ASSERT_TRUE(run("setAttr head.r -type double3 0 90 0"));
    ASSERT_TRUE(run("setAttr head.s -type double3 2 2 2"));
    ASSERT_TRUE(run("createNode transform -n eye -p head"));
    ASSERT_TRUE(run("setAttr eye.t -type double3 1 0 0"));
    ASSERT_TRUE(run("createNode mesh -n eyeShape -p eye"));

    MDagPath shape;
    ASSERT_TRUE(MDagPath::getAPathTo(node("eyeShape"), shape));
    EXPECT_EQ(shape.fullPathName(), "|head|eye|eyeShape");
    const MMatrix world = shape.inclusiveMatrix();
    // The eye's origin: (1, 0, 0) scaled to 2, turned a quarter about Y to -Z, raised by 2.
    EXPECT_NEAR(world(3, 0), 0.0, 1e-12);
    EXPECT_NEAR(world(3, 1), 2.0, 1e-12);
    EXPECT_NEAR(world(3, 2), -2.0, 1e-12);
    EXPECT_NEAR(world(0, 2), -2.0, 1e-12);  // +X turns to -Z, scaled

    const MFnTransform head(node("head"));
    MEulerRotation r;
    ASSERT_TRUE(head.getRotation(r));
    // setAttr takes degrees, while the function set returns radians.
    EXPECT_NEAR(r.y, kPi / 2, 1e-12);
    double scale[3];
    ASSERT_TRUE(head.getScale(scale));
    EXPECT_EQ(scale[0], 2.0);
    EXPECT_EQ(head.rotationOrder(), MTransformationMatrix::kXYZ);
    const MVector t = MFnTransform(node("eye")).translation(MSpace::kWorld);
    EXPECT_NEAR(t.z, -2.0, 1e-12);

    // Un-parented from its inherited transform.
    ASSERT_TRUE(run("setAttr eye.it no"));
    // Without the parent, just the eye's own translation of 1 along X is left. The path object is
    // the earlier one, so the matrix is worked out anew at each call.
    EXPECT_NEAR(shape.inclusiveMatrix()(3, 0), 1.0, 1e-12);
}

TEST_F(GeometryTest, RotateOrderAndPivotsEnterTheMatrix) {
    ASSERT_TRUE(run("createNode transform -n t1"));
    ASSERT_TRUE(run("setAttr t1.r -type double3 90 0 90"));
    const MFnDagNode fn(node("t1"));
    // xyz: X first takes +Y to +Z, then Z leaves it; +X goes to +Y.
    MMatrix m = fn.transformationMatrix();
    // Row 1 is where +Y goes and column 2 is its Z part, so a 1 here means that +Y has turned to
    // +Z.
    EXPECT_NEAR(m(1, 2), 1.0, 1e-12);
    EXPECT_NEAR(m(0, 1), 1.0, 1e-12);
    // zyx: Z first takes +X to +Y, then X takes that to +Z.
    ASSERT_TRUE(run("setAttr t1.ro 5"));
    EXPECT_EQ(MFnTransform(node("t1")).rotationOrder(), MTransformationMatrix::kZYX);
    // The matrix is a copy, so it has to be fetched again after an attribute changes.
    m = fn.transformationMatrix();
    EXPECT_NEAR(m(0, 2), 1.0, 1e-12);

    // A rotation about a pivot keeps the pivot where it is.
    ASSERT_TRUE(run("setAttr t1.ro 0"));
    ASSERT_TRUE(run("setAttr t1.r -type double3 0 0 90"));
    ASSERT_TRUE(run("setAttr t1.rp -type double3 1 0 0"));
    m = fn.transformationMatrix();
    // Without the pivot, a quarter turn about Z would take (1, 0, 0) to (0, 1, 0), so this point
    // tells whether the pivot was used.
    const MPoint pivot = MPoint(1, 0, 0) * m;
    EXPECT_NEAR(pivot.x, 1.0, 1e-12);
    EXPECT_NEAR(pivot.y, 0.0, 1e-12);
}

TEST_F(GeometryTest, TheDagIsWalkedDepthFirstInCreationOrder) {
    // b is created before the children of a, so the walk differs from plain creation order:
    // creation order decides just between siblings.
    for (const char* c : {"createNode transform -n a", "createNode transform -n b",
                          "createNode transform -n a1 -p a", "createNode mesh -n a1Shape -p a1",
                          "createNode transform -n a2 -p a"}) {
        ASSERT_TRUE(run(c));
    }
    std::vector<std::string> walk;
    for (MItDag it; !it.isDone(); it.next()) {
        walk.push_back(it.fullPathName().asChar());
    }
    // The world itself is not listed; the walk starts with its first child.
    EXPECT_EQ(walk, (std::vector<std::string>{"|a", "|a|a1", "|a|a1|a1Shape", "|a|a2", "|b"}));
    std::vector<std::string> meshes;
    // The filter limits what is returned and not what is entered: the mesh is found below two
    // transforms that do not match.
    for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
        meshes.push_back(MFnDagNode(it.currentItem()).name().asChar());
    }
    EXPECT_EQ(meshes, (std::vector<std::string>{"a1Shape"}));
    MItDag pruned;
    // The iterator stands on |a, and pruning skips everything below it, so the next item is its
    // sibling.
    pruned.prune();
    pruned.next();
    EXPECT_EQ(pruned.fullPathName(), "|b");
}

// ---- bad mesh data ----------------------------------------------------------------------

struct BadMesh {
    const char* name;
    const char* statement;  // replaces the cube's faces
    const char* message;
};

// Several cases take a valid line for face 0 and push one number just out of range: vertex 8 of 0
// to 7, UV 14 of 0 to 13, and -13, which is edge 12 reversed, of 0 to 11. Others make a count or
// size hint disagree with the data.
const BadMesh kBadMeshes[] = {
    {"edge_past_the_points", "\tsetAttr -s 1 \".ed[12]\"  0 8 1;\n",
     "edge 12 names vertex 8, past the 8 points"},
    {"face_edge_past_the_edges",
     "\tsetAttr -s 1 -ch 4 \".fc[0]\" -type \"polyFaces\" f 4 0 5 -2 -13 mu 0 4 0 1 3 2;\n",
     "face 0 uses edge 12, past the 12 edges"},
    {"uv_past_the_uvs",
     "\tsetAttr -s 1 -ch 4 \".fc[0]\" -type \"polyFaces\" f 4 0 5 -2 -5 mu 0 4 0 1 3 14;\n",
     "face 0 uses UV 14, past the 14 UVs"},
    {"uvs_not_matching_the_edges",
     "\tsetAttr -s 1 -ch 4 \".fc[0]\" -type \"polyFaces\" f 4 0 5 -2 -5 mu 0 3 0 1 3;\n",
     "face 0 has 4 edges but 3 UVs"},
    {"face_count_not_matching_the_range",
     "\tsetAttr -s 3 -ch 8 \".fc[0:1]\" -type \"polyFaces\" f 4 0 5 -2 -5;\n",
     "-s 3 does not match the 2 faces of the range"},
    {"faces_fewer_than_the_range",
     "\tsetAttr -ch 4 \".fc[0:1]\" -type \"polyFaces\" f 4 0 5 -2 -5;\n",
     "the range holds 2 faces, 1 given"},
    {"corners_not_matching_the_hint",
     "\tsetAttr -s 1 -ch 5 \".fc[0]\" -type \"polyFaces\" f 4 0 5 -2 -5;\n",
     "-ch 5 does not match the 4 face-vertices"},
    {"points_missing_a_coordinate", "\tsetAttr -s 2 \".vt[0:1]\" 0 0 0 1 1;\n",
     "takes 6 values (3 for each of 2), 5 given"},
    {"edges_cut_short", "\tsetAttr -s 1 -ch 4 \".fc[0]\" -type \"polyFaces\" f 4 0 5 -2;\n",
     "an edge expected at the end"},
};

class BadMeshTest : public GeometryTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshTest, IsReportedWithNodeFileAndLineAndTheRestStays) {
    const BadMesh& bad = GetParam();
    std::string text = kCubeScene;
    // The shading nodes come after this point, so their being connected at the end shows that
    // reading went on past the bad statement.
    const size_t connect = text.find("createNode shadingEngine");
    // The bad statement follows the cube's data (it sets the cube's mesh again).
    const std::string prefix = text.substr(0, connect);
    // The newlines before the insertion point plus one give the line of the inserted select; the
    // bad statement is on the line after it.
    const int line = static_cast<int>(std::count(prefix.begin(), prefix.end(), '\n')) + 1;
    // The statements start with a bare attribute name, so the mesh has to be selected as the node
    // they apply to.
    text.insert(connect, std::string("select -ne pCubeShape1;\n") + bad.statement);
    const std::string path = write(text);
    standin::maya::clear_messages();
    EXPECT_FALSE(run("file -f -o \"" + path + "\""));

    bool found = false;
    for (const auto& m : standin::maya::messages()) {
        if (m.kind == standin::maya::MessageKind::Error &&
            m.text.find(path + " line " + std::to_string(line + 1)) != std::string::npos &&
            m.text.find("pCubeShape1.") != std::string::npos &&
            m.text.find(bad.message) != std::string::npos) {
            found = true;
        }
    }
    std::string all;
    for (const auto& m : standin::maya::messages()) {
        all += m.text + "\n";
    }
    EXPECT_TRUE(found) << all;
    // The rest of the scene and of the mesh is read.
    const MFnMesh mesh(node("pCubeShape1"));
    // The mesh was filled before the bad statement, and a refused statement must leave these
    // counts as they were.
    EXPECT_EQ(mesh.numPolygons(), 6);
    EXPECT_EQ(mesh.numVertices(), 8);
    MObjectArray groups;
    MIntArray indices;
    ASSERT_TRUE(mesh.getConnectedShaders(0, groups, indices));
    EXPECT_EQ(groups.length(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, BadMeshTest, ::testing::ValuesIn(kBadMeshes),
                         [](const ::testing::TestParamInfo<BadMesh>& info) {
                             return std::string(info.param.name);
                         });

// Data that a file could only give in pieces is checked when the mesh is made.
TEST_F(GeometryTest, FacesWhoseEdgesDoNotMeetAreReported) {
    ASSERT_TRUE(run("createNode mesh -n loose"));
    ASSERT_TRUE(run("setAttr -s 4 \"loose.vt[0:3]\" 0 0 0 1 0 0 1 1 0 0 1 0"));
    ASSERT_TRUE(run("setAttr -s 4 \"loose.ed[0:3]\" 0 1 0 1 2 0 2 3 0 3 0 0"));
    // Edge 0 joins vertices 0 and 1, while edge 2 joins 2 and 3, so the second edge does not start
    // where the first ends; the order 0 1 2 3 would close. Each index is in range, so setAttr
    // accepts the face.
    ASSERT_TRUE(run("setAttr \"loose.fc[0]\" -type polyFaces f 4 0 2 1 3"));
    standin::maya::clear_messages();
    // This read makes the mesh and raises the error. The message names the mesh but no file line,
    // as no statement is being read at that moment.
    EXPECT_EQ(MFnMesh(node("loose")).numPolygons(), 0);
    ASSERT_FALSE(standin::maya::messages().empty());
    EXPECT_EQ(standin::maya::messages().back().text,
              "mesh loose: the edges of face 0 do not form a ring");
}

}  // namespace
