/*
 * Represents an interned string as one pointer to a shared std::string, with null standing for the
 * empty token. Equality and hashing between tokens use the pointer alone, while ordering and
 * comparison with plain strings read the text. This works only if the constructors give equal text
 * the same representation and map empty text to null.
 */
#ifndef PXR_BASE_TF_TOKEN_H
#define PXR_BASE_TF_TOKEN_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"

#include <atomic>
#include <cstring>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// An interned string: tokens with the same text share one representation, so equality is a
/// pointer comparison.  The empty token holds no representation.
class TfToken {
public:
    // Serves only to select a constructor overload; the value itself carries no information.
    enum _ImmortalTag { Immortal = 0 };

    constexpr TfToken() noexcept : _rep(nullptr) {}
    TF_API explicit TfToken(std::string const& s);
    TF_API TfToken(std::string const& s, _ImmortalTag);
    TF_API explicit TfToken(char const* s);
    TF_API TfToken(char const* s, _ImmortalTag);

    /// The token for \p s if one exists, else the empty token.
    TF_API static TfToken Find(std::string const& s);

    struct HashFunctor {
        size_t operator()(TfToken const& token) const { return token.Hash(); }
    };
    typedef std::set<TfToken> Set;

    // Hashes the address, not the text, so the result can differ between runs and must not be
    // stored.
    size_t Hash() const { return std::hash<const void*>()(_rep); }
    size_t size() const { return _rep ? _rep->size() : 0; }
    char const* GetText() const { return _rep ? _rep->c_str() : ""; }
    char const* data() const { return GetText(); }
    TF_API std::string const& GetString() const;
    operator std::string const&() const { return GetString(); }
    bool IsEmpty() const { return _rep == nullptr; }
    bool IsImmortal() const { return true; }
    void Swap(TfToken& other) { std::swap(_rep, other._rep); }

    bool operator==(TfToken const& o) const { return _rep == o._rep; }
    bool operator!=(TfToken const& o) const { return _rep != o._rep; }
    // The size test rejects most mismatches before any characters are compared. Embedded null
    // characters count here, unlike in the const char* overload, which stops at the first one.
    bool operator==(std::string const& o) const { return size() == o.size() && GetString() == o; }
    bool operator!=(std::string const& o) const { return !(*this == o); }
    // A null argument is treated as "", so it equals the empty token.
    bool operator==(const char* o) const { return std::strcmp(GetText(), o ? o : "") == 0; }
    bool operator!=(const char* o) const { return !(*this == o); }
    friend bool operator==(std::string const& s, TfToken const& t) { return t == s; }
    friend bool operator!=(std::string const& s, TfToken const& t) { return t != s; }
    friend bool operator==(const char* s, TfToken const& t) { return t == s; }
    friend bool operator!=(const char* s, TfToken const& t) { return t != s; }

    /// A total order consistent with the text: the empty token first, then by text.
    bool operator<(TfToken const& r) const {
        // Equal pointers mean equal text, so this also settles the case of two empty tokens. The
        // two null checks that follow must precede the dereference at the end.
        if (_rep == r._rep)
            return false;
        if (!_rep)
            return true;
        if (!r._rep)
            return false;
        return *_rep < *r._rep;
    }
    bool operator>(TfToken const& r) const { return r < *this; }
    bool operator<=(TfToken const& r) const { return !(r < *this); }
    bool operator>=(TfToken const& r) const { return !(*this < r); }

    template <class HashState>
    friend void TfHashAppend(HashState& h, TfToken const& token) {
        h.Append(token._rep);
    }

    friend void swap(TfToken& lhs, TfToken& rhs) { lhs.Swap(rhs); }

private:
    const std::string* _rep;
};

TF_API std::ostream& operator<<(std::ostream& stream, TfToken const& token);

inline size_t hash_value(const TfToken& x) {
    return x.Hash();
}

typedef std::vector<TfToken> TfTokenVector;

TF_API std::vector<TfToken> TfToTokenVector(const std::vector<std::string>& sv);
TF_API std::vector<std::string> TfToStringVector(const std::vector<TfToken>& tv);

// Orders by the address of the text, which avoids reading characters but gives an order unrelated
// to the alphabet and not repeatable between runs.
struct TfTokenFastArbitraryLessThan {
    bool operator()(TfToken const& a, TfToken const& b) const {
        return std::less<const void*>()(a.GetText(), b.GetText());
    }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
