/*
 * Represents scene paths as small handles to interned nodes, one node for each distinct canonical
 * text. The public string constructor scans the text against the grammar and passes it to the
 * unchecked constructor, which finds or creates the node in a shared registry and records the
 * flags that later queries read. Editing methods build new text and intern it, or step through
 * parents and appended names. A node remembers its parent and the paths appended to it, so
 * repeated navigation skips the text work. The registry mutex guards node creation and the append
 * maps, while the parent link is an atomic.
 */
#include "pxr/usd/sdf/path.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/base/tf/stringUtils.h"
#include "sdf/identifier.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <unordered_map>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Splits canonical path text into its prim part ("/A/B", "../A", ".") and
// its property name (after the first '.' that follows a name).
struct _Parts {
    std::string prim;
    std::string prop;
    bool hasProp = false;
};

// Splits "/A.b:c" into "/A" and "b:c". The prim part of ".b" is empty, and text without a property
// comes back whole as the prim part.
_Parts _Split(const std::string& text) {
    // A '.' starts the property part unless it belongs to a "." or ".."
    // element.
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find('/', i);
        const std::string elem =
            text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (elem != "." && elem != "..") {
            const size_t dot = elem.find('.');
            // An element that starts with the dot has no prim name, so the slash before it is
            // dropped too: "../.b" splits into ".." and "b".
            if (dot == 0 && i > 0) {
                return {text.substr(0, i - 1), text.substr(i + 1), true};  // "../.prop"
            }
            if (dot != std::string::npos) {
                return {text.substr(0, i + dot), text.substr(i + dot + 1), true};
            }
        }
        if (end == std::string::npos) {
            break;
        }
        i = end + 1;
    }
    return {text, std::string(), false};
}

std::vector<std::string> _PrimElements(const std::string& prim) {
    std::vector<std::string> elems;
    size_t i = (!prim.empty() && prim[0] == '/') ? 1 : 0;
    while (i < prim.size()) {
        const size_t end = prim.find('/', i);
        elems.push_back(prim.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) {
            break;
        }
        i = end + 1;
    }
    return elems;
}

// The end of the identifier at pos ('_' or XID_Start, then XID_Continue), or
// pos when there is none.
size_t _IdentifierEnd(const std::string& s, size_t pos) {
    size_t end = pos;
    bool first = true;
    while (end < s.size()) {
        size_t next = end;
        uint32_t cp;
        if (!Sdf_DecodeUtf8(s, &next, &cp) ||
            !(first ? cp == '_' || Sdf_IsXidStart(cp) : Sdf_IsXidContinue(cp))) {
            break;
        }
        end = next;
        first = false;
    }
    return end;
}

// The end of `item (sep item)*` at pos, or pos when there is no item.
size_t _ListEnd(const std::string& s, size_t pos, char sep) {
    size_t end = _IdentifierEnd(s, pos);
    while (end > pos && end < s.size() && s[end] == sep) {
        const size_t next = _IdentifierEnd(s, end + 1);
        // A separator with no item after it stays outside the list: for "A/" the end is 1, which
        // leaves the caller with unread text.
        if (next == end + 1) {
            break;
        }
        end = next;
    }
    return end;
}

// The end of ".name:space" at pos, or pos.
size_t _PropertyEnd(const std::string& s, size_t pos) {
    if (pos < s.size() && s[pos] == '.') {
        const size_t end = _ListEnd(s, pos + 1, ':');
        if (end > pos + 1) {
            return end;
        }
    }
    return pos;
}

// Checks path text against the path grammar; on failure, the message names the
// column where parsing stopped and the rule that failed there.
bool _Scan(const std::string& s, std::string* err) {
    // Each branch moves end past what it recognises, and the text is valid only when end reaches
    // its full length.
    size_t end = 0;
    size_t prop = std::string::npos;  // where the property element starts
    if (!s.empty() && s[0] == '/') {
        end = _ListEnd(s, 1, '/');
        if (end > 1) {
            prop = end;
            end = _PropertyEnd(s, end);
        } else {
            end = 1;
        }
    } else if (s.compare(0, 2, "..") == 0) {
        end = 2;
        while (s.compare(end, 3, "/..") == 0) {
            end += 3;
        }
        // "../" alone must fail, so end moves past the slash only if a prim or property follows.
        // For "../.b" prims and prop are both 3, after is 5 and the text is accepted.
        if (end < s.size() && s[end] == '/') {
            const size_t prims = _ListEnd(s, end + 1, '/');
            prop = prims > end + 1 ? prims : end + 1;
            const size_t after = _PropertyEnd(s, prop);
            if (after > prop || prims > end + 1) {
                end = after;
            }
        }
    } else if (!s.empty() && s[0] == '.') {
        prop = 0;
        end = std::max<size_t>(_PropertyEnd(s, 0), 1);
    } else {
        end = _ListEnd(s, 0, '/');
        if (end > 0) {
            prop = end;
            end = _PropertyEnd(s, end);
        }
    }
    if (end == s.size() && !s.empty()) {
        return true;
    }
    static const std::string ns = TF_PP_STRINGIZE(PXR_INTERNAL_NS);
    std::string rule = "PXR_INTERNAL_NS_pegtl::eolf";
    // Columns count from 1. For "/A.b.c" scanning stops at offset 4, after the property, so the
    // column becomes 6, one past the second dot. For "/A." it stops at offset 2 and reports column
    // 3.
    size_t column = end + 1;
    if (end == 0) {
        rule = ns + "::Sdf_PathParser::Path";
    } else if (prop != std::string::npos && end > prop && (s[end] == '.' || s[end] == '[')) {
        // After a property only ".expression", ".mapper[...]" or a target may follow.
        rule =
            ns + (s[end] == '.' ? "::Sdf_PathParser::Expression" : "::Sdf_PathParser::TargetPath");
        column = end + 2;
    }
    *err = TfStringPrintf("Ill-formed SdfPath <%s>: :1:%zu: parse error matching %s", s.c_str(),
                          column, rule.c_str());
    return false;
}

TfToken _LastElement(const std::string& text) {
    if (text.empty() || text == "/") {
        return TfToken();
    }
    const _Parts parts = _Split(text);
    if (!parts.prop.empty()) {
        return TfToken(parts.prop);
    }
    const size_t slash = text.rfind('/');
    return TfToken(slash == std::string::npos ? text : text.substr(slash + 1));
}

}  // namespace

struct SdfPath::_Node {
    TfToken text;  // canonical text
    TfToken name;  // last element
    bool absolute = false;
    bool absoluteRoot = false;
    bool property = false;
    bool prim = false;
    mutable std::atomic<const _Node*> parent{nullptr};  // computed on first use
    // Paths appended to this one, guarded by the registry mutex.
    _AppendedMap children, properties;
};

namespace {

// Nodes live as long as the process, like interned tokens.
struct _NodeRegistry {
    // Not recursive, so no path may be interned while it is held.
    std::mutex mutex;
    std::unordered_map<TfToken, const void*, TfToken::HashFunctor> nodes;
};

// The registry is left undeleted, so static destructors that still use paths at exit find it
// intact.
_NodeRegistry& _GetNodeRegistry() {
    static _NodeRegistry* registry = new _NodeRegistry;
    return *registry;
}

}  // namespace

// Expects canonical text and does no grammar check, so a malformed string would become a permanent
// node. Equal text yields the same node, and empty text leaves the path empty.
SdfPath::SdfPath(const std::string& canonical, _Trusted) {
    if (canonical.empty()) {
        return;
    }
    const TfToken text(canonical);
    _NodeRegistry& registry = _GetNodeRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const void*& slot = registry.nodes[text];
    if (!slot) {
        _Node* node = new _Node;
        node->text = text;
        node->name = _LastElement(canonical);
        node->absolute = canonical[0] == '/';
        node->absoluteRoot = canonical == "/";
        node->property = !_Split(canonical).prop.empty();
        const std::string& n = node->name.GetString();
        // The path "." counts as a prim path, so properties can be appended to it, while ".." and
        // paths that end in it don't.
        node->prim =
            !node->absoluteRoot && !node->property && n != ".." && (n != "." || canonical == ".");
        // The node is stored only after its flags are set; from here on only the parent link and
        // the append maps change.
        slot = node;
    }
    _node = static_cast<const _Node*>(slot);
}

SdfPath::SdfPath(const std::string& path) {
    std::string err;
    if (!_Scan(path, &err)) {
        TF_WARN(err);
        return;
    }
    _node = SdfPath(path, _Trusted())._node;
}

const SdfPath& SdfPath::EmptyPath() {
    static const SdfPath empty;
    return empty;
}

const SdfPath& SdfPath::AbsoluteRootPath() {
    static const SdfPath root("/", _Trusted());
    return root;
}

const SdfPath& SdfPath::ReflexiveRelativePath() {
    static const SdfPath dot(".", _Trusted());
    return dot;
}

const TfToken& SdfPath::GetToken() const {
    static const TfToken empty;
    return _node ? _node->text : empty;
}

const TfToken& SdfPath::GetNameToken() const {
    static const TfToken empty;
    return _node ? _node->name : empty;
}

bool SdfPath::IsAbsolutePath() const {
    return _node && _node->absolute;
}

bool SdfPath::IsAbsoluteRootPath() const {
    return _node && _node->absoluteRoot;
}

bool SdfPath::IsPrimPath() const {
    return _node && _node->prim;
}

bool SdfPath::IsAbsoluteRootOrPrimPath() const {
    return IsAbsoluteRootPath() || IsPrimPath();
}

bool SdfPath::IsRootPrimPath() const {
    return IsAbsolutePath() && IsPrimPath() && GetString().find('/', 1) == std::string::npos;
}

bool SdfPath::IsPropertyPath() const {
    return _node && _node->property;
}

bool SdfPath::IsPrimPropertyPath() const {
    return IsPropertyPath();
}

bool SdfPath::IsNamespacedPropertyPath() const {
    return IsPropertyPath() && GetName().find(':') != std::string::npos;
}

bool SdfPath::ContainsPropertyElements() const {
    return IsPropertyPath();
}

bool SdfPath::HasPrefix(const SdfPath& prefix) const {
    if (IsEmpty() || prefix.IsEmpty()) {
        return false;
    }
    if (*this == prefix) {
        return true;
    }
    // The root's text is itself a separator, so the boundary test below would look at the "A" of
    // "/A" and fail.
    if (prefix.IsAbsoluteRootPath()) {
        return IsAbsolutePath();
    }
    const std::string& s = GetString();
    const std::string& p = prefix.GetString();
    if (s.size() <= p.size() || s.compare(0, p.size(), p) != 0) {
        return false;
    }
    // The match must end at an element boundary: "/AB" starts with "/A" but isn't below it.
    // Nothing lies beneath a property, so it is a prefix only of itself.
    const char next = s[p.size()];
    return (next == '/' && !prefix.IsPropertyPath()) || (next == '.' && !prefix.IsPropertyPath());
}

size_t SdfPath::GetPathElementCount() const {
    if (IsEmpty() || IsAbsoluteRootPath() || GetString() == ".") {
        return 0;
    }
    const _Parts parts = _Split(GetString());
    size_t n = parts.prim == "." || parts.prim.empty() ? 0 : _PrimElements(parts.prim).size();
    return n + (parts.prop.empty() ? 0 : 1);
}

std::string SdfPath::GetElementString() const {
    if (IsPropertyPath()) {
        return "." + GetName();
    }
    return GetName();
}

TfToken SdfPath::GetElementToken() const {
    return TfToken(GetElementString());
}

// Gives the empty path for the empty path and for "/". Relative paths have no top: "A" leads to
// ".", then "..", then "../..", so loops over parents need their own stop.
SdfPath SdfPath::GetParentPath() const {
    if (IsEmpty() || IsAbsoluteRootPath()) {
        return SdfPath();
    }
    if (const _Node* parent = _node->parent.load(std::memory_order_acquire)) {
        return SdfPath(parent);
    }
    // Two threads may both compute this, but interning gives them the same node, so either store
    // is right. The release pairs with the acquire above, so a thread that reads the pointer sees
    // a filled node.
    const SdfPath parent = _ComputeParentPath();
    _node->parent.store(parent._node, std::memory_order_release);
    return parent;
}

SdfPath SdfPath::_ComputeParentPath() const {
    const std::string& s = GetString();
    const _Parts parts = _Split(s);
    if (!parts.prop.empty()) {
        return parts.prim.empty() ? ReflexiveRelativePath() : SdfPath(parts.prim, _Trusted());
    }
    if (s == ".") {
        return SdfPath("..", _Trusted());
    }
    if (GetName() == "..") {
        return SdfPath(s + "/..", _Trusted());
    }
    // Cutting at the last slash works for "/A/B" but would leave "/A" with empty text, and "A" has
    // no slash to cut at.
    const size_t slash = s.rfind('/');
    if (slash == std::string::npos) {
        return ReflexiveRelativePath();
    }
    if (slash == 0) {
        return AbsoluteRootPath();
    }
    return SdfPath(s.substr(0, slash), _Trusted());
}

SdfPath SdfPath::GetPrimPath() const {
    if (!IsPropertyPath()) {
        return *this;
    }
    return GetParentPath();
}

SdfPath SdfPath::GetAbsoluteRootOrPrimPath() const {
    return IsAbsoluteRootPath() ? *this : GetPrimPath();
}

SdfPath SdfPath::StripAllVariantSelections() const {
    return *this;
}

// The result runs from shortest to longest without the root: "/A/B.c" gives "/A", "/A/B",
// "/A/B.c".
SdfPathVector SdfPath::GetPrefixes() const {
    SdfPathVector prefixes;
    for (SdfPath p = *this; !p.IsEmpty() && !p.IsAbsoluteRootPath() && p.GetString() != ".";
         p = p.GetParentPath()) {
        prefixes.push_back(p);
        // Parents of ".." go on without end, so the walk stops once it has included it.
        if (p.GetName() == "..") {
            break;
        }
    }
    std::reverse(prefixes.begin(), prefixes.end());
    return prefixes;
}

// Looks in the node's map first. The lock isn't held while the child is computed, because
// interning takes the same mutex; two threads may compute the same child, but they store the same
// node.
SdfPath SdfPath::AppendChild(const TfToken& childName) const {
    if (const _Node* known = _FindAppended(&_Node::children, childName)) {
        return SdfPath(known);
    }
    const SdfPath child = _ComputeChildPath(childName);
    // Failures aren't remembered, so a bad name warns again each time. ".." resolves through the
    // parent link, which has its own cache.
    if (!child.IsEmpty() && childName != "..") {
        _RememberAppended(&_Node::children, childName, child);
    }
    return child;
}

SdfPath SdfPath::_ComputeChildPath(const TfToken& childName) const {
    if (IsEmpty() || IsPropertyPath()) {
        TF_WARN("Cannot append child '%s' to path '%s'.", childName.GetText(), GetText());
        return SdfPath();
    }
    // Moves up, so appending ".." to "/A/B" gives "/A"; from "/" it gives the empty path without a
    // warning.
    if (childName == "..") {
        return GetParentPath();
    }
    if (!IsValidIdentifier(childName.GetString())) {
        TF_WARN("Invalid prim name '%s'", childName.GetText());
        return SdfPath();
    }
    // The root already ends in a slash and "." is dropped before a name, which keeps "//A" and
    // "./A" out of the canonical text.
    const std::string& s = GetString();
    if (s == "/") {
        return SdfPath("/" + childName.GetString(), _Trusted());
    }
    if (s == ".") {
        return SdfPath(childName.GetString(), _Trusted());
    }
    return SdfPath(s + "/" + childName.GetString(), _Trusted());
}

SdfPath SdfPath::AppendProperty(const TfToken& propName) const {
    if (const _Node* known = _FindAppended(&_Node::properties, propName)) {
        return SdfPath(known);
    }
    const SdfPath prop = _ComputePropertyPath(propName);
    if (!prop.IsEmpty()) {
        _RememberAppended(&_Node::properties, propName, prop);
    }
    return prop;
}

// The map argument picks the children or the properties member, so both caches share one lookup.
// Null means an unknown name or an empty path; the caller then computes the result and handles the
// errors.
const SdfPath::_Node* SdfPath::_FindAppended(_AppendedMap _Node::*map, const TfToken& name) const {
    if (!_node) {
        return nullptr;
    }
    _NodeRegistry& registry = _GetNodeRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto& appended = _node->*map;
    const auto it = appended.find(name);
    return it == appended.end() ? nullptr : it->second;
}

void SdfPath::_RememberAppended(_AppendedMap _Node::*map, const TfToken& name,
                                const SdfPath& result) const {
    _NodeRegistry& registry = _GetNodeRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    (const_cast<_Node*>(_node)->*map)[name] = result._node;
}

SdfPath SdfPath::_ComputePropertyPath(const TfToken& propName) const {
    if (IsPropertyPath()) {
        TF_WARN("Can only append a property '%s' to a prim path (%s)", propName.GetText(),
                GetText());
        return SdfPath();
    }
    // Tested before the prim check, so a bad name on "/" or ".." stays silent while a good one
    // warns.
    if (!IsValidNamespacedIdentifier(propName.GetString())) {
        return SdfPath();  // silently, as the host does
    }
    if (!IsPrimPath()) {
        TF_WARN("Can only append a property '%s' to a prim path (%s)", propName.GetText(),
                GetText());
        return SdfPath();
    }
    const std::string& s = GetString();
    return SdfPath((s == "." ? std::string() : s) + "." + propName.GetString(), _Trusted());
}

// Applies the suffix one element at a time, so ".." climbs: "/A/B" plus "../C.d" becomes "/A",
// "/A/C" and then "/A/C.d". The suffix must be relative, and the first step that fails makes the
// result empty.
SdfPath SdfPath::AppendPath(const SdfPath& newSuffix) const {
    if (IsEmpty() || newSuffix.IsEmpty()) {
        TF_CODING_ERROR("Cannot append an empty path");
        return SdfPath();
    }
    if (newSuffix.IsAbsolutePath()) {
        TF_WARN("Cannot append absolute path <%s> to path <%s>.", newSuffix.GetText(), GetText());
        return SdfPath();
    }
    if (newSuffix.GetString() == ".") {
        return *this;
    }
    SdfPath result = *this;
    const _Parts parts = _Split(newSuffix.GetString());
    for (const std::string& e : _PrimElements(parts.prim)) {
        if (e == ".") {
            continue;
        }
        result = result.AppendChild(TfToken(e));
        if (result.IsEmpty()) {
            return result;
        }
    }
    if (!parts.prop.empty()) {
        result = result.AppendProperty(TfToken(parts.prop));
    }
    return result;
}

SdfPath SdfPath::AppendElementString(const std::string& element) const {
    if (!element.empty() && element[0] == '.') {
        return AppendProperty(TfToken(element.substr(1)));
    }
    return AppendChild(TfToken(element));
}

// Swaps the last element below the same parent, so "/A/B" renamed to C is "/A/C". The root and
// ".." have no name to replace and raise a coding error.
SdfPath SdfPath::ReplaceName(const TfToken& newName) const {
    if (IsPrimPath()) {
        return GetParentPath().AppendChild(newName);
    }
    if (IsPropertyPath()) {
        return GetParentPath().AppendProperty(newName);
    }
    TF_CODING_ERROR("%s is not a prim or property path", GetText());
    return SdfPath();
}

SdfPath SdfPath::ReplacePrefix(const SdfPath& oldPrefix, const SdfPath& newPrefix, bool) const {
    if (IsEmpty() || oldPrefix == newPrefix || !HasPrefix(oldPrefix)) {
        return *this;
    }
    if (*this == oldPrefix) {
        return newPrefix;
    }
    // The rest keeps its leading separator: moving "/A/B.c" from "/A" to "/X" leaves "/B.c" and
    // gives "/X/B.c".
    std::string rest = GetString().substr(oldPrefix.GetString().size());
    if (oldPrefix.IsAbsoluteRootPath()) {
        rest = "/" + rest;
    }
    if (newPrefix.IsAbsoluteRootPath()) {
        return SdfPath(rest, _Trusted());
    }
    // The joined text goes through the checked constructor, so a new prefix that can't hold
    // anything below it, such as a property, warns and yields an empty path.
    return SdfPath(newPrefix.GetString() + rest);
}

// Climbs from this path until the other one has it as a prefix. Two absolute paths meet at "/" at
// the latest; "/A/B" and "/A/C" meet at "/A".
SdfPath SdfPath::GetCommonPrefix(const SdfPath& path) const {
    if (IsEmpty() || path.IsEmpty()) {
        return SdfPath();
    }
    SdfPath a = *this;
    while (!a.IsEmpty() && !path.HasPrefix(a)) {
        a = a.GetParentPath();
    }
    return a;
}

SdfPath SdfPath::MakeAbsolutePath(const SdfPath& anchor) const {
    // The anchor is checked first, so even an absolute path gives the empty path when the anchor
    // is relative.
    if (IsEmpty() || !anchor.IsAbsolutePath()) {
        return SdfPath();
    }
    if (IsAbsolutePath()) {
        return *this;
    }
    SdfPath result = anchor;
    const _Parts parts = _Split(GetString());
    for (const std::string& e : _PrimElements(parts.prim)) {
        if (e == ".") {
            continue;
        }
        // "../C" with anchor "/A/B" becomes "/A" and then "/A/C". Climbing above "/" makes the
        // result empty and ends the loop.
        result = e == ".." ? result.GetParentPath() : result.AppendChild(TfToken(e));
        if (result.IsEmpty()) {
            return result;
        }
    }
    if (!parts.prop.empty()) {
        result = result.AppendProperty(TfToken(parts.prop));
    }
    return result;
}

SdfPath SdfPath::MakeRelativePath(const SdfPath& anchor) const {
    if (!IsAbsolutePath() || !anchor.IsAbsolutePath()) {
        return *this;
    }
    const SdfPath common = GetCommonPrefix(anchor);
    std::string rel;
    // Adds one ".." for each level from the anchor up to the common prefix. For "/A/B/C" seen from
    // "/A/D" that prefix is "/A", rel is ".." and the rest is "B/C", giving "../B/C".
    for (SdfPath a = anchor; a != common; a = a.GetParentPath()) {
        rel += rel.empty() ? ".." : "/..";
    }
    std::string rest = GetString().substr(common.GetString().size());
    if (!rest.empty() && rest[0] == '/') {
        rest = rest.substr(1);
    }
    if (rel.empty()) {
        return rest.empty() ? ReflexiveRelativePath()
                            : SdfPath(rest[0] == '.' ? rest.substr(0) : rest);
    }
    // Here this path is an ancestor of the anchor, so climbing alone reaches it.
    if (rest.empty()) {
        return SdfPath(rel);
    }
    return SdfPath(rest[0] == '.' ? rel + rest : rel + "/" + rest);
}

bool SdfPath::IsValidIdentifier(const std::string& name) {
    return Sdf_IsValidIdentifier(name);
}

bool SdfPath::IsValidNamespacedIdentifier(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    size_t i = 0;
    while (true) {
        const size_t end = name.find(':', i);
        if (!Sdf_IsValidIdentifier(
                name.substr(i, end == std::string::npos ? std::string::npos : end - i))) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        i = end + 1;
    }
}

// Runs the same scan as the string constructor but posts no warning; errMsg may be null and is
// written only on failure.
bool SdfPath::IsValidPathString(const std::string& pathString, std::string* errMsg) {
    std::string err;
    if (!_Scan(pathString, &err)) {
        if (errMsg) {
            *errMsg = err;
        }
        return false;
    }
    return true;
}

std::vector<std::string> SdfPath::TokenizeIdentifier(const std::string& name) {
    std::vector<std::string> result;
    if (!IsValidNamespacedIdentifier(name)) {
        return result;
    }
    size_t i = 0;
    while (true) {
        const size_t end = name.find(':', i);
        result.push_back(name.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) {
            return result;
        }
        i = end + 1;
    }
}

TfTokenVector SdfPath::TokenizeIdentifierAsTokens(const std::string& name) {
    TfTokenVector result;
    for (const std::string& s : TokenizeIdentifier(name)) {
        result.emplace_back(s);
    }
    return result;
}

std::string SdfPath::JoinIdentifier(const std::vector<std::string>& names) {
    std::string result;
    for (const std::string& n : names) {
        // Skipping empty names avoids stray colons: "" and "x" join to "x". Nothing here checks
        // that the pieces are identifiers.
        if (n.empty()) {
            continue;
        }
        if (!result.empty()) {
            result += ':';
        }
        result += n;
    }
    return result;
}

std::string SdfPath::JoinIdentifier(const TfTokenVector& names) {
    std::vector<std::string> strings;
    for (const TfToken& t : names) {
        strings.push_back(t.GetString());
    }
    return JoinIdentifier(strings);
}

std::string SdfPath::JoinIdentifier(const std::string& lhs, const std::string& rhs) {
    return JoinIdentifier(std::vector<std::string>{lhs, rhs});
}

std::string SdfPath::JoinIdentifier(const TfToken& lhs, const TfToken& rhs) {
    return JoinIdentifier(lhs.GetString(), rhs.GetString());
}

std::string SdfPath::StripNamespace(const std::string& name) {
    const size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

TfToken SdfPath::StripNamespace(const TfToken& name) {
    return TfToken(StripNamespace(name.GetString()));
}

std::pair<std::string, bool> SdfPath::StripPrefixNamespace(const std::string& name,
                                                           const std::string& matchNamespace) {
    if (matchNamespace.empty()) {
        return {name, false};
    }
    std::string ns = matchNamespace;
    // The closing colon makes "foo" match "foo:x" but not "foobar:x".
    if (ns.back() != ':') {
        ns += ':';
    }
    // The strict size test keeps "foo:" whole instead of returning an empty name.
    if (name.size() > ns.size() && name.compare(0, ns.size(), ns) == 0) {
        return {name.substr(ns.size()), true};
    }
    return {name, false};
}

SdfPathVector SdfPath::GetConciseRelativePaths(const SdfPathVector& paths) {
    return paths;
}

void SdfPath::RemoveDescendentPaths(SdfPathVector* paths) {
    std::sort(paths->begin(), paths->end());
    SdfPathVector out;
    for (const SdfPath& p : *paths) {
        // Sorting puts a path right before its descendants, so comparing with the last kept path
        // is enough. Duplicates go too, since a path is its own prefix: "/A/B", "/A", "/AB"
        // reduces to "/A" and "/AB".
        if (out.empty() || !p.HasPrefix(out.back())) {
            out.push_back(p);
        }
    }
    paths->swap(out);
}

void SdfPath::RemoveAncestorPaths(SdfPathVector* paths) {
    std::sort(paths->begin(), paths->end());
    SdfPathVector out;
    for (size_t i = 0; i < paths->size(); ++i) {
        // If a descendant is present, the very next entry is one, so looking one ahead suffices.
        // Of equal paths the last copy stays. "/A", "/A/B", "/AB" reduces to "/A/B" and "/AB".
        if (i + 1 < paths->size() && (*paths)[i + 1].HasPrefix((*paths)[i])) {
            continue;
        }
        out.push_back((*paths)[i]);
    }
    paths->swap(out);
}

bool SdfPath::operator<(const SdfPath& rhs) const {
    // Element-wise, so that a prefix sorts before its descendants.
    const std::string& a = GetString();
    const std::string& b = rhs.GetString();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            // Ranks '/' before '.' before name characters, which orders "/A", "/A/B", "/A.b",
            // "/AB". RemoveDescendentPaths and RemoveAncestorPaths rely on descendants staying
            // together behind their prefix.
            auto rank = [](char c) { return c == '/' ? 0 : c == '.' ? 1 : 2; };
            const int ra = rank(a[i]), rb = rank(b[i]);
            if (ra != rb) {
                return ra < rb;
            }
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return a.size() < b.size();
}

std::ostream& operator<<(std::ostream& out, const SdfPath& path) {
    return out << path.GetString();
}

PXR_NAMESPACE_CLOSE_SCOPE
