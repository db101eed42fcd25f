#ifndef OCELON_STANDIN_USD_SCHEMA_DEFS_H
#define OCELON_STANDIN_USD_SCHEMA_DEFS_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "sdf/layerData.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A property a schema defines: what a prim of the schema's type has where no layer has an
/// opinion about it.
struct Usd_SchemaProperty {
    TfToken name;
    SdfValueTypeName typeName;
    SdfVariability variability = SdfVariabilityVarying;
    VtValue fallback;     // empty when the schema gives no value
    Sdf_Fields metadata;  // e.g. allowedTokens, displayGroup
};

/// Records a typed schema: the identifier prims name it by ("Shader") and the properties it
/// adds to those of its base types. Called from TfType registry functions, after the type is
/// declared.
void Usd_RegisterSchema(const TfType& type, const TfToken& identifier,
                        std::vector<Usd_SchemaProperty> properties = {});

/// The type of the schema with this identifier; unknown if there is none.
TfType Usd_FindSchemaType(const TfToken& identifier);

/// The identifier a schema type was recorded with; empty if it was not.
TfToken Usd_SchemaIdentifier(const TfType& type);

/// The properties prims of this type name have from their schemas (their own and their
/// bases'), in no particular order; empty for an unknown type.
const std::vector<Usd_SchemaProperty>& Usd_GetSchemaProperties(const TfToken& primTypeName);

/// The schema's definition of one property, or null.
const Usd_SchemaProperty* Usd_FindSchemaProperty(const TfToken& primTypeName,
                                                 const TfToken& propName);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
