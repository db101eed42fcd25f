/*
 * Compares the shaders written in a USD file with what the shader registry declares for their
 * identifier. resolve_definition turns the registry's node into plain names and type names;
 * check_exported_shaders then walks the stage and tests each matching shader against that
 * Definition. Differences are collected as text in the shader's ShaderCheck, so one bad input does
 * not stop the check; only a file that cannot be opened sets `problem`.
 */
#include "definition_check.h"

#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/sdr/shaderProperty.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>

#include <algorithm>
#include <utility>

PXR_NAMESPACE_USING_DIRECTIVE

namespace ocelon::session {

Definition resolve_definition(const std::string& identifier) {
    Definition definition;
    SdrShaderNodeConstPtr node =
        SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken(identifier));
    // An unknown identifier yields the default Definition, with no inputs or outputs.
    if (!node) {
        return definition;
    }
    definition.found = true;
    definition.uri = node->GetResolvedDefinitionURI();
    for (const TfToken& name : node->GetInputNames()) {
        SdrShaderPropertyConstPtr input = node->GetShaderInput(name);
        // A name without a property object keeps its entry, with the type name of a default
        // SdfValueTypeName, so the input still counts as declared.
        const SdfValueTypeName type =
            input ? input->GetTypeAsSdfType().GetSdfType() : SdfValueTypeName();
        definition.inputs.push_back({name.GetString(), type.GetAsToken().GetString()});
    }
    for (const TfToken& name : node->GetOutputNames()) {
        SdrShaderPropertyConstPtr output = node->GetShaderOutput(name);
        const SdfValueTypeName type =
            output ? output->GetTypeAsSdfType().GetSdfType() : SdfValueTypeName();
        definition.outputs.push_back({name.GetString(), type.GetAsToken().GetString()});
    }
    return definition;
}

namespace {

// The nearest material at or above `prim`, or an invalid prim.
UsdPrim material_of(UsdPrim prim) {
    // The search starts at the prim itself and stops before the pseudo-root: for a shader at
    // /M/Graph/Eye under the material /M it tries Eye, then Graph, then returns /M.
    for (; prim && !prim.IsPseudoRoot(); prim = prim.GetParent()) {
        if (UsdShadeMaterial(prim)) {
            return prim;
        }
    }
    return UsdPrim();
}

}  // namespace

// `definition.found` is not looked at here: with an empty definition, every input and output
// visited on a matching shader is reported as undeclared. `problem` is left untouched when the
// file opens.
ExportedLayer check_exported_shaders(const std::string& usd_file, const std::string& identifier,
                                     const Definition& definition, std::string& problem) {
    ExportedLayer layer;
    UsdStageRefPtr stage = UsdStage::Open(usd_file);
    if (!stage) {
        problem = "cannot open " + usd_file + " as a USD layer";
        return layer;
    }
    // Traverse uses USD's default predicate, so inactive, undefined and abstract prims are not
    // visited.
    for (const UsdPrim& prim : stage->Traverse()) {
        // Every visited material is listed, whether or not a matching shader lies below it.
        if (UsdShadeMaterial(prim)) {
            layer.materials.push_back(prim.GetPath().GetString());
        }
        UsdShadeShader shader(prim);
        TfToken id;
        // The shader must be valid before its id is asked for. GetShaderId fails for shaders whose
        // implementation is not given by an id, and those are skipped too.
        if (!shader || !shader.GetShaderId(&id) || id != identifier) {
            continue;
        }
        ShaderCheck check;
        check.prim = prim.GetPath().GetString();
        const UsdPrim material = material_of(prim);
        // Stays empty for a shader outside any material, which is not counted as a mismatch.
        check.material = material ? material.GetPath().GetString() : std::string();
        // The comparison runs one way, from the layer to the definition: a declared input that the
        // shader lacks is not reported.
        for (const UsdShadeInput& input : shader.GetInputs()) {
            ++check.inputs;
            // The base name drops the `inputs:` prefix, so `inputs:size` is looked up as `size`,
            // the form the registry uses.
            const std::string name = input.GetBaseName().GetString();
            // Types are compared by name, so the role matters: color3f against float3 is a
            // mismatch although both hold three floats.
            const std::string type = input.GetTypeName().GetAsToken().GetString();
            const auto declared =
                std::find_if(definition.inputs.begin(), definition.inputs.end(),
                             [&](const DefinitionInput& d) { return d.name == name; });
            if (declared == definition.inputs.end()) {
                check.mismatches.push_back("input " + name + " (" + type +
                                           ") is not declared by the definition");
            } else if (declared->type != type) {
                check.mismatches.push_back("input " + name + " is " + type +
                                           " but the definition declares " + declared->type);
            }
        }
        // An output the definition has not: the export put the eye on a material slot (a
        // shading group's displacement or volume) that renderers then draw nothing from.
        for (const UsdShadeOutput& output : shader.GetOutputs()) {
            const std::string name = output.GetBaseName().GetString();
            // Outputs are matched by name alone; their types are not compared.
            const bool declared =
                std::any_of(definition.outputs.begin(), definition.outputs.end(),
                            [&](const DefinitionInput& d) { return d.name == name; });
            if (!declared) {
                // The output is recorded here by bare name and again as a sentence in
                // `mismatches`, so adding up both lists would count it twice.
                check.undeclared_outputs.push_back(name);
                check.mismatches.push_back("output " + name +
                                           " is not declared by the definition: the eye is on "
                                           "its material's " +
                                           name + " slot, where no renderer draws it");
            }
        }
        // A matching shader is recorded even when nothing differs, so an empty `shaders` means
        // that none was found.
        layer.shaders.push_back(std::move(check));
    }
    return layer;
}

}  // namespace ocelon::session
