// Reading Sdr metadata values.
#ifndef SDR_METADATA_HELPERS_H
#define SDR_METADATA_HELPERS_H

#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace sdr_metadata {

// True when key is present and its value is empty or not one of "0", "false", "f".
bool is_truthy(const TfToken& key, const NdrTokenMap& metadata);

// The value of key, or the empty string.
std::string string_value(const TfToken& key, const NdrTokenMap& metadata);

// The value of key split on '|', empty parts dropped.
NdrTokenVec token_list(const TfToken& key, const NdrTokenMap& metadata);

}  // namespace sdr_metadata

PXR_NAMESPACE_CLOSE_SCOPE

#endif
