/*
 * Represents scene paths as small values that each hold one pointer to an interned node. Because
 * equal canonical text means the same node, copying, equality and hashing never touch the text.
 * The editing methods are const and return a new path, so a path is changed only by assigning to
 * it. The private helpers work with per-node maps of appended names, from which a child or
 * property path can be found again by token.
 */
#ifndef PXR_USD_SDF_PATH_H
#define PXR_USD_SDF_PATH_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/api.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class SdfPath;
using SdfPathVector = std::vector<SdfPath>;
using SdfPathSet = std::set<SdfPath>;

/// A path to a prim or property in a layer or on a stage: absolute ("/A/B",
/// "/A.prop") or relative ("A", "../B.prop"). The empty path is invalid.
class SdfPath {
public:
    // Leaves _node null, which is the empty path; nothing is allocated or looked up.
    SdfPath() noexcept = default;
    /// Parses the text; ill-formed text gives the empty path and a warning.
    SDF_API explicit SdfPath(const std::string& path);

    // These three return references to shared constants, so callers can compare against them or
    // return them without building a path.
    SDF_API static const SdfPath& EmptyPath();
    SDF_API static const SdfPath& AbsoluteRootPath();
    SDF_API static const SdfPath& ReflexiveRelativePath();

    // True for a default-constructed path and for one parsed from ill-formed text, so this is the
    // test to make after constructing from a string.
    bool IsEmpty() const { return _node == nullptr; }
    SDF_API bool IsAbsolutePath() const;
    SDF_API bool IsAbsoluteRootPath() const;
    SDF_API bool IsPrimPath() const;
    SDF_API bool IsAbsoluteRootOrPrimPath() const;
    SDF_API bool IsRootPrimPath() const;
    SDF_API bool IsPropertyPath() const;
    SDF_API bool IsPrimPropertyPath() const;
    SDF_API bool IsNamespacedPropertyPath() const;
    SDF_API bool ContainsPropertyElements() const;
    SDF_API bool HasPrefix(const SdfPath& prefix) const;
    SDF_API size_t GetPathElementCount() const;

    // Returns a reference to the token's string and copies nothing; GetAsString returns a copy
    // instead.
    const std::string& GetString() const { return GetToken().GetString(); }
    const char* GetText() const { return GetToken().GetText(); }
    std::string GetAsString() const { return GetString(); }
    TfToken GetAsToken() const { return GetToken(); }
    SDF_API const TfToken& GetToken() const;

    /// The last element: prim name, property name, "." or "..".
    const std::string& GetName() const { return GetNameToken().GetString(); }
    SDF_API const TfToken& GetNameToken() const;
    SDF_API std::string GetElementString() const;
    SDF_API TfToken GetElementToken() const;

    SDF_API SdfPath GetParentPath() const;
    SDF_API SdfPath GetPrimPath() const;
    SDF_API SdfPath GetAbsoluteRootOrPrimPath() const;
    SDF_API SdfPath StripAllVariantSelections() const;
    SDF_API SdfPathVector GetPrefixes() const;

    SDF_API SdfPath AppendChild(const TfToken& childName) const;
    SDF_API SdfPath AppendProperty(const TfToken& propName) const;
    SDF_API SdfPath AppendPath(const SdfPath& newSuffix) const;
    SDF_API SdfPath AppendElementString(const std::string& element) const;
    SDF_API SdfPath ReplaceName(const TfToken& newName) const;
    SDF_API SdfPath ReplacePrefix(const SdfPath& oldPrefix, const SdfPath& newPrefix,
                                  bool fixTargetPaths = true) const;
    SDF_API SdfPath GetCommonPrefix(const SdfPath& path) const;
    SDF_API SdfPath MakeAbsolutePath(const SdfPath& anchor) const;
    SDF_API SdfPath MakeRelativePath(const SdfPath& anchor) const;

    SDF_API static bool IsValidIdentifier(const std::string& name);
    SDF_API static bool IsValidNamespacedIdentifier(const std::string& name);
    // Lets a caller test text before constructing a path from it, which would warn on bad text.
    // errMsg is optional and may be left null.
    SDF_API static bool IsValidPathString(const std::string& pathString,
                                          std::string* errMsg = nullptr);
    SDF_API static std::vector<std::string> TokenizeIdentifier(const std::string& name);
    SDF_API static TfTokenVector TokenizeIdentifierAsTokens(const std::string& name);
    SDF_API static std::string JoinIdentifier(const std::vector<std::string>& names);
    SDF_API static std::string JoinIdentifier(const TfTokenVector& names);
    SDF_API static std::string JoinIdentifier(const std::string& lhs, const std::string& rhs);
    SDF_API static std::string JoinIdentifier(const TfToken& lhs, const TfToken& rhs);
    SDF_API static std::string StripNamespace(const std::string& name);
    SDF_API static TfToken StripNamespace(const TfToken& name);
    SDF_API static std::pair<std::string, bool> StripPrefixNamespace(
        const std::string& name, const std::string& matchNamespace);

    SDF_API static SdfPathVector GetConciseRelativePaths(const SdfPathVector& paths);
    // Both Remove functions edit the caller's vector in place through the pointer, unlike
    // GetConciseRelativePaths, which returns a new vector.
    SDF_API static void RemoveDescendentPaths(SdfPathVector* paths);
    SDF_API static void RemoveAncestorPaths(SdfPathVector* paths);

    // Comparing pointers is enough only while each canonical text has a single node. A second node
    // for the same text would make equal paths compare unequal and hash apart.
    bool operator==(const SdfPath& rhs) const { return _node == rhs._node; }
    bool operator!=(const SdfPath& rhs) const { return !(*this == rhs); }
    SDF_API bool operator<(const SdfPath& rhs) const;
    bool operator>(const SdfPath& rhs) const { return rhs < *this; }
    bool operator<=(const SdfPath& rhs) const { return !(rhs < *this); }
    bool operator>=(const SdfPath& rhs) const { return !(*this < rhs); }

    // Hashes the node's address, consistent with operator==. The value can differ from run to run,
    // so neither it nor the iteration order of a hashed container should be stored or relied on.
    size_t GetHash() const { return std::hash<const void*>()(_node); }
    struct Hash {
        size_t operator()(const SdfPath& path) const { return path.GetHash(); }
    };
    // Orders by plain text, character by character, so "/A.b" comes before "/A/B" because '.'
    // precedes '/' in ASCII. Do not assume that it matches operator<, and keep to one of the two
    // for any given sorted range.
    struct FastLessThan {
        bool operator()(const SdfPath& a, const SdfPath& b) const {
            return a.GetString() < b.GetString();
        }
    };

private:
    // Empty tag that tells the private string constructor apart from the public parsing one. Being
    // private, it cannot be named by outside code.
    struct _Trusted {};
    // Only declared here, since the class holds nothing but pointers to it; its layout can change
    // without affecting users of this header.
    struct _Node;
    SdfPath(const std::string& canonical, _Trusted);
    // Private and explicit, so that outside code cannot wrap a node that is not the interned one
    // for its text.
    explicit SdfPath(const _Node* node) : _node(node) {}
    using _AppendedMap = std::unordered_map<TfToken, const _Node*, TfToken::HashFunctor>;
    SdfPath _ComputeParentPath() const;
    SdfPath _ComputeChildPath(const TfToken& childName) const;
    SdfPath _ComputePropertyPath(const TfToken& propName) const;
    // The pointer to member selects which of the node's maps to search, so one lookup can serve
    // several kinds of appended name.
    const _Node* _FindAppended(_AppendedMap _Node::*map, const TfToken& name) const;
    // Counterpart of _FindAppended: pass the same map selector and name, or a later lookup will
    // not find the result.
    void _RememberAppended(_AppendedMap _Node::*map, const TfToken& name,
                           const SdfPath& result) const;

    // One interned node per canonical text, so that copies and comparisons
    // are pointer operations; null for the empty path.
    const _Node* _node = nullptr;
};

// Found by argument-dependent lookup, so generic hashing code can hash a path without naming
// SdfPath::Hash.
inline size_t hash_value(const SdfPath& path) {
    return path.GetHash();
}

SDF_API std::ostream& operator<<(std::ostream& out, const SdfPath& path);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
