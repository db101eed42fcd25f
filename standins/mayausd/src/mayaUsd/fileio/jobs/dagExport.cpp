/*
 * Walks the Maya DAG once, defining a USD prim for each exported transform and mesh, then revisits
 * only the recorded transforms to add time samples. WriteDefault has to run first, because it
 * creates the ops and fills the list of transforms that WriteFrame loops over. Each channel is
 * classed as static or animated when its op is set up, and that choice decides which of the two
 * passes writes its value. Mesh data is written in the default pass alone, and shapes of other
 * kinds get no prim here.
 */
#include "dagExport.h"

#include "meshExport.h"

#include <mayaUsd/utils/util.h>

#include <maya/MDGContext.h>
#include <maya/MDGContextGuard.h>
#include <maya/MEulerRotation.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnTransform.h>
#include <maya/MItDag.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MTime.h>
#include <maya/MVector.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/token.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usd/timeCode.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdGeom/xform.h>
#include <pxr/usd/usdGeom/xformOp.h>
#include <pxr/usd/usdGeom/xformable.h>

#include <cmath>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Maya returns Euler angles in radians while USD rotate ops hold degrees, so pi/2 is written as
// 90.
constexpr double kRadToDeg = 180.0 / M_PI;

// The xform op of each Maya rotate order.
UsdGeomXformOp::Type rotate_op_type(MEulerRotation::RotationOrder order) {
    switch (order) {
        case MEulerRotation::kYZX:
            return UsdGeomXformOp::TypeRotateYZX;
        case MEulerRotation::kZXY:
            return UsdGeomXformOp::TypeRotateZXY;
        case MEulerRotation::kXZY:
            return UsdGeomXformOp::TypeRotateXZY;
        case MEulerRotation::kYXZ:
            return UsdGeomXformOp::TypeRotateYXZ;
        case MEulerRotation::kZYX:
            return UsdGeomXformOp::TypeRotateZYX;
        // An order outside the six listed values falls back to XYZ.
        case MEulerRotation::kXYZ:
        default:
            return UsdGeomXformOp::TypeRotateXYZ;
    }
}

// Animated here means driven by an incoming connection; the source is not examined, so a
// constraint or expression counts as much as a curve. A missing attribute counts as static.
bool is_animated(const MFnDependencyNode& fn, const char* attr) {
    MStatus status;
    const MPlug plug = fn.findPlug(attr, true, &status);
    if (!status) {
        return false;
    }
    if (plug.isDestination()) {
        return true;
    }
    // Connections are often made per axis, to translateX for instance, which leaves the compound
    // plug itself unconnected.
    for (unsigned int i = 0; i < plug.numChildren(); ++i) {
        if (plug.child(i).isDestination()) {
            return true;
        }
    }
    return false;
}

// The comparison is exact, so even a tiny offset such as 1e-12 still counts as non-zero and gets
// an op.
bool is_zero(const MVector& v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

GfVec3f to_vec3f(const MVector& v) {
    return GfVec3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// The number of shapes directly below a transform.
unsigned int shapes_below(const MDagPath& transform) {
    unsigned int count = 0;
    for (unsigned int i = 0; i < transform.childCount(); ++i) {
        if (!transform.child(i).hasFn(MFn::kTransform)) {
            ++count;
        }
    }
    return count;
}

// A shape merged into its transform: the only shape directly below one.
bool is_merged_shape(const MDagPath& shape) {
    // Works on a copy, since pop() shortens the path in place. A length of zero after it means the
    // parent is the world root, which has no prim to merge into.
    MDagPath parent(shape);
    return parent.pop() && parent.length() > 0 && parent.hasFn(MFn::kTransform) &&
           shapes_below(parent) == 1;
}

// The transform of one of the scene's startup cameras, which is exported only on request.
bool is_default_camera(const MDagPath& path) {
    // Length 1 restricts the match to nodes directly below the world, so "|group1|persp" is still
    // exported.
    if (path.length() != 1 || !path.hasFn(MFn::kTransform)) {
        return false;
    }
    const std::string name = path.fullPathName().asChar();
    return name == "|persp" || name == "|top" || name == "|front" || name == "|side";
}

}  // namespace

// One transform's ops: translate, the pivot (when the rotate and scale pivots agree), rotate
// in its order, scale and the pivot's inverse; written when animated or away from identity.
// Shear, pivot translations or pivots that differ make a single matrix op.
struct UsdMaya_DagExport::Transform {
    MDagPath path;
    // An op left unset tests false, which is how the write methods skip it. A valid matrix op
    // excludes the other three.
    UsdGeomXformOp translate, rotate, scale, matrix;
    bool animTranslate = false, animRotate = false, animScale = false, animMatrix = false;

    // Adds the ops in the order USD stores them and writes the static values; the animated ones
    // wait for WriteFrame.
    void Define(const UsdGeomXformable& xformable) {
        MStatus status;
        const MFnTransform fn(path, &status);
        if (!status) {
            return;
        }
        const MFnDependencyNode dep(path.node());
        animTranslate = is_animated(dep, "translate");
        animRotate = is_animated(dep, "rotate");
        animScale = is_animated(dep, "scale");

        double shear[3] = {0, 0, 0};
        fn.getShear(shear);
        const MPoint rp = fn.rotatePivot(MSpace::kTransform);
        const MPoint sp = fn.scalePivot(MSpace::kTransform);
        const MVector rpt = fn.rotatePivotTranslation(MSpace::kTransform);
        const MVector spt = fn.scalePivotTranslation(MSpace::kTransform);
        const MVector pivot(rp.x, rp.y, rp.z);
        // With rotate pivot (0,1,0) and scale pivot (0,0,0), for example, one shared pivot pair
        // cannot express the transform, so the matrix path is taken.
        const bool stackFits = shear[0] == 0.0 && shear[1] == 0.0 && shear[2] == 0.0 &&
                               is_zero(rpt) && is_zero(spt) && rp == sp;
        if (!stackFits) {
            // One animated channel changes the whole matrix, so the default value is written only
            // when all three are static.
            animMatrix = animTranslate || animRotate || animScale;
            matrix = xformable.AddTransformOp();
            if (!animMatrix) {
                WriteMatrix(fn, UsdTimeCode::Default());
            }
            return;
        }

        const MVector t = fn.translation(MSpace::kTransform);
        MEulerRotation r;
        fn.getRotation(r);
        double s[3] = {1, 1, 1};
        fn.getScale(s);
        // An animated channel gets its op even if it is at identity now, because later frames need
        // somewhere to store their samples.
        if (animTranslate || !is_zero(t)) {
            translate = xformable.AddTranslateOp();
        }
        const TfToken pivotSuffix("pivot");
        // The op listed last acts on points first: with pivot (0,1,0) and scale 2, the point
        // (0,1,0) moves to the origin, stays there under the scale, and returns to (0,1,0).
        if (!is_zero(pivot)) {
            xformable.AddTranslateOp(UsdGeomXformOp::PrecisionFloat, pivotSuffix)
                .Set(to_vec3f(pivot));
        }
        if (animRotate || r.x != 0.0 || r.y != 0.0 || r.z != 0.0) {
            rotate = xformable.AddXformOp(rotate_op_type(r.order), UsdGeomXformOp::PrecisionFloat);
        }
        if (animScale || s[0] != 1.0 || s[1] != 1.0 || s[2] != 1.0) {
            scale = xformable.AddScaleOp();
        }
        // The inverse op reads the same attribute as the pivot op above, so it takes no value of
        // its own; suffix and precision must match that op.
        if (!is_zero(pivot)) {
            xformable.AddTranslateOp(UsdGeomXformOp::PrecisionFloat, pivotSuffix, true);
        }
        Write(fn, UsdTimeCode::Default(), false);
    }

    // The channels of this kind at the time: the static ones at the default time, the animated
    // ones at frames.
    void Write(const MFnTransform& fn, const UsdTimeCode& time, bool animated) {
        if (translate && animTranslate == animated) {
            const MVector t = fn.translation(MSpace::kTransform);
            translate.Set(GfVec3d(t.x, t.y, t.z), time);
        }
        if (rotate && animRotate == animated) {
            MEulerRotation r;
            fn.getRotation(r);
            // The op type was fixed from the rotate order in Define; only the three angles are
            // written here.
            rotate.Set(to_vec3f(MVector(r.x, r.y, r.z) * kRadToDeg), time);
        }
        if (scale && animScale == animated) {
            double s[3] = {1, 1, 1};
            fn.getScale(s);
            scale.Set(GfVec3f(static_cast<float>(s[0]), static_cast<float>(s[1]),
                              static_cast<float>(s[2])),
                      time);
        }
    }

    void WriteMatrix(const MFnTransform& fn, const UsdTimeCode& time) {
        // Both libraries use row vectors with the translation in the last row, so the matrix is
        // copied without a transpose.
        const MMatrix m = fn.transformationMatrix();
        matrix.Set(GfMatrix4d(m.matrix), time);
    }

    void WriteFrame(double frame) {
        if (!animTranslate && !animRotate && !animScale) {
            return;
        }
        // The frame number is read in the current UI time unit and is also used unchanged as the
        // USD time code.
        const MDGContext context(MTime(frame, MTime::uiUnit()));
        // The guard makes this context current until the function returns, so it must exist before
        // the plug values below are read.
        const MDGContextGuard guard(context);
        MStatus status;
        const MFnTransform fn(path, &status);
        if (!status) {
            return;
        }
        if (matrix) {
            WriteMatrix(fn, UsdTimeCode(frame));
        } else {
            Write(fn, UsdTimeCode(frame), true);
        }
    }
};

UsdMaya_DagExport::UsdMaya_DagExport(UsdMayaWriteJobContext& ctx) : m_ctx(ctx) {}

// Defined here because destroying the unique_ptr elements needs the complete Transform type, which
// the header only declares.
UsdMaya_DagExport::~UsdMaya_DagExport() = default;

// Appends to both member lists without clearing them, so a second call would record each node
// twice.
void UsdMaya_DagExport::WriteDefault() {
    const UsdStageRefPtr& stage = m_ctx.GetUsdStage();
    const bool strip = m_ctx.GetArgs().stripNamespaces;
    for (MItDag it(MItDag::kDepthFirst); !it.isDone(); it.next()) {
        MDagPath path;
        if (!it.getPath(path) || path.length() == 0) {
            continue;
        }
        const MFnDagNode dagFn(path);
        if (dagFn.isIntermediateObject() ||
            (!m_ctx.GetArgs().exportDefaultCameras && is_default_camera(path))) {
            // Pruning drops the whole subtree, so a skipped camera transform takes its shape with
            // it.
            it.prune();
            continue;
        }
        // Without namespace stripping, "|ns:grp|geo" becomes "/ns_grp/geo".
        const SdfPath usdPath =
            UsdMayaUtil::MayaNodeNameToSdfPath(path.fullPathName().asChar(), strip);
        if (usdPath.IsEmpty()) {
            continue;
        }
        if (path.hasFn(MFn::kTransform)) {
            // A transform merged with a mesh is typed by the mesh.
            bool mergedMesh = false;
            if (shapes_below(path) == 1) {
                for (unsigned int i = 0; i < path.childCount(); ++i) {
                    const MObject child = path.child(i);
                    mergedMesh =
                        mergedMesh || (!child.hasFn(MFn::kTransform) && child.hasFn(MFn::kMesh) &&
                                       !MFnDagNode(child).isIntermediateObject());
                }
            }
            // The depth-first walk reaches a transform before its shape, so the prim already has
            // its type and ops when the mesh data arrives.
            const UsdGeomXformable xformable =
                mergedMesh ? UsdGeomXformable(UsdGeomMesh::Define(stage, usdPath))
                           : UsdGeomXformable(UsdGeomXform::Define(stage, usdPath));
            if (!xformable) {
                continue;
            }
            auto transform = std::make_unique<Transform>();
            transform->path = path;
            transform->Define(xformable);
            m_transforms.push_back(std::move(transform));
        } else if (path.hasFn(MFn::kMesh)) {
            // For a merged shape, "/pCube1/pCubeShape1" becomes "/pCube1", the prim its transform
            // defined.
            const SdfPath meshPath = is_merged_shape(path) ? usdPath.GetParentPath() : usdPath;
            const UsdGeomMesh mesh = UsdGeomMesh::Define(stage, meshPath);
            // A mesh is listed for GetMeshes only if its data was written successfully.
            if (mesh && UsdMaya_WriteMesh(path, mesh, m_ctx.GetArgs().defaultMeshScheme)) {
                m_meshes.push_back(Mesh{path, meshPath});
            }
        }
    }
}

// Transforms without an animated channel return at once, so they gain no samples.
void UsdMaya_DagExport::WriteFrame(double frame) {
    for (const auto& transform : m_transforms) {
        transform->WriteFrame(frame);
    }
}

PXR_NAMESPACE_CLOSE_SCOPE
