/*
 * Supplies the vocabulary shared by the Ndr headers: aliases for identifiers, containers and
 * pointers, and a small version type. The unique pointer aliases mark ownership of nodes and
 * properties, while the raw pointer aliases only refer to them. NdrVersion compares and hashes by
 * its two numbers; its default flag is carried along but does not take part.
 */
#ifndef PXR_USD_NDR_DECLARE_H
#define PXR_USD_NDR_DECLARE_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class NdrNode;
// Incomplete types are enough for the aliases, but code that destroys a unique pointer to one
// needs the full class.
class NdrProperty;

using NdrIdentifier = TfToken;
using NdrIdentifierHashFunctor = TfToken::HashFunctor;
using NdrIdentifierVec = std::vector<NdrIdentifier>;
using NdrIdentifierSet = std::unordered_set<NdrIdentifier, NdrIdentifierHashFunctor>;

inline const std::string& NdrGetIdentifierString(const NdrIdentifier& id) {
    return id.GetString();
}

using NdrTokenVec = std::vector<TfToken>;
using NdrTokenMap = std::unordered_map<TfToken, std::string, TfToken::HashFunctor>;
using NdrStringVec = std::vector<std::string>;
using NdrStringSet = std::unordered_set<std::string>;
using NdrOption = std::pair<TfToken, TfToken>;
using NdrOptionVec = std::vector<NdrOption>;

using NdrNodeUniquePtr = std::unique_ptr<NdrNode>;
using NdrNodePtr = NdrNode*;
using NdrNodeConstPtr = const NdrNode*;
using NdrNodeUniquePtrVec = std::vector<NdrNodeUniquePtr>;
using NdrNodeConstPtrVec = std::vector<NdrNodeConstPtr>;

using NdrPropertyUniquePtr = std::unique_ptr<NdrProperty>;
using NdrPropertyPtr = NdrProperty*;
using NdrPropertyConstPtr = const NdrProperty*;
using NdrPropertyUniquePtrVec = std::vector<NdrPropertyUniquePtr>;
using NdrPropertyPtrMap = std::unordered_map<TfToken, NdrPropertyConstPtr, TfToken::HashFunctor>;

/// A node version: major and minor numbers, 0.0 being invalid, plus a flag
/// marking the default version of a node.
class NdrVersion {
public:
    NdrVersion() = default;
    // Not explicit, so a plain integer converts: 3 becomes version 3.0.
    NDR_API NdrVersion(int major, int minor = 0);
    NDR_API NdrVersion(const std::string& x);

    // Returns a flagged copy and leaves this version unchanged; the copy still compares equal to
    // it.
    NdrVersion GetAsDefault() const { return NdrVersion(*this, true); }

    int GetMajor() const { return _major; }
    int GetMinor() const { return _minor; }
    bool IsDefault() const { return _isDefault; }

    NDR_API std::string GetString() const;
    NDR_API std::string GetStringSuffix() const;

    std::size_t GetHash() const {
        // Puts the major number above the low 32 bits: 2.1 gives 2 * 4294967296 + 1 = 8589934593.
        // This needs a size_t wider than 32 bits. The default flag is left out so that equal
        // versions hash alike.
        return (static_cast<std::size_t>(_major) << 32) + static_cast<std::size_t>(_minor);
    }

    // The inner ! calls operator! below and the outer one negates its bool, so validity is defined
    // in one place.
    explicit operator bool() const { return !!*this; }
    // Both numbers must be zero, so 0.1 is a valid version.
    bool operator!() const { return _major == 0 && _minor == 0; }

    // Ignores _isDefault, so use IsDefault to tell a default version from an equal one that is
    // not.
    friend bool operator==(const NdrVersion& l, const NdrVersion& r) {
        return l._major == r._major && l._minor == r._minor;
    }
    friend bool operator!=(const NdrVersion& l, const NdrVersion& r) { return !(l == r); }
    friend bool operator<(const NdrVersion& l, const NdrVersion& r) {
        // The minor number matters only when the majors are equal: 1.9 < 2.0, and 1.2 < 1.10
        // because these are numbers, not text.
        return l._major < r._major || (l._major == r._major && l._minor < r._minor);
    }
    friend bool operator<=(const NdrVersion& l, const NdrVersion& r) { return !(r < l); }
    friend bool operator>(const NdrVersion& l, const NdrVersion& r) { return r < l; }
    friend bool operator>=(const NdrVersion& l, const NdrVersion& r) { return !(l < r); }

private:
    // Private, so outside code sets the flag only through GetAsDefault.
    NdrVersion(const NdrVersion& x, bool asDefault)
        : _major(x._major), _minor(x._minor), _isDefault(asDefault) {}

    int _major = 0;
    int _minor = 0;
    bool _isDefault = false;
};

enum NdrVersionFilter {
    NdrVersionFilterDefaultOnly,
    NdrVersionFilterAllVersions,
    // Counts the filters before it, here 2, so add a new filter above this entry.
    NdrNumVersionFilters
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
