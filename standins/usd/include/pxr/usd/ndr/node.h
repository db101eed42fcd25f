/*
 * Declares the node object that parsing produces. A node takes ownership of its properties and
 * offers them by name as inputs and outputs, through maps that point into the owned list. Its
 * public interface is read-only, and the protected fields let derived node types fill in or adjust
 * the data.
 */
#ifndef PXR_USD_NDR_NODE_H
#define PXR_USD_NDR_NODE_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/ndr/nodeDiscoveryResult.h"
#include "pxr/usd/ndr/property.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A parsed node: its identity, where it came from, and its properties.
class NdrNode {
public:
    // The property list is an rvalue reference, so the caller must give it up with std::move; the
    // unique pointers in it cannot be copied.
    NDR_API NdrNode(const NdrIdentifier& identifier, const NdrVersion& version,
                    const std::string& name, const TfToken& family, const TfToken& context,
                    const TfToken& sourceType, const std::string& definitionURI,
                    const std::string& implementationURI, NdrPropertyUniquePtrVec&& properties,
                    const NdrTokenMap& metadata = NdrTokenMap(),
                    const std::string& sourceCode = std::string());
    NDR_API virtual ~NdrNode();

    const NdrIdentifier& GetIdentifier() const { return _identifier; }
    NdrVersion GetVersion() const { return _version; }
    const std::string& GetName() const { return _name; }
    const TfToken& GetFamily() const { return _family; }
    const TfToken& GetContext() const { return _context; }
    const TfToken& GetSourceType() const { return _sourceType; }
    const std::string& GetResolvedDefinitionURI() const { return _definitionURI; }
    const std::string& GetResolvedImplementationURI() const { return _implementationURI; }
    const std::string& GetSourceCode() const { return _sourceCode; }

    // A failed parse still yields a node object, so a non-null pointer is not enough; check this
    // too.
    virtual bool IsValid() const { return _isValid; }
    NDR_API virtual std::string GetInfoString() const;

    const NdrTokenVec& GetInputNames() const { return _inputNames; }
    // The property belongs to the node, so the pointer must not be deleted or used after the node
    // is gone.
    NDR_API NdrPropertyConstPtr GetInput(const TfToken& inputName) const;
    const NdrTokenVec& GetOutputNames() const { return _outputNames; }
    NDR_API NdrPropertyConstPtr GetOutput(const TfToken& outputName) const;

    NDR_API const NdrTokenMap& GetMetadata() const;

protected:
    // Copy construction is not possible either, because _properties holds unique pointers.
    NdrNode& operator=(const NdrNode&) = delete;

    // Has no default value, so the constructor must set it before anyone calls IsValid.
    bool _isValid;
    NdrIdentifier _identifier;
    NdrVersion _version;
    std::string _name;
    TfToken _family;
    TfToken _context;
    TfToken _sourceType;
    std::string _definitionURI;
    std::string _implementationURI;
    // Sole owner of the properties; removing an entry leaves dangling pointers in _inputs or
    // _outputs.
    NdrPropertyUniquePtrVec _properties;
    NdrTokenMap _metadata;
    std::string _sourceCode;

    NdrPropertyPtrMap _inputs;
    // Kept beside the map because an unordered map gives no stable order for listing names. The
    // two must hold the same names.
    NdrTokenVec _inputNames;
    NdrPropertyPtrMap _outputs;
    NdrTokenVec _outputNames;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
