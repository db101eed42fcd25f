/*
 * Describes one shader: NdrNode carries the general node data, and this class adds shader-typed
 * property access and shader metadata. The token sets at the top name the metadata keys, contexts
 * and roles, so code can compare tokens instead of spelling out strings. Some metadata is kept in
 * protected members and returned by reference, while role, help and implementation name are
 * returned as new strings.
 */
#ifndef PXR_USD_SDR_SHADER_NODE_H
#define PXR_USD_SDR_SHADER_NODE_H

#include "pxr/base/tf/staticTokens.h"
#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/node.h"
#include "pxr/usd/sdr/api.h"
#include "pxr/usd/sdr/declare.h"
#include "pxr/usd/sdr/shaderProperty.h"

PXR_NAMESPACE_OPEN_SCOPE

// clang-format off
#define SDR_NODE_METADATA_TOKENS                                  \
    ((Category, "category"))                                      \
    ((Role, "role"))                                              \
    ((Departments, "departments"))                                \
    ((Help, "help"))                                              \
    ((Label, "label"))                                            \
    ((Pages, "pages"))                                            \
    ((Primvars, "primvars"))                                      \
    ((ImplementationName, "__SDR__implementationName"))           \
    ((Target, "__SDR__target"))                                   \
    ((SdrUsdEncodingVersion, "sdrUsdEncodingVersion"))            \
    ((SdrDefinitionNameFallbackPrefix, "sdrDefinitionNameFallbackPrefix"))

#define SDR_NODE_CONTEXT_TOKENS          \
    ((Pattern, "pattern"))               \
    ((Surface, "surface"))               \
    ((Volume, "volume"))                 \
    ((Displacement, "displacement"))     \
    ((Light, "light"))                   \
    ((DisplayFilter, "displayFilter"))   \
    ((LightFilter, "lightFilter"))       \
    ((PixelFilter, "pixelFilter"))       \
    ((SampleFilter, "sampleFilter"))

#define SDR_NODE_ROLE_TOKENS   \
    ((Primvar, "primvar"))     \
    ((Texture, "texture"))     \
    ((Field, "field"))         \
    ((Math, "math"))
// clang-format on

TF_DECLARE_PUBLIC_TOKENS(SdrNodeMetadata, SDR_API, SDR_NODE_METADATA_TOKENS);
// Each pair gives a member name and its text, which may differ in case:
// SdrNodeContext->DisplayFilter holds "displayFilter". Compare with the token, not with the
// member's spelling.
TF_DECLARE_PUBLIC_TOKENS(SdrNodeContext, SDR_API, SDR_NODE_CONTEXT_TOKENS);
TF_DECLARE_PUBLIC_TOKENS(SdrNodeRole, SDR_API, SDR_NODE_ROLE_TOKENS);

/// A shader node: an NdrNode whose properties are SdrShaderProperty objects.
class SdrShaderNode : public NdrNode {
public:
    // Takes the properties as an rvalue vector of unique pointers, so the caller must std::move it
    // in and should not count on its contents afterwards. Metadata and source code are optional
    // and default to empty.
    SDR_API SdrShaderNode(const NdrIdentifier& identifier, const NdrVersion& version,
                          const std::string& name, const TfToken& family, const TfToken& context,
                          const TfToken& sourceType, const std::string& definitionURI,
                          const std::string& implementationURI,
                          NdrPropertyUniquePtrVec&& properties,
                          const NdrTokenMap& metadata = NdrTokenMap(),
                          const std::string& sourceCode = std::string());

    // Returns a non-owning pointer already typed as a shader property, which spares callers a cast
    // from the Ndr type.
    SDR_API SdrShaderPropertyConstPtr GetShaderInput(const TfToken& inputName) const;
    SDR_API SdrShaderPropertyConstPtr GetShaderOutput(const TfToken& outputName) const;

    // Returns a new vector, which stays valid independently of the node.
    SDR_API NdrTokenVec GetAssetIdentifierInputNames() const;
    SDR_API SdrShaderPropertyConstPtr GetDefaultInput() const;

    // This and the other inline getters return references to members, valid only as long as the
    // node. Copy the result if it has to live longer.
    const TfToken& GetLabel() const { return _label; }
    const TfToken& GetCategory() const { return _category; }
    SDR_API std::string GetRole() const;
    SDR_API std::string GetHelp() const;
    const NdrTokenVec& GetDepartments() const { return _departments; }
    const NdrTokenVec& GetPages() const { return _pages; }
    const NdrTokenVec& GetPrimvars() const { return _primvars; }
    // Reads _primvarNamingProperties: these are names of properties, kept apart from the primvar
    // names that GetPrimvars returns.
    const NdrTokenVec& GetAdditionalPrimvarProperties() const { return _primvarNamingProperties; }
    SDR_API std::string GetImplementationName() const;
    // Takes the page as a string, although GetPages lists tokens; pass the token's GetString().
    SDR_API NdrTokenVec GetPropertyNamesForPage(const std::string& pageName) const;

protected:
    // Protected, so derived classes can fill these in. The getters expose them by reference, so
    // changing one later is visible to anyone holding such a reference and can invalidate
    // iterators into the vectors.
    NdrTokenVec _primvars;
    NdrTokenVec _primvarNamingProperties;
    TfToken _label;
    TfToken _category;
    NdrTokenVec _departments;
    NdrTokenVec _pages;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
