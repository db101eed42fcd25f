/*
 * Turns strings into tokens that point to one shared copy of their text. The constructors go
 * through _Intern, which adds the text to a mutex-guarded set and returns the address of the
 * stored string, so equal texts give equal pointers. Empty text is held as a null pointer, which
 * GetString maps to a static empty string.
 */
#include "pxr/base/tf/token.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Interned texts live as long as the process; unordered_set keeps its nodes in place.
struct _Registry {
    std::mutex mutex;
    std::unordered_set<std::string> strings;
};

_Registry& _GetRegistry() {
    // Never freed, so tokens held by static objects still work during exit.
    static _Registry* registry = new _Registry;
    return *registry;
}

const std::string* _Intern(const std::string& s) {
    if (s.empty())
        return nullptr;
    _Registry& r = _GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // insert returns the existing element when the text is already there.
    return &*r.strings.insert(s).first;
}

const std::string& _Empty() {
    static const std::string* empty = new std::string;
    return *empty;
}

}  // namespace

TfToken::TfToken(std::string const& s) : _rep(_Intern(s)) {}
TfToken::TfToken(std::string const& s, _ImmortalTag) : _rep(_Intern(s)) {}
TfToken::TfToken(char const* s) : _rep(_Intern(s ? std::string(s) : std::string())) {}
TfToken::TfToken(char const* s, _ImmortalTag) : _rep(_Intern(s ? std::string(s) : std::string())) {}

// Looks the text up without adding it, so unknown text gives the empty token.
TfToken TfToken::Find(std::string const& s) {
    TfToken t;
    if (s.empty())
        return t;
    _Registry& r = _GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto i = r.strings.find(s);
    if (i != r.strings.end())
        t._rep = &*i;
    return t;
}

std::string const& TfToken::GetString() const {
    return _rep ? *_rep : _Empty();
}

std::ostream& operator<<(std::ostream& stream, TfToken const& token) {
    return stream << token.GetString();
}

std::vector<TfToken> TfToTokenVector(const std::vector<std::string>& sv) {
    return std::vector<TfToken>(sv.begin(), sv.end());
}

std::vector<std::string> TfToStringVector(const std::vector<TfToken>& tv) {
    std::vector<std::string> sv;
    sv.reserve(tv.size());
    for (const TfToken& t : tv)
        sv.push_back(t.GetString());
    return sv;
}

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<TfToken>();
}

PXR_NAMESPACE_CLOSE_SCOPE
