/*
 * Implements a shader node as a general node whose metadata has been interpreted. The constructor
 * parses label, category, departments, pages and primvars once into fields, while role, help and
 * implementation name are looked up on each call. Inputs and outputs are the base class's
 * properties narrowed to shader properties, and any that are not of that class are passed over.
 */
#include "pxr/usd/sdr/shaderNode.h"

#include "metadata_helpers.h"

#include "pxr/base/tf/stringUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_PUBLIC_TOKENS(SdrNodeMetadata, SDR_NODE_METADATA_TOKENS);
TF_DEFINE_PUBLIC_TOKENS(SdrNodeContext, SDR_NODE_CONTEXT_TOKENS);
TF_DEFINE_PUBLIC_TOKENS(SdrNodeRole, SDR_NODE_ROLE_TOKENS);

SdrShaderNode::SdrShaderNode(const NdrIdentifier& identifier, const NdrVersion& version,
                             const std::string& name, const TfToken& family, const TfToken& context,
                             const TfToken& sourceType, const std::string& definitionURI,
                             const std::string& implementationURI,
                             NdrPropertyUniquePtrVec&& properties, const NdrTokenMap& metadata,
                             const std::string& sourceCode)
    : NdrNode(identifier, version, name, family, context, sourceType, definitionURI,
              implementationURI, std::move(properties), metadata, sourceCode) {
    using namespace sdr_metadata;
    // Reads the base class's _metadata, which is ready by now because bases are constructed before
    // this body runs. The properties argument has been moved from and must not be used here.
    _label = TfToken(string_value(SdrNodeMetadata->Label, _metadata));
    _category = TfToken(string_value(SdrNodeMetadata->Category, _metadata));
    _departments = token_list(SdrNodeMetadata->Departments, _metadata);
    _pages = token_list(SdrNodeMetadata->Pages, _metadata);
    // "$name" entries name inputs whose values are primvar names; the others are primvars.
    for (const TfToken& entry : token_list(SdrNodeMetadata->Primvars, _metadata)) {
        const std::string& text = entry.GetString();
        if (!text.empty() && text[0] == '$') {
            // Drops the marker: "$varname" is stored as varname, the input to consult, while "st"
            // goes to _primvars as it stands.
            _primvarNamingProperties.emplace_back(text.substr(1));
        } else {
            _primvars.push_back(entry);
        }
    }
}

SdrShaderPropertyConstPtr SdrShaderNode::GetShaderInput(const TfToken& inputName) const {
    return dynamic_cast<SdrShaderPropertyConstPtr>(GetInput(inputName));
}

SdrShaderPropertyConstPtr SdrShaderNode::GetShaderOutput(const TfToken& outputName) const {
    return dynamic_cast<SdrShaderPropertyConstPtr>(GetOutput(outputName));
}

NdrTokenVec SdrShaderNode::GetAssetIdentifierInputNames() const {
    NdrTokenVec names;
    for (const TfToken& name : _inputNames) {
        SdrShaderPropertyConstPtr input = GetShaderInput(name);
        // The pointer is null when the input is not a shader property.
        if (input && input->IsAssetIdentifier()) {
            names.push_back(name);
        }
    }
    return names;
}

SdrShaderPropertyConstPtr SdrShaderNode::GetDefaultInput() const {
    // If several inputs are flagged as default, the first in _inputNames order wins.
    for (const TfToken& name : _inputNames) {
        SdrShaderPropertyConstPtr input = GetShaderInput(name);
        if (input && input->IsDefaultInput()) {
            return input;
        }
    }
    return nullptr;
}

std::string SdrShaderNode::GetRole() const {
    const auto it = _metadata.find(SdrNodeMetadata->Role);
    // The node's name is used only when the key is absent; an empty role in the metadata is
    // returned as empty.
    return it == _metadata.end() ? _name : it->second;
}

std::string SdrShaderNode::GetHelp() const {
    return sdr_metadata::string_value(SdrNodeMetadata->Help, _metadata);
}

std::string SdrShaderNode::GetImplementationName() const {
    const auto it = _metadata.find(SdrNodeMetadata->ImplementationName);
    return it == _metadata.end() ? _name : it->second;
}

NdrTokenVec SdrShaderNode::GetPropertyNamesForPage(const std::string& pageName) const {
    NdrTokenVec names;
    // Walks all properties, so a page can list outputs as well as inputs, in the order they are
    // stored.
    for (const NdrPropertyUniquePtr& property : _properties) {
        const auto* shaderProperty = dynamic_cast<const SdrShaderProperty*>(property.get());
        if (shaderProperty && shaderProperty->GetPage() == pageName) {
            names.push_back(property->GetName());
        }
    }
    return names;
}

PXR_NAMESPACE_CLOSE_SCOPE
