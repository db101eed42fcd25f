/*
 * Splits a shader identifier at its underscores into family, name and version. The first part is
 * the family, one or two trailing numeric parts are the version, and the name is what stands
 * before the version, family included.
 */
#include "pxr/usd/ndr/filesystemDiscoveryHelpers.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"

#include <cctype>
#include <cstdlib>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

bool is_number(const std::string& s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A version component; digit strings too long for an int give the invalid 0.
int to_component(const std::string& s) {
    // An overlong component, as in "mix_1234567890", becomes version 0, for which NdrVersion posts
    // an error; the split itself still succeeds.
    return s.size() > 9 ? 0 : std::atoi(s.c_str());
}

// Joins the first count parts; count must not exceed parts.size().
std::string join(const std::vector<std::string>& parts, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i) {
            out += '_';
        }
        out += parts[i];
    }
    return out;
}

}  // namespace

bool NdrFsHelpersSplitShaderIdentifier(const TfToken& identifier, TfToken* family, TfToken* name,
                                       NdrVersion* version) {
    // Tokenizing drops empty parts, so "a__b" gives two parts and "_" gives none.
    const std::vector<std::string> parts = TfStringTokenize(identifier.GetString(), "_");
    if (parts.empty()) {
        return false;
    }
    if (parts.size() == 1) {
        *family = identifier;
        *name = identifier;
        *version = NdrVersion();
        return true;
    }
    if (parts.size() == 2) {
        *family = TfToken(parts[0]);
        // "mix_3" gives family and name "mix" with version 3, while "mix_color" gives family
        // "mix", name "mix_color" and the default version.
        if (is_number(parts[1])) {
            *version = NdrVersion(to_component(parts[1]));
            *name = *family;
        } else {
            *version = NdrVersion();
            *name = identifier;
        }
        return true;
    }
    const std::string& last = parts[parts.size() - 1];
    const std::string& penultimate = parts[parts.size() - 2];
    const bool lastIsNumber = is_number(last);
    const bool penultimateIsNumber = is_number(penultimate);
    // Rejects forms such as "mix_2_float", where a number stands just before a non-numeric end.
    // This comes before the outputs are written, so they keep their values on failure.
    if (penultimateIsNumber && !lastIsNumber) {
        TF_WARN("Invalid shader identifier '%s'.", identifier.GetText());
        return false;
    }
    *family = TfToken(parts[0]);
    // "mix_float_2_1" gives name "mix_float" and version 2.1; "mix_float_2" gives the same name
    // with version 2.
    if (penultimateIsNumber && lastIsNumber) {
        *version = NdrVersion(to_component(penultimate), to_component(last));
        *name = TfToken(join(parts, parts.size() - 2));
    } else if (lastIsNumber) {
        *version = NdrVersion(to_component(last));
        *name = TfToken(join(parts, parts.size() - 1));
    } else {
        *version = NdrVersion();
        *name = identifier;
    }
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
