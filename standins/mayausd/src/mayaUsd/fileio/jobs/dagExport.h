#pragma once
// The DAG part of an export: transforms as Xform prims with their ops, meshes as Mesh prims,
// a transform and its only shape merged into one prim.

#include <mayaUsd/fileio/writeJobContext.h>

#include <maya/MDagPath.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>

#include <memory>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMaya_DagExport {
public:
    // A mesh shape and the prim it was written to.
    struct Mesh {
        MDagPath shape;
        SdfPath prim;
    };

    explicit UsdMaya_DagExport(UsdMayaWriteJobContext& ctx);
    ~UsdMaya_DagExport();
    UsdMaya_DagExport(const UsdMaya_DagExport&) = delete;
    UsdMaya_DagExport& operator=(const UsdMaya_DagExport&) = delete;

    // Writes every transform and mesh at the default time.
    void WriteDefault();
    // Writes the animated transform channels at a frame.
    void WriteFrame(double frame);

    const std::vector<Mesh>& GetMeshes() const { return m_meshes; }

private:
    struct Transform;

    UsdMayaWriteJobContext& m_ctx;
    std::vector<std::unique_ptr<Transform>> m_transforms;
    std::vector<Mesh> m_meshes;
};

PXR_NAMESPACE_CLOSE_SCOPE
