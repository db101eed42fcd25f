// Export of dolvexEyeShader nodes as USD shading networks, and the authoring functions the
// writer builds them with.
#pragma once

#include <mayaUsd/fileio/shaderWriter.h>
#include <mayaUsd/fileio/writeJobContext.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/tf/weakPtr.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/valueTypeName.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usd/timeCode.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>

#include <cstddef>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

// Defines a shader named prim_name beside `path` (a child of its parent) with the identifier
// shader_id and one output; an invalid prim when the shader cannot be defined.
UsdPrim create_prim(const SdfPath& path, const TfWeakPtr<UsdStage>& stage, const TfToken& prim_name,
                    const TfToken& shader_id, const TfToken& output_name,
                    const SdfValueTypeName& output_type);

// Makes `reader` read the primvar primvar_name and feeds its "result" output, where it has one,
// into the input primvar_name of `target`. False only when `reader` or `target` is not a shader.
bool create_primvar_input(const UsdPrim& reader, const TfToken& primvar_name,
                          const SdfValueTypeName& value_type, UsdShadeShader& target,
                          UsdTimeCode time_code);

// Identifier of the primvar reader for an input of value type `type`; throws std::out_of_range
// for a type without a reader.
const TfToken& primvar_reader_id(const SdfValueTypeName& type);

// Type of that reader's "result" output; throws std::out_of_range like primvar_reader_id.
const SdfValueTypeName& primvar_reader_output_type(const SdfValueTypeName& type);

// Type of that reader's "fallback" input, as usdShaders declares it (float3 for both vector3f and
// color3f); throws std::out_of_range like primvar_reader_id.
const SdfValueTypeName& primvar_reader_fallback_type(const SdfValueTypeName& type);

// Writes one eye shader node: the "DolvexEyeShader" shader, its eye texture and the primvar
// readers of its connected parameters, all beside the writer's USD path. The first eye written in
// a material owns the fixed names "eye_texture" and the readers' input names; another eye in the
// same material gets prims of its own, named after its shader. A node whose shader would land on
// a prim that another node's export holds is left out, with a warning naming both.
class EyeShaderWriter : public UsdMayaShaderWriter {
public:
    EyeShaderWriter(const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
                    UsdMayaWriteJobContext& jobCtx);
    ~EyeShaderWriter() override;

    void Write(const UsdTimeCode& usdTime) override;

    TfToken GetShadingAttributeNameForMayaAttrName(const TfToken& mayaAttrName) override;

private:
    // Writes the node's values at one time code.
    void write_at(const UsdTimeCode& usdTime);
    // Each takes the index of its plug in the writer's table of parameters.
    void write_texture_file(const MFnDependencyNode& node, std::size_t parameter,
                            UsdShadeShader& texture, UsdTimeCode time);
    bool write_shader_input(const MFnDependencyNode& node, std::size_t parameter,
                            UsdShadeShader& shader, UsdTimeCode time);
    // The primvar reader of a connected plug, holding the plug's value as its fallback at `time`.
    bool write_reader(const MPlug& plug, std::size_t parameter, UsdShadeShader& shader,
                      UsdTimeCode time);
    // The name of the parameter's reader prim, chosen once per writer.
    const TfToken& reader_name(std::size_t parameter);
    // Reports a plug of the node that could not be looked up or examined, and so an input that
    // is not exported.
    void report_unread_plug(const MFnDependencyNode& node, const char* input_name) const;

    UsdPrim m_texture_prim;
    UsdShadeOutput m_texture_rgb;         // its "rgb" output, as the constructor made it
    std::string m_node_name;              // the Maya node's name as read at construction
    std::string m_prim_name;              // its main shader's prim name
    bool m_left_out = false;              // its main prim belongs to another node's export
    bool m_owns_fixed_names = true;       // it holds "eye_texture" and the fixed reader names
    std::vector<TfToken> m_reader_names;  // by parameter, once chosen (an eye not owning them)
};

PXR_NAMESPACE_CLOSE_SCOPE
