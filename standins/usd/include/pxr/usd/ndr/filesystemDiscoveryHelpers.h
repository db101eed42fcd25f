#ifndef PXR_USD_NDR_FILESYSTEM_DISCOVERY_HELPERS_H
#define PXR_USD_NDR_FILESYSTEM_DISCOVERY_HELPERS_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Splits "family[_variant...][_major[_minor]]" into family, name and version.
/// Returns false (and leaves the outputs alone) for an identifier it cannot split.
NDR_API bool NdrFsHelpersSplitShaderIdentifier(const TfToken& identifier, TfToken* family,
                                               TfToken* name, NdrVersion* version);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
