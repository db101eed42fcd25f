#ifndef PXR_USD_NDR_PARSER_PLUGIN_H
#define PXR_USD_NDR_PARSER_PLUGIN_H

#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"

PXR_NAMESPACE_OPEN_SCOPE

struct NdrNodeDiscoveryResult;

/// Registers a parser plug-in class with the type system, with a factory.
#define NDR_REGISTER_PARSER_PLUGIN(ParserPluginClass)                       \
    TF_REGISTRY_FUNCTION(TfType) {                                          \
        TfType::Define<ParserPluginClass, TfType::Bases<NdrParserPlugin>>() \
            .SetFactory<NdrParserPluginFactory<ParserPluginClass>>();       \
    }

/// Base of the plug-ins that turn discovery results into nodes.
class NdrParserPlugin : public TfWeakBase {
public:
    NDR_API NdrParserPlugin();
    NDR_API virtual ~NdrParserPlugin();

    /// The node for a discovery result; an invalid node when parsing fails.
    virtual NdrNodeUniquePtr Parse(const NdrNodeDiscoveryResult& discoveryResult) = 0;

    /// The discovery types ("usda", "oso", ...) this parser handles.
    virtual const NdrTokenVec& GetDiscoveryTypes() const = 0;

    /// The source type of the nodes made by this parser.
    virtual const TfToken& GetSourceType() const = 0;

    /// A node that reports itself invalid, carrying the result's identity.
    NDR_API static NdrNodeUniquePtr GetInvalidNode(const NdrNodeDiscoveryResult& dr);
};

class NdrParserPluginFactoryBase : public TfType::FactoryBase {
public:
    virtual NdrParserPlugin* New() const = 0;
};

template <class T>
class NdrParserPluginFactory : public NdrParserPluginFactoryBase {
public:
    NdrParserPlugin* New() const override { return new T; }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
