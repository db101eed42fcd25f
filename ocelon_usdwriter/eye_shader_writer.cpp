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
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The primvar reader that a value type is read through: its identifier, the type of its "result"
// output and the type of its "fallback" input (usdShaders declares the fallback with the reader's
// own type: float3 for UsdPrimvarReader_float3, whatever the input it feeds).
struct ReaderType {
    TfToken id;
    SdfValueTypeName result;
    SdfValueTypeName fallback;
};

using ReaderTable = std::unordered_map<SdfValueTypeName, ReaderType, SdfValueTypeNameHash>;

const ReaderTable& reader_table() {
    static const ReaderTable table{
        {SdfValueTypeNames->Float,
         {UsdImagingTokens->UsdPrimvarReader_float, SdfValueTypeNames->Float,
          SdfValueTypeNames->Float}},
        {SdfValueTypeNames->Matrix4d,
         {TfToken("UsdPrimvarReader_matrix"), SdfValueTypeNames->Matrix4d,
          SdfValueTypeNames->Matrix4d}},
        {SdfValueTypeNames->Vector3f,
         {UsdImagingTokens->UsdPrimvarReader_float3, SdfValueTypeNames->Point3f,
          SdfValueTypeNames->Float3}},
        {SdfValueTypeNames->Color3f,
         {UsdImagingTokens->UsdPrimvarReader_float3, SdfValueTypeNames->Float3,
          SdfValueTypeNames->Float3}},
        {SdfValueTypeNames->Float4,
         {UsdImagingTokens->UsdPrimvarReader_float4, SdfValueTypeNames->Float4,
          SdfValueTypeNames->Float4}},
    };
    return table;
}

// The prim an exported plug's input is authored on.
enum class Receiver { eye_texture, main_shader };

constexpr bool kReader = true;     // a connected plug is read by a primvar reader
constexpr bool kNoReader = false;  // a connected plug's value is written as an unconnected one's
constexpr bool kNamed = true;      // mayaUsd is told the input for the Maya name of the input
constexpr bool kUnnamed = false;

// One exported plug of the node: the Maya attribute (its handle in ocelon_node), the USD input it
// becomes and that input's value type, the prim receiving it, whether a connected plug is read by a
// primvar reader, and whether GetShadingAttributeNameForMayaAttrName maps the input's name. An int
// input is read from a bool plug and written as 0 or 1.
struct Parameter {
    const MObject* handle;
    const char* input;
    SdfValueTypeName type;
    Receiver receiver;
    bool reader;
    bool named;
};

// Every plug the writer exports, in the order Write exports them. This one table makes the token
// table, the name mapping, Write's calls and the names of the prims beside the main shader:
// adding an input is one line here.
const std::vector<Parameter>& parameters() {
    static const std::vector<Parameter> table{
        {&EyeShaderNode::m_texture_file_attr, "file", SdfValueTypeNames->Asset,
         Receiver::eye_texture, kNoReader, kUnnamed},
        {&EyeShaderNode::m_gaze_locator_attr, "GazeLocator", SdfValueTypeNames->Matrix4d,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_eye_pivot_attr, "EyePivot", SdfValueTypeNames->Vector3f,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_iris_scale_x_attr, "IrisScaleX", SdfValueTypeNames->Float,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_iris_scale_y_attr, "IrisScaleY", SdfValueTypeNames->Float,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_pupil_scale_x_attr, "PupilScaleX", SdfValueTypeNames->Float,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_pupil_scale_y_attr, "PupilScaleY", SdfValueTypeNames->Float,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_cat_eye_attr, "CatEye", SdfValueTypeNames->Float, Receiver::main_shader,
         kReader, kNamed},
        {&EyeShaderNode::m_pupil_color_attr, "PupilColor", SdfValueTypeNames->Color3f,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_ior_attr, "ior", SdfValueTypeNames->Float, Receiver::main_shader,
         kReader, kNamed},
        {&EyeShaderNode::m_specular_roughness, "SpecularRoughness", SdfValueTypeNames->Float,
         Receiver::main_shader, kReader, kNamed},
        {&EyeShaderNode::m_iris_depth, "IrisDepth", SdfValueTypeNames->Float, Receiver::main_shader,
         kReader, kUnnamed},
        {&EyeShaderNode::m_enable_pref, "EnablePref", SdfValueTypeNames->Int, Receiver::main_shader,
         kNoReader, kUnnamed},
    };
    return table;
}

// The writer's tokens: "DolvexEyeShader", the input of every parameter in table order, and
// "outColor", fifteen in all. Made on first use and freed when the
// plug-in unloads: a table of TF_DEFINE_PRIVATE_TOKENS is never freed, and once the library is
// unloaded nothing refers to it any more (a leak per unload).
struct WriterTokens {
    WriterTokens() {
        for (const Parameter& p : parameters()) {
            inputs.emplace_back(p.input);
        }
    }

    const TfToken DolvexEyeShader{"DolvexEyeShader"};
    std::vector<TfToken> inputs;  // by parameter
    // A Maya attribute name, matched when mayaUsd asks which USD attribute stands for it.
    const TfToken outColor{"outColor"};
};

const WriterTokens& tokens() {
    static const WriterTokens table;
    return table;
}

// The other names the writer authors with, made once rather than at every use: the fixed prim and
// property names, and the full attribute names that the name mapping answers.
struct FixedNames {
    FixedNames() {
        const WriterTokens& t = tokens();
        for (std::size_t i = 0; i < parameters().size(); ++i) {
            shading_names.push_back(
                parameters()[i].named
                    ? TfToken(TfStringPrintf("%s%s", UsdShadeTokens->inputs.GetText(),
                                             t.inputs[i].GetText()))
                    : TfToken());
        }
    }

    const TfToken eye_texture{"eye_texture"};
    const TfToken rgb{"rgb"};
    const TfToken EyeColor{"EyeColor"};
    const TfToken Pref{"Pref"};
    const TfToken varname{"varname"};
    const TfToken result{"result"};
    const TfToken fallback{"fallback"};
    const TfToken sourceColorSpace{"sourceColorSpace"};
    const TfToken outputs_surface{TfStringPrintf("%s%s", UsdShadeTokens->outputs.GetText(),
                                                 UsdShadeTokens->surface.GetText())};
    std::vector<TfToken> shading_names;  // by parameter: "inputs:<input>", empty where unnamed
};

const FixedNames& names() {
    static const FixedNames table;
    return table;
}

// The names of the prims a writer authors beside its main shader under the fixed names: the
// texture, a primvar reader per input that can be connected, and the reference-position reader.
bool is_sibling_name(const std::string& name) {
    if (name == "eye_texture" || name == "Pref") {
        return true;
    }
    return std::any_of(parameters().begin(), parameters().end(),
                       [&](const Parameter& p) { return p.reader && name == p.input; });
}

// The main shader's name: the node name made an identifier as mayaUsd's write job makes prim
// names (a namespace's ':' becomes '_'), kept off the names of its siblings so that a node called
// "Pref" (say) does not author its shader over its own reader. A name that could not be read
// stays empty, and so fails the definition.
std::string main_prim_name_for(const std::string& node_name) {
    // TfMakeValidIdentifier would turn an empty name into "_", which would hide the failed read
    // behind a valid prim.
    if (node_name.empty()) {
        return node_name;
    }
    std::string name = TfMakeValidIdentifier(node_name);
    // Checked after the name is cleaned, because cleaning can itself cause a clash: "eye:texture"
    // becomes "eye_texture", which is the texture prim's name, and so ends as
    // "eye_texture_shader".
    if (is_sibling_name(name)) {
        name += "_shader";
    }
    return name;
}

// Which Maya node's writer authors each prim of the eye networks on a stage, for as long as the
// stage lives: so that two eyes in one material keep a texture each, and two nodes whose exports
// land on one prim path are told apart. mayaUsd gives its writers no shared state of their own
// per export; the stage is what an export's writers share. Writers run on the export's thread.
class PrimOwners {
public:
    // Makes `node` the owner of `path` on `stage` unless another node owns it; returns that other
    // node's name, or empty when the path was free or already the node's.
    std::string claim(const TfWeakPtr<UsdStage>& stage, const SdfPath& path,
                      const std::string& node) {
        const auto inserted = owners_on(stage).emplace(path, node);
        return inserted.second || inserted.first->second == node ? std::string()
                                                                 : inserted.first->second;
    }

    // The first of `base`, `base`_2, `base`_3, ... below `parent` that `node` can own, owned.
    TfToken claim_free(const TfWeakPtr<UsdStage>& stage, const SdfPath& parent,
                       const std::string& base, const std::string& node) {
        for (int n = 1;; ++n) {
            const TfToken name(n == 1 ? base : base + "_" + std::to_string(n));
            const SdfPath path = parent.AppendChild(name);
            if (path.IsEmpty() || claim(stage, path, node).empty()) {
                return name;
            }
        }
    }

private:
    using Owners = std::unordered_map<SdfPath, std::string, SdfPath::Hash>;

    // The owners on `stage`; those of stages that are gone are dropped.
    Owners& owners_on(const TfWeakPtr<UsdStage>& stage) {
        m_stages.erase(std::remove_if(m_stages.begin(), m_stages.end(),
                                      [](const auto& entry) { return !entry.first; }),
                       m_stages.end());
        for (auto& entry : m_stages) {
            if (entry.first == stage) {
                return entry.second;
            }
        }
        m_stages.emplace_back(stage, Owners());
        return m_stages.back().second;
    }

    std::vector<std::pair<TfWeakPtr<UsdStage>, Owners>> m_stages;
};

// Made on first use and freed when the plug-in unloads, like the tokens.
PrimOwners& prim_owners() {
    static PrimOwners owners;
    return owners;
}

}  // namespace

namespace {

// Whether an input or output that CreateInput or CreateOutput gave exists. Its attribute is valid
// only when it is defined as an attribute, and its name is in the namespace by construction: the
// same answer as the input's own test, with one look-up of the attribute instead of two.
bool exists(const UsdShadeInput& input) {
    return static_cast<bool>(input.GetAttr());
}

bool exists(const UsdShadeOutput& output) {
    return static_cast<bool>(output.GetAttr());
}

// What create_prim defines, and the output it made, so that the writer connects to the output
// without looking it up again.
struct DefinedShader {
    UsdPrim prim;
    UsdShadeOutput output;
};

DefinedShader define_shader(const SdfPath& path, const TfWeakPtr<UsdStage>& stage,
                            const TfToken& prim_name, const TfToken& shader_id,
                            const TfToken& output_name, const SdfValueTypeName& output_type) {
    const SdfPath prim_path = path.GetParentPath().AppendChild(prim_name);
    UsdShadeShader schema = UsdShadeShader::Define(stage, prim_path);
    if (!TF_VERIFY(schema, "Could not define UsdShadeShader at path '%s'\n", prim_path.GetText())) {
        return {};
    }
    // USD makes the value: one made here would keep type information of this library in the
    // layer, past the plug-in's unload.
    schema.CreateIdAttr().Set(shader_id);
    UsdPrim prim = schema.GetPrim();
    if (!TF_VERIFY(prim, "Could not get UsdPrim for UsdShadeShader at path '%s'\n",
                   schema.GetPath().GetText())) {
        return {};
    }
    UsdShadeOutput output = schema.CreateOutput(output_name, output_type);
    return {std::move(prim), std::move(output)};
}

// create_primvar_input's authoring, for a reader known to be a shader and its "result" output
// (invalid when it has none).
void connect_reader(UsdShadeShader& reader, const UsdShadeOutput& result,
                    const TfToken& primvar_name, const SdfValueTypeName& value_type,
                    UsdShadeShader& target, UsdTimeCode time_code) {
    // USD throws when an attribute that does not exist is set or connected: what could not be
    // created (a name taken by a relationship, say) and a reader without "result" stay as they are.
    const UsdShadeInput varname = reader.CreateInput(names().varname, SdfValueTypeNames->Token);
    if (exists(varname)) {
        varname.Set(primvar_name, time_code);
    }
    const UsdShadeInput input = target.CreateInput(primvar_name, value_type);
    if (exists(input) && exists(result)) {
        input.ConnectToSource(result);
    }
}

}  // namespace

UsdPrim create_prim(const SdfPath& path, const TfWeakPtr<UsdStage>& stage, const TfToken& prim_name,
                    const TfToken& shader_id, const TfToken& output_name,
                    const SdfValueTypeName& output_type) {
    return define_shader(path, stage, prim_name, shader_id, output_name, output_type).prim;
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
    connect_reader(schema, schema.GetOutput(names().result), primvar_name, value_type, target,
                   time_code);
    return true;
}

const TfToken& primvar_reader_id(const SdfValueTypeName& type) {
    return reader_table().at(type).id;
}

const SdfValueTypeName& primvar_reader_output_type(const SdfValueTypeName& type) {
    return reader_table().at(type).result;
}

const SdfValueTypeName& primvar_reader_fallback_type(const SdfValueTypeName& type) {
    return reader_table().at(type).fallback;
}

EyeShaderWriter::EyeShaderWriter(const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
                                 UsdMayaWriteJobContext& jobCtx)
    : UsdMayaShaderWriter(depNodeFn, usdPath, jobCtx) {
    const TfWeakPtr<UsdStage> stage(GetUsdStage());
    const MFnDependencyNode node(GetMayaObject());
    m_node_name = node.name().asChar();
    m_prim_name = main_prim_name_for(m_node_name);
    const SdfPath parent = GetUsdPath().GetParentPath();

    // The name mayaUsd gave the writer's path is the prim name, as a rule.
    const TfToken main_name =
        GetUsdPath().GetName() == m_prim_name ? GetUsdPath().GetNameToken() : TfToken(m_prim_name);

    // Another node's shader or sibling already there: writing over it would lose that eye, or
    // leave a mix of the two; this one is left out, and said so.
    PrimOwners& owners = prim_owners();
    if (!m_prim_name.empty()) {
        const SdfPath main_path = parent.AppendChild(main_name);
        const std::string other = owners.claim(stage, main_path, m_node_name);
        if (!other.empty()) {
            TF_WARN(
                "The eye shaders %s and %s are both exported to <%s>: %s is left out of the "
                "export.",
                other.c_str(), m_node_name.c_str(), main_path.GetText(), m_node_name.c_str());
            m_left_out = true;
            return;
        }
    }

    // The first eye of a material keeps the fixed names; another gets prims named after it.
    TfToken texture_name = names().eye_texture;
    if (!owners.claim(stage, parent.AppendChild(texture_name), m_node_name).empty()) {
        m_owns_fixed_names = false;
        texture_name = owners.claim_free(stage, parent, m_prim_name + "_texture", m_node_name);
    }
    DefinedShader texture =
        define_shader(GetUsdPath(), stage, texture_name, UsdImagingTokens->UsdUVTexture,
                      names().rgb, SdfValueTypeNames->Float3);
    m_texture_prim = std::move(texture.prim);
    m_texture_rgb = std::move(texture.output);
    _usdPrim = create_prim(GetUsdPath(), stage, main_name, tokens().DolvexEyeShader,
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
    if (m_left_out) {
        return;  // said when the writer was made
    }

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
    const std::vector<Parameter>& table = parameters();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].receiver == Receiver::eye_texture) {
            write_texture_file(node, i, texture_schema, usdTime);
        }
    }

    UsdShadeShader shader_schema(_usdPrim);
    if (!TF_VERIFY(shader_schema, "Could not get UsdShadeShader schema for UsdPrim at path'%s'\n",
                   _usdPrim.GetPath().GetText())) {
        return;
    }
    const UsdShadeInput eye_color =
        shader_schema.CreateInput(names().EyeColor, SdfValueTypeNames->Color3f);
    if (exists(eye_color) && exists(m_texture_rgb)) {
        eye_color.ConnectToSource(m_texture_rgb);
    }

    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].receiver == Receiver::main_shader) {
            write_shader_input(node, i, shader_schema, usdTime);
        }
    }

    const MPlug pref_plug = node.findPlug(EyeShaderNode::m_enable_pref, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, "Pref");
        return;
    }
    const VtValue pref = UsdMayaWriteUtil::GetVtValue(pref_plug, SdfValueTypeNames->Bool, false);
    if (!pref.IsHolding<bool>() || !pref.UncheckedGet<bool>()) {
        return;
    }
    // One reader of the reference positions serves every eye of the material: it holds no value.
    const DefinedShader reader =
        define_shader(GetUsdPath(), TfWeakPtr<UsdStage>(GetUsdStage()), names().Pref,
                      primvar_reader_id(SdfValueTypeNames->Float4), names().result,
                      primvar_reader_output_type(SdfValueTypeNames->Float4));
    if (!reader.prim) {
        // Reported as create_primvar_input reports a reader that is no shader.
        create_primvar_input(reader.prim, names().Pref, SdfValueTypeNames->Float4, shader_schema,
                             usdTime);
        return;
    }
    UsdShadeShader reader_schema(reader.prim);
    connect_reader(reader_schema, reader.output, names().Pref, SdfValueTypeNames->Float4,
                   shader_schema, usdTime);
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

void EyeShaderWriter::write_texture_file(const MFnDependencyNode& node, std::size_t parameter,
                                         UsdShadeShader& texture, UsdTimeCode time) {
    const Parameter& p = parameters()[parameter];
    const TfToken& input_name = tokens().inputs[parameter];
    MStatus status;
    const MPlug plug = node.findPlug(*p.handle, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, input_name.GetText());
        return;
    }
    if (!UsdMayaUtil::IsAuthored(plug)) {
        return;
    }
    // A connected plug writes its current value, like an unconnected one.
    const VtValue value = UsdMayaWriteUtil::GetVtValue(plug, p.type, false);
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

    const UsdShadeInput input = texture.CreateInput(input_name, p.type);
    if (exists(input)) {
        input.Set(SdfAssetPath(name), time);
    }
    if (!color_space.IsEmpty()) {
        const UsdShadeInput source =
            texture.CreateInput(names().sourceColorSpace, SdfValueTypeNames->Token);
        if (exists(source)) {
            source.Set(color_space, time);
        }
    }
}

bool EyeShaderWriter::write_shader_input(const MFnDependencyNode& node, std::size_t parameter,
                                         UsdShadeShader& shader, UsdTimeCode time) {
    const Parameter& p = parameters()[parameter];
    const TfToken& input_name = tokens().inputs[parameter];
    // An int input holds a bool plug as 0 or 1.
    const bool as_int = p.type == SdfValueTypeNames->Int;

    MStatus status;
    const MPlug plug = node.findPlug(*p.handle, true, &status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, input_name.GetText());
        return false;
    }

    // A connected plug is read by a primvar reader where the table says so; the others (the
    // texture file, enablePref) export their current value like an unconnected plug.
    const bool connected = plug.isConnected(&status);
    if (status != MStatus::kSuccess) {
        report_unread_plug(node, input_name.GetText());
        return false;
    }
    if (connected && p.reader) {
        return write_reader(plug, parameter, shader, time);
    }

    if (!UsdMayaUtil::IsAuthored(plug)) {
        return true;
    }

    const VtValue value =
        UsdMayaWriteUtil::GetVtValue(plug, as_int ? SdfValueTypeNames->Bool : p.type, false);
    if (value.IsEmpty()) {
        return false;
    }

    const UsdShadeInput input = shader.CreateInput(input_name, p.type);
    if (!exists(input)) {
        return false;
    }
    if (as_int) {
        input.Set(value.IsHolding<bool>() && value.UncheckedGet<bool>() ? 1 : 0, time);
    } else {
        input.Set(value, time);
    }
    return true;
}

bool EyeShaderWriter::write_reader(const MPlug& plug, std::size_t parameter, UsdShadeShader& shader,
                                   UsdTimeCode time) {
    const Parameter& p = parameters()[parameter];
    const TfToken& input_name = tokens().inputs[parameter];
    const DefinedShader reader = define_shader(GetUsdPath(), TfWeakPtr<UsdStage>(GetUsdStage()),
                                               reader_name(parameter), primvar_reader_id(p.type),
                                               names().result, primvar_reader_output_type(p.type));
    if (!reader.prim) {
        // Reported as create_primvar_input reports a reader that is no shader.
        return create_primvar_input(reader.prim, input_name, p.type, shader, time);
    }
    UsdShadeShader reader_schema(reader.prim);
    connect_reader(reader_schema, reader.output, input_name, p.type, shader, time);
    // The value the artist sees, read as an unconnected plug's, for the renderers that find no
    // primvar of that name on the mesh (a deviation from the reader without a value).
    const VtValue value = UsdMayaWriteUtil::GetVtValue(plug, p.type, false);
    if (value.IsEmpty()) {
        return false;
    }
    const UsdShadeInput fallback =
        reader_schema.CreateInput(names().fallback, primvar_reader_fallback_type(p.type));
    if (!exists(fallback)) {
        return false;
    }
    fallback.Set(value, time);
    return true;
}

const TfToken& EyeShaderWriter::reader_name(std::size_t parameter) {
    if (m_owns_fixed_names) {
        return tokens().inputs[parameter];
    }
    if (m_reader_names.empty()) {
        m_reader_names.resize(parameters().size());
    }
    TfToken& name = m_reader_names[parameter];
    if (name.IsEmpty()) {
        name = prim_owners().claim_free(
            TfWeakPtr<UsdStage>(GetUsdStage()), GetUsdPath().GetParentPath(),
            m_prim_name + "_" + tokens().inputs[parameter].GetString(), m_node_name);
    }
    return name;
}

// Posts a USD runtime error that names the node, the input and the export path. It does not throw,
// so the caller decides whether to go on.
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
        return names().outputs_surface;
    }
    const std::vector<TfToken>& inputs = tokens().inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (parameters()[i].named && mayaAttrName == inputs[i]) {
            return names().shading_names[i];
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

// Runs when USD's registry manager processes this registry. The string must equal
// EyeShaderNode::TYPE_NAME, since mayaUsd picks the writer by Maya node type; the last argument
// says that the writer does not come from Python.
TF_REGISTRY_FUNCTION(UsdMayaPrimWriterRegistry) {
    UsdMayaPrimWriterRegistry::Register(std::string("dolvexEyeShader"), eye_shader_writer_factory,
                                        false);
}

// Material export reaches shading nodes through the shader-writer registry only.
TF_REGISTRY_FUNCTION(UsdMayaShaderWriterRegistry) {
    // Fallback support offers this writer for any material conversion, but lets a writer that
    // claims full support go first.
    UsdMayaShaderWriterRegistry::Register(
        TfToken("dolvexEyeShader"),
        [](const UsdMayaJobExportArgs&) { return UsdMayaShaderWriter::ContextSupport::Fallback; },
        eye_shader_writer_shading_factory, false);
}

PXR_NAMESPACE_CLOSE_SCOPE
