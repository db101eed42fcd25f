#include "eye_shader_writer.h"

#include "export_frames.h"

#include "ocelon_node/eye_shader.h"

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/primWriter.h>
#include <mayaUsd/fileio/primWriterRegistry.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>
#include <mayaUsd/fileio/utils/shadingUtil.h>
#include <mayaUsd/fileio/utils/writeUtil.h>
#include <mayaUsd/utils/util.h>

#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/tokens.h>
#include <pxr/usdImaging/usdImaging/tokens.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

using ReaderIdTable = std::unordered_map<SdfValueTypeName, TfToken, SdfValueTypeNameHash>;
using ReaderTypeTable =
    std::unordered_map<SdfValueTypeName, SdfValueTypeName, SdfValueTypeNameHash>;

const ReaderIdTable& reader_id_table() {
    static const ReaderIdTable table{
        {SdfValueTypeNames->Float, UsdImagingTokens->UsdPrimvarReader_float},
        {SdfValueTypeNames->Matrix4d, TfToken("UsdPrimvarReader_matrix")},
        {SdfValueTypeNames->Vector3f, UsdImagingTokens->UsdPrimvarReader_float3},
        {SdfValueTypeNames->Color3f, UsdImagingTokens->UsdPrimvarReader_float3},
        {SdfValueTypeNames->Float4, UsdImagingTokens->UsdPrimvarReader_float4},
    };
    return table;
}

const ReaderTypeTable& reader_type_table() {
    static const ReaderTypeTable table{
        {SdfValueTypeNames->Float, SdfValueTypeNames->Float},
        {SdfValueTypeNames->Matrix4d, SdfValueTypeNames->Matrix4d},
        {SdfValueTypeNames->Vector3f, SdfValueTypeNames->Point3f},
        {SdfValueTypeNames->Color3f, SdfValueTypeNames->Float3},
        {SdfValueTypeNames->Float4, SdfValueTypeNames->Float4},
    };
    return table;
}

bool has_primvar_reader(const SdfValueTypeName& type) {
    return reader_id_table().count(type) != 0;
}

// The names of the prims a writer authors beside its main shader: the texture, a primvar reader
// per input that can be connected, and the reference-position reader.
bool is_sibling_name(const std::string& name) {
    static const char* const names[] = {"eye_texture", "Pref",        "GazeLocator",
                                        "EyePivot",    "IrisScaleX",  "IrisScaleY",
                                        "PupilScaleX", "PupilScaleY", "CatEye",
                                        "PupilColor",  "ior",         "SpecularRoughness",
                                        "IrisDepth"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The main shader's name: the node name made an identifier as mayaUsd's write job makes prim
// names (a namespace's ':' becomes '_'), kept off the names of its siblings so that a node called
// "Pref" (say) does not author its shader over its own reader. A name that could not be read
// stays empty, and so fails the definition.
std::string main_prim_name_for(const std::string& node_name) {
    if (node_name.empty()) {
        return node_name;
    }
    std::string name = TfMakeValidIdentifier(node_name);
    if (is_sibling_name(name)) {
        name += "_shader";
    }
    return name;
}

// The writer's tokens, in the order of the parameter table. Made on first use and freed when the
// plug-in unloads: a table of TF_DEFINE_PRIVATE_TOKENS is never freed, and once the library is
// unloaded nothing refers to it any more (a leak per unload).
struct WriterTokens {
    const TfToken DolvexEyeShader{"DolvexEyeShader"};
    const TfToken file{"file"};
    const TfToken GazeLocator{"GazeLocator"};
    const TfToken EyePivot{"EyePivot"};
    const TfToken IrisScaleX{"IrisScaleX"};
    const TfToken IrisScaleY{"IrisScaleY"};
    const TfToken PupilScaleX{"PupilScaleX"};
    const TfToken PupilScaleY{"PupilScaleY"};
    const TfToken CatEye{"CatEye"};
    const TfToken PupilColor{"PupilColor"};
    const TfToken ior{"ior"};
    const TfToken SpecularRoughness{"SpecularRoughness"};
    const TfToken IrisDepth{"IrisDepth"};
    const TfToken EnablePref{"EnablePref"};
    const TfToken outColor{"outColor"};
};

const WriterTokens& tokens() {
    static const WriterTokens table;
    return table;
}

}  // namespace

UsdPrim create_prim(const SdfPath& path, const TfWeakPtr<UsdStage>& stage, const TfToken& prim_name,
                    const TfToken& shader_id, const TfToken& output_name,
                    const SdfValueTypeName& output_type) {
    const SdfPath prim_path = path.GetParentPath().AppendChild(prim_name);
    UsdShadeShader schema = UsdShadeShader::Define(stage, prim_path);
    if (!TF_VERIFY(schema, "Could not define UsdShadeShader at path '%s'\n", prim_path.GetText())) {
        return UsdPrim();
    }
    // USD makes the value: one made here would keep type information of this library in the
    // layer, past the plug-in's unload.
    schema.CreateIdAttr().Set(shader_id);
    UsdPrim prim = schema.GetPrim();
    if (!TF_VERIFY(prim, "Could not get UsdPrim for UsdShadeShader at path '%s'\n",
                   schema.GetPath().GetText())) {
        return UsdPrim();
    }
    schema.CreateOutput(output_name, output_type);
    return prim;
}

bool create_primvar_input(const UsdPrim& reader, const TfToken& primvar_name,
                          const SdfValueTypeName& value_type, UsdShadeShader& target,
                          UsdTimeCode time_code) {
    UsdShadeShader schema(reader);
    if (!TF_VERIFY(schema, "Could not get UsdShadeShader schema for UsdPrim at path '%s'\n",
                   reader.GetPath().GetText())) {
        return false;
    }
    if (!TF_VERIFY(target, "Could not get UsdShadeShader schema for UsdPrim at path '%s'\n",
                   target.GetPath().GetText())) {
        return false;
    }
    // USD throws when an attribute that does not exist is set or connected: what could not be
    // created (a name taken by a relationship, say) and a reader without "result" stay as they are.
    const UsdShadeInput varname = schema.CreateInput(TfToken("varname"), SdfValueTypeNames->Token);
    if (varname) {
        varname.Set(primvar_name, time_code);
    }
    const UsdShadeInput input = target.CreateInput(primvar_name, value_type);
    const UsdShadeOutput result = schema.GetOutput(TfToken("result"));
    if (input && result) {
        input.ConnectToSource(result);
    }
    return true;
}

const TfToken& primvar_reader_id(const SdfValueTypeName& type) {
    return reader_id_table().at(type);
}

const SdfValueTypeName& primvar_reader_output_type(const SdfValueTypeName& type) {
    return reader_type_table().at(type);
}

EyeShaderWriter::EyeShaderWriter(const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
                                 UsdMayaWriteJobContext& jobCtx)
    : UsdMayaShaderWriter(depNodeFn, usdPath, jobCtx) {
    const TfWeakPtr<UsdStage> stage(GetUsdStage());
    m_texture_prim =
        create_prim(GetUsdPath(), stage, TfToken("eye_texture"), UsdImagingTokens->UsdUVTexture,
                    TfToken("rgb"), SdfValueTypeNames->Float3);

    const MFnDependencyNode node(GetMayaObject());
    const TfToken prim_name(main_prim_name_for(node.name().asChar()));
    _usdPrim = create_prim(GetUsdPath(), stage, prim_name, tokens().DolvexEyeShader,
                           UsdShadeTokens->surface, SdfValueTypeNames->Token);
}

EyeShaderWriter::~EyeShaderWriter() = default;

void EyeShaderWriter::Write(const UsdTimeCode& usdTime) {
    write_at(usdTime);
    const std::vector<double>& frames = _GetExportArgs().timeSamples;
    if (!usdTime.IsDefault() || frames.empty()) {
        return;
    }
    // Written once at the default time, as mayaUsd writes shading nodes: the export's frames
    // follow here, and then what they repeat is left out, on the shader, its texture and the
    // readers that feed it.
    write_frames(frames, [this](const UsdTimeCode& time) { write_at(time); });
    std::vector<UsdPrim> prims{_usdPrim, m_texture_prim};
    if (_usdPrim) {
        for (const UsdAttribute& attr : _usdPrim.GetAttributes()) {
            SdfPathVector sources;
            attr.GetConnections(&sources);
            for (const SdfPath& source : sources) {
                prims.push_back(GetUsdStage()->GetPrimAtPath(source.GetPrimPath()));
            }
        }
    }
    for (const UsdPrim& prim : prims) {
        reduce_repeated_samples(prim);
    }
}

void EyeShaderWriter::write_at(const UsdTimeCode& usdTime) {
    UsdMayaPrimWriter::Write(usdTime);

    MStatus status;
    const MFnDependencyNode node(GetMayaObject(), &status);
    if (status != MStatus::kSuccess) {
        TF_RUNTIME_ERROR("Could not read the Maya node of <%s>: none of its inputs are exported.",
                         GetUsdPath().GetText());
        return;
    }

    UsdShadeShader texture_schema(m_texture_prim);
    if (!TF_VERIFY(texture_schema, "Could not get UsdShadeShader schema for UsdPrim at path '%s'\n",
                   m_texture_prim.GetPath().GetText())) {
        return;
    }
    write_texture_file(node, texture_schema, usdTime);

    UsdShadeShader shader_schema(_usdPrim);
    if (!TF_VERIFY(shader_schema, "Could not get UsdShadeShader schema for UsdPrim at path'%s'\n",
                   _usdPrim.GetPath().GetText())) {
        return;
    }
    const UsdShadeInput eye_color =
        shader_schema.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f);
    const UsdShadeOutput rgb = texture_schema.GetOutput(TfToken("rgb"));
    if (eye_color && rgb) {
        eye_color.ConnectToSource(rgb);
    }

    write_shader_input(node, EyeShaderNode::m_gaze_locator_attr, shader_schema,
                       tokens().GazeLocator, SdfValueTypeNames->Matrix4d, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_eye_pivot_attr, shader_schema, tokens().EyePivot,
                       SdfValueTypeNames->Vector3f, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_iris_scale_x_attr, shader_schema, tokens().IrisScaleX,
                       SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_iris_scale_y_attr, shader_schema, tokens().IrisScaleY,
                       SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_pupil_scale_x_attr, shader_schema,
                       tokens().PupilScaleX, SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_pupil_scale_y_attr, shader_schema,
                       tokens().PupilScaleY, SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_cat_eye_attr, shader_schema, tokens().CatEye,
                       SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_pupil_color_attr, shader_schema, tokens().PupilColor,
                       SdfValueTypeNames->Color3f, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_ior_attr, shader_schema, tokens().ior,
                       SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_specular_roughness, shader_schema,
                       tokens().SpecularRoughness, SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_iris_depth, shader_schema, tokens().IrisDepth,
                       SdfValueTypeNames->Float, usdTime, false);
    write_shader_input(node, EyeShaderNode::m_enable_pref, shader_schema, tokens().EnablePref,
                       SdfValueTypeNames->Int, usdTime, true);

    const MPlug pref_plug = node.findPlug(EyeShaderNode::m_enable_pref, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, "Pref");
        return;
    }
    const VtValue pref = UsdMayaWriteUtil::GetVtValue(pref_plug, SdfValueTypeNames->Bool, false);
    if (!pref.IsHolding<bool>() || !pref.UncheckedGet<bool>()) {
        return;
    }
    const UsdPrim reader =
        create_prim(GetUsdPath(), TfWeakPtr<UsdStage>(GetUsdStage()), TfToken("Pref"),
                    primvar_reader_id(SdfValueTypeNames->Float4), TfToken("result"),
                    primvar_reader_output_type(SdfValueTypeNames->Float4));
    create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, shader_schema,
                         usdTime);
}

// The sourceColorSpace of a texture file, from the colour space Maya's file rules give it, as
// mayaUsd's file-texture export maps it (colour spaces do not reach Hydra otherwise): empty for a
// space that maps to none.
namespace {
TfToken source_color_space(const std::string& file_name, const MFnDependencyNode& node) {
    std::string quoted;
    for (const char c : file_name) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    MStatus status;
    const MString space = MGlobal::executeCommandStringResult(
        MString(("colorManagementFileRules -evaluate \"" + quoted + "\";").c_str()), false, false,
        &status);
    if (status != MStatus::kSuccess) {
        TF_WARN(
            "Could not evaluate the colour space of the texture file '%s' of %s: its eye "
            "texture has no sourceColorSpace.",
            file_name.c_str(), node.name().asChar());
        return TfToken();
    }
    if (space == "Raw" || space == "Utility - Raw") {
        return TfToken("raw");
    }
    return space == "sRGB" ? TfToken("sRGB") : TfToken();
}
}  // namespace

void EyeShaderWriter::write_texture_file(const MFnDependencyNode& node, UsdShadeShader& texture,
                                         UsdTimeCode time) {
    MStatus status;
    const MPlug plug = node.findPlug(EyeShaderNode::m_texture_file_attr, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, tokens().file.GetText());
        return;
    }
    if (!UsdMayaUtil::IsAuthored(plug)) {
        return;
    }
    // A connected plug writes its current value, like an unconnected one.
    const VtValue value = UsdMayaWriteUtil::GetVtValue(plug, SdfValueTypeNames->Asset, false);
    std::string name;
    if (value.IsHolding<SdfAssetPath>()) {
        name = value.UncheckedGet<SdfAssetPath>().GetAssetPath();
    } else if (value.IsHolding<std::string>()) {
        name = value.UncheckedGet<std::string>();
    } else {
        return;
    }

    // The file a file node with this name reads, in the project; then the path as mayaUsd's
    // file-texture export writes it for this job. A name Maya finds no file for is written as
    // Maya holds it; one Maya fails to look up is left out, as mayaUsd's file-texture export
    // does, and said.
    const TfToken color_space = source_color_space(name, node);
    MString exact;
    const bool found = MRenderUtil::exactFileTextureName(MString(name.c_str()), false, MString(),
                                                         node.absoluteName(), exact, &status);
    if (status != MStatus::kSuccess) {
        TF_WARN(
            "Could not resolve the texture file '%s' of %s: the eye texture of <%s> has no "
            "file.",
            name.c_str(), node.name().asChar(), GetUsdPath().GetText());
        return;
    }
    if (found && exact.length() != 0) {
        // Maya answers a UDIM name with one of its tiles.
        const bool udim = name.find("<UDIM>") != std::string::npos;
        name = exact.asChar();
        const UsdMayaJobExportArgs& args = _GetExportArgs();
        UsdMayaShadingUtil::ResolveUsdTextureFileName(name, args.GetResolvedFileName(),
                                                      args.exportRelativeTextures, udim);
    }

    const UsdShadeInput input = texture.CreateInput(tokens().file, SdfValueTypeNames->Asset);
    if (input) {
        input.Set(SdfAssetPath(name), time);
    }
    if (!color_space.IsEmpty()) {
        const UsdShadeInput source =
            texture.CreateInput(TfToken("sourceColorSpace"), SdfValueTypeNames->Token);
        if (source) {
            source.Set(color_space, time);
        }
    }
}

bool EyeShaderWriter::write_shader_input(const MFnDependencyNode& node, const MObject& attribute,
                                         UsdShadeShader& shader, const TfToken& input_name,
                                         const SdfValueTypeName& type, UsdTimeCode time,
                                         bool boolAsInt) {
    const bool as_int = boolAsInt && type == SdfValueTypeNames->Int;

    MStatus status;
    const MPlug plug = node.findPlug(attribute, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, input_name.GetText());
        return false;
    }

    // A connected plug is read by a primvar reader where its type has one; the others (the
    // texture file, enablePref) export their current value like an unconnected plug.
    const bool connected = plug.isConnected(&status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, input_name.GetText());
        return false;
    }
    if (connected && has_primvar_reader(type)) {
        const UsdPrim reader = create_prim(GetUsdPath(), TfWeakPtr<UsdStage>(GetUsdStage()),
                                           input_name, primvar_reader_id(type), TfToken("result"),
                                           primvar_reader_output_type(type));
        return create_primvar_input(reader, input_name, type, shader, time);
    }

    if (!UsdMayaUtil::IsAuthored(plug)) {
        return true;
    }

    const VtValue value =
        UsdMayaWriteUtil::GetVtValue(plug, as_int ? SdfValueTypeNames->Bool : type, false);
    if (value.IsEmpty()) {
        return false;
    }

    const UsdShadeInput input = shader.CreateInput(input_name, type);
    if (!input) {
        return false;
    }
    if (as_int) {
        input.Set(value.IsHolding<bool>() && value.UncheckedGet<bool>() ? 1 : 0, time);
    } else {
        input.Set(value, time);
    }
    return true;
}

void EyeShaderWriter::report_unread_plug(const MFnDependencyNode& node,
                                         const char* input_name) const {
    TF_RUNTIME_ERROR(
        "Could not read the plug of %s for the input '%s': it is not exported to "
        "<%s>.",
        node.name().asChar(), input_name, GetUsdPath().GetText());
}

TfToken EyeShaderWriter::GetShadingAttributeNameForMayaAttrName(const TfToken& mayaAttrName) {
    if (!_usdPrim) {
        return TfToken();
    }
    if (mayaAttrName == tokens().outColor) {
        return TfToken(TfStringPrintf("%s%s", UsdShadeTokens->outputs.GetText(),
                                      UsdShadeTokens->surface.GetText()));
    }
    const TfToken* const inputs[] = {
        &tokens().GazeLocator, &tokens().EyePivot,
        &tokens().IrisScaleX,  &tokens().IrisScaleY,
        &tokens().PupilScaleX, &tokens().PupilScaleY,
        &tokens().CatEye,      &tokens().PupilColor,
        &tokens().ior,         &tokens().SpecularRoughness,
    };
    for (const TfToken* name : inputs) {
        if (mayaAttrName == *name) {
            return TfToken(
                TfStringPrintf("%s%s", UsdShadeTokens->inputs.GetText(), name->GetText()));
        }
    }
    return TfToken();
}

namespace {

// One writer per call; mayaUsd owns it.
const auto eye_shader_writer_factory =
    [](const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
       UsdMayaWriteJobContext& jobCtx) -> std::shared_ptr<UsdMayaPrimWriter> {
    return std::make_shared<EyeShaderWriter>(depNodeFn, usdPath, jobCtx);
};

// The same writer for the shader-writer registry, which wants the shader-writer base.
const auto eye_shader_writer_shading_factory =
    [](const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
       UsdMayaWriteJobContext& jobCtx) -> std::shared_ptr<UsdMayaShaderWriter> {
    return std::make_shared<EyeShaderWriter>(depNodeFn, usdPath, jobCtx);
};

}  // namespace

TF_REGISTRY_FUNCTION(UsdMayaPrimWriterRegistry) {
    UsdMayaPrimWriterRegistry::Register(std::string("dolvexEyeShader"), eye_shader_writer_factory,
                                        false);
}

// Material export reaches shading nodes through the shader-writer registry only.
TF_REGISTRY_FUNCTION(UsdMayaShaderWriterRegistry) {
    UsdMayaShaderWriterRegistry::Register(
        TfToken("dolvexEyeShader"),
        [](const UsdMayaJobExportArgs&) { return UsdMayaShaderWriter::ContextSupport::Fallback; },
        eye_shader_writer_shading_factory, false);
}

PXR_NAMESPACE_CLOSE_SCOPE
