/*
 * Reads string metadata as flags, plain strings or token lists, with an absent key giving false,
 * an empty string or an empty list.
 */
#include "metadata_helpers.h"

#include "pxr/base/tf/stringUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace sdr_metadata {

bool is_truthy(const TfToken& key, const NdrTokenMap& metadata) {
    const auto it = metadata.find(key);
    if (it == metadata.end()) {
        return false;
    }
    // Lowercasing makes "False" and "F" count as false too; other text, such as "no", counts as
    // true.
    const std::string value = TfStringToLower(it->second);
    return value != "0" && value != "false" && value != "f";
}

std::string string_value(const TfToken& key, const NdrTokenMap& metadata) {
    const auto it = metadata.find(key);
    return it == metadata.end() ? std::string() : it->second;
}

NdrTokenVec token_list(const TfToken& key, const NdrTokenMap& metadata) {
    NdrTokenVec tokens;
    for (const std::string& part : TfStringTokenize(string_value(key, metadata), "|")) {
        tokens.emplace_back(part);
    }
    return tokens;
}

}  // namespace sdr_metadata

PXR_NAMESPACE_CLOSE_SCOPE
