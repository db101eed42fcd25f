/*
 * Implements nested lookup, editing, printing and layering for VtDictionary. Paths are split into
 * keys, and every key but the last must lead to a nested dictionary. Edits to nested levels work
 * on a copy of the sub-dictionary that is then stored back into its VtValue. The layering
 * functions keep the stronger side's entries and fill gaps from the weaker side; the by-value and
 * weak-pointer forms all end up in the overloads that modify the strong dictionary in place.
 */
#include "pxr/base/vt/dictionary.h"
#include "pxr/base/tf/stringUtils.h"

#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

Vt_DefaultGenerator VtDefault;

VtDictionary const& VtGetEmptyDictionary() {
    // Allocated once and never freed, so the returned reference stays valid even while other
    // static objects are being destroyed at exit.
    static const VtDictionary* empty = new VtDictionary;
    return *empty;
}

VtValue const* VtDictionary::GetValueAtPath(std::string const& keyPath,
                                            char const* delimiters) const {
    // The whole string is tried as a single key before it is split. An entry stored under the
    // literal key "a:b" is therefore found ahead of b inside a.
    auto i = find(keyPath);
    if (i != end())
        return &i->second;
    return GetValueAtPath(TfStringTokenize(keyPath, delimiters));
}

// Returns a pointer to the stored value, which the dictionary still owns, or null for an empty
// path, a missing key or a non-dictionary met on the way. The last value may be of any type.
VtValue const* VtDictionary::GetValueAtPath(std::vector<std::string> const& keyPath) const {
    if (keyPath.empty())
        return nullptr;
    const VtDictionary* dict = this;
    for (size_t k = 0; k < keyPath.size(); ++k) {
        auto i = dict->find(keyPath[k]);
        if (i == dict->end())
            return nullptr;
        if (k + 1 == keyPath.size())
            return &i->second;
        if (!i->second.IsHolding<VtDictionary>())
            return nullptr;
        dict = &i->second.UncheckedGet<VtDictionary>();
    }
    return nullptr;
}

void VtDictionary::SetValueAtPath(std::string const& keyPath, VtValue const& value,
                                  char const* delimiters) {
    SetValueAtPath(TfStringTokenize(keyPath, delimiters), value);
}

// Recurses one key at a time and creates missing levels. Setting {a, b} to 1 in an empty
// dictionary gives {a: {b: 1}}. An empty path changes nothing.
void VtDictionary::SetValueAtPath(std::vector<std::string> const& keyPath, VtValue const& value) {
    if (keyPath.empty())
        return;
    if (keyPath.size() == 1) {
        (*this)[keyPath[0]] = value;
        return;
    }
    // operator[] inserts an empty value when the key is absent. A value that is not a dictionary
    // is replaced by one, so whatever stood in the path is lost.
    VtValue& sub = (*this)[keyPath[0]];
    VtDictionary dict =
        sub.IsHolding<VtDictionary>() ? sub.UncheckedGet<VtDictionary>() : VtDictionary();
    dict.SetValueAtPath(std::vector<std::string>(keyPath.begin() + 1, keyPath.end()), value);
    // The edits went into a copy, so without this assignment they would vanish.
    sub = dict;
}

void VtDictionary::EraseValueAtPath(std::string const& keyPath, char const* delimiters) {
    std::vector<std::string> path = TfStringTokenize(keyPath, delimiters);
    if (path.empty())
        return;
    if (path.size() == 1) {
        erase(path[0]);
        return;
    }
    // A missing key or a non-dictionary in the path means there is nothing to erase, and the
    // dictionary is left unchanged.
    auto i = find(path[0]);
    if (i == end() || !i->second.IsHolding<VtDictionary>())
        return;
    VtDictionary dict = i->second.UncheckedGet<VtDictionary>();
    std::vector<std::string> rest(path.begin() + 1, path.end());
    dict.EraseValueAtPath(TfStringJoin(rest, ":"), ":");
    // Levels left empty are removed on the way back up: erasing "a:b" from {a: {b: 1}} leaves {},
    // not {a: {}}.
    if (dict.empty())
        erase(i);
    else
        i->second = dict;
}

// Prints in the form {'a': 1, 'b': 2}. Keys are quoted and values are written by VtValue's own
// operator, which prints nothing for an empty value.
std::ostream& operator<<(std::ostream& stream, VtDictionary const& dict) {
    stream << '{';
    bool first = true;
    for (auto const& kv : dict) {
        stream << (first ? "" : ", ") << '\'' << kv.first << "': " << kv.second;
        first = false;
    }
    return stream << '}';
}

namespace {
VtValue _Coerce(const VtValue& strong, const VtValue& weak, bool coerce) {
    if (!coerce || strong.IsEmpty() || weak.IsEmpty())
        return strong;
    VtValue cast = VtValue::CastToTypeOf(strong, weak);
    return cast.IsEmpty() ? strong : cast;
}
}  // namespace

VtDictionary VtDictionaryOver(const VtDictionary& strong, const VtDictionary& weak,
                              bool coerceToWeakerOpinionType) {
    VtDictionary result = strong;
    VtDictionaryOver(&result, weak, coerceToWeakerOpinionType);
    return result;
}

void VtDictionaryOver(VtDictionary* strong, const VtDictionary& weak,
                      bool coerceToWeakerOpinionType) {
    if (!strong)
        return;
    // Only keys absent from strong are inserted. A key that is present wins even when its value is
    // empty.
    for (auto const& kv : weak) {
        auto i = strong->find(kv.first);
        if (i == strong->end())
            strong->insert(kv);
        else
            i->second = _Coerce(i->second, kv.second, coerceToWeakerOpinionType);
    }
}

// Same merge, but the result lands in the weak dictionary. The merged copy is complete before it
// is assigned over weak.
void VtDictionaryOver(const VtDictionary& strong, VtDictionary* weak,
                      bool coerceToWeakerOpinionType) {
    if (!weak)
        return;
    *weak = VtDictionaryOver(strong, *weak, coerceToWeakerOpinionType);
}

VtDictionary VtDictionaryOverRecursive(const VtDictionary& strong, const VtDictionary& weak,
                                       bool coerceToWeakerOpinionType) {
    VtDictionary result = strong;
    VtDictionaryOverRecursive(&result, weak, coerceToWeakerOpinionType);
    return result;
}

void VtDictionaryOverRecursive(VtDictionary* strong, const VtDictionary& weak,
                               bool coerceToWeakerOpinionType) {
    if (!strong)
        return;
    for (auto const& kv : weak) {
        auto i = strong->find(kv.first);
        if (i == strong->end()) {
            // Dictionaries on both sides are merged key by key. If just one side holds a
            // dictionary, the strong value takes the place of the weak one as a whole, subject to
            // coercion.
            strong->insert(kv);
        } else if (i->second.IsHolding<VtDictionary>() && kv.second.IsHolding<VtDictionary>()) {
            VtDictionary sub = i->second.UncheckedGet<VtDictionary>();
            VtDictionaryOverRecursive(&sub, kv.second.UncheckedGet<VtDictionary>(),
                                      coerceToWeakerOpinionType);
            // The merge ran on a copy of the nested dictionary, so it has to be stored back.
            i->second = sub;
        } else {
            i->second = _Coerce(i->second, kv.second, coerceToWeakerOpinionType);
        }
    }
}

void VtDictionaryOverRecursive(const VtDictionary& strong, VtDictionary* weak,
                               bool coerceToWeakerOpinionType) {
    if (!weak)
        return;
    *weak = VtDictionaryOverRecursive(strong, *weak, coerceToWeakerOpinionType);
}

PXR_NAMESPACE_CLOSE_SCOPE
