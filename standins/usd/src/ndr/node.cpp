/*
 * Keeps the parsed description of a node: it owns the properties and indexes them by name, with
 * inputs and outputs apart. The constructor builds both indexes once, and the lookups return raw
 * pointers into the owned properties, so those pointers must not outlive the node.
 */
#include "pxr/usd/ndr/node.h"

#include "pxr/base/tf/stringUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

NdrNode::NdrNode(const NdrIdentifier& identifier, const NdrVersion& version,
                 const std::string& name, const TfToken& family, const TfToken& context,
                 const TfToken& sourceType, const std::string& definitionURI,
                 const std::string& implementationURI, NdrPropertyUniquePtrVec&& properties,
                 const NdrTokenMap& metadata, const std::string& sourceCode)
    : _isValid(!properties.empty()),
      _identifier(identifier),
      _version(version),
      _name(name),
      _family(family),
      _context(context),
      _sourceType(sourceType),
      _definitionURI(definitionURI),
      _implementationURI(implementationURI),
      _properties(std::move(properties)),
      _metadata(metadata),
      _sourceCode(sourceCode) {
    // Validity is read from the properties argument, which is then moved into _properties. Members
    // are initialized in declaration order, so _isValid has to be declared before _properties.
    for (const NdrPropertyUniquePtr& property : _properties) {
        const TfToken& propertyName = property->GetName();
        if (property->IsOutput()) {
            // emplace keeps the first entry, so a second output of the same name stays owned but
            // is missing from the lookup and the name list. Names follow property order, and an
            // input may share a name with an output.
            if (_outputs.emplace(propertyName, property.get()).second) {
                _outputNames.push_back(propertyName);
            }
        } else if (_inputs.emplace(propertyName, property.get()).second) {
            _inputNames.push_back(propertyName);
        }
    }
}

NdrNode::~NdrNode() = default;

std::string NdrNode::GetInfoString() const {
    return TfStringPrintf("%s (context: '%s', version: '%s', family: '%s'); URI: '%s'",
                          _identifier.GetText(), _context.GetText(), _version.GetString().c_str(),
                          _family.GetText(), _definitionURI.c_str());
}

NdrPropertyConstPtr NdrNode::GetInput(const TfToken& inputName) const {
    const auto it = _inputs.find(inputName);
    // An unknown name is an ordinary result, reported as null without an error.
    return it == _inputs.end() ? nullptr : it->second;
}

NdrPropertyConstPtr NdrNode::GetOutput(const TfToken& outputName) const {
    const auto it = _outputs.find(outputName);
    return it == _outputs.end() ? nullptr : it->second;
}

const NdrTokenMap& NdrNode::GetMetadata() const {
    return _metadata;
}

PXR_NAMESPACE_CLOSE_SCOPE
