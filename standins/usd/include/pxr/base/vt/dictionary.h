/*
 * Wraps a std::map from strings to VtValues and adds typed lookup and layered merging. Map
 * operations forward directly to _map, so iteration is in key order and iterators follow
 * std::map's rules. A VtValue can itself hold a VtDictionary, so dictionaries nest, which the path
 * functions and recursive merges work on. VtDictionaryIsHolding and the VtDictionaryGet overloads
 * combine find with VtValue's exact type test.
 */
#ifndef PXR_BASE_VT_DICTIONARY_H
#define PXR_BASE_VT_DICTIONARY_H

#include "pxr/base/tf/hash.h"
#include "pxr/base/vt/api.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A map from strings to VtValues, ordered by key.
class VtDictionary {
    // std::less<> compares across types, so the const char* overloads of find and count search
    // without building a std::string.
    typedef std::map<std::string, VtValue, std::less<>> _Map;

public:
    typedef _Map::key_type key_type;
    typedef _Map::mapped_type mapped_type;
    typedef _Map::value_type value_type;
    typedef _Map::allocator_type allocator_type;
    typedef _Map::size_type size_type;
    typedef _Map::iterator iterator;
    typedef _Map::const_iterator const_iterator;

    VtDictionary() = default;
    // The argument is ignored and the dictionary starts empty.
    explicit VtDictionary(int) {}
    template <class It>
    VtDictionary(It f, It l) : _map(f, l) {}
    VtDictionary(std::initializer_list<value_type> init) : _map(init) {}

    // Inserts an empty VtValue when key is missing, so use find or count for a test that must
    // leave the dictionary unchanged.
    VtValue& operator[](const std::string& key) { return _map[key]; }
    size_type count(const std::string& key) const { return _map.count(key); }
    size_type count(const char* key) const { return _map.count(key); }
    size_type erase(const std::string& key) { return _map.erase(key); }
    void erase(iterator it) { _map.erase(it); }
    void erase(iterator f, iterator l) { _map.erase(f, l); }
    void clear() { _map.clear(); }
    iterator find(const std::string& key) { return _map.find(key); }
    iterator find(const char* key) { return _map.find(key); }
    const_iterator find(const std::string& key) const { return _map.find(key); }
    const_iterator find(const char* key) const { return _map.find(key); }
    iterator begin() { return _map.begin(); }
    const_iterator begin() const { return _map.begin(); }
    iterator end() { return _map.end(); }
    const_iterator end() const { return _map.end(); }
    size_type size() const { return _map.size(); }
    bool empty() const { return _map.empty(); }
    void swap(VtDictionary& dict) { _map.swap(dict._map); }
    // An existing key keeps its old value and the returned bool is false; assign through
    // operator[] to overwrite.
    std::pair<iterator, bool> insert(const value_type& obj) { return _map.insert(obj); }
    iterator insert(const_iterator hint, const value_type& obj) { return _map.insert(hint, obj); }
    template <class It>
    void insert(It f, It l) {
        _map.insert(f, l);
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        return _map.emplace(std::forward<Args>(args)...);
    }

    /// The value at a ':'-separated path through nested dictionaries, or null.
    VT_API VtValue const* GetValueAtPath(std::string const& keyPath,
                                         char const* delimiters = ":") const;
    VT_API VtValue const* GetValueAtPath(std::vector<std::string> const& keyPath) const;
    VT_API void SetValueAtPath(std::string const& keyPath, VtValue const& value,
                               char const* delimiters = ":");
    VT_API void SetValueAtPath(std::vector<std::string> const& keyPath, VtValue const& value);
    VT_API void EraseValueAtPath(std::string const& keyPath, char const* delimiters = ":");

    bool operator==(VtDictionary const& o) const { return _map == o._map; }
    bool operator!=(VtDictionary const& o) const { return _map != o._map; }

    // The map is sorted, so equal dictionaries combine their entries in the same sequence whatever
    // order they were filled in. An empty dictionary hashes to 0.
    friend size_t hash_value(VtDictionary const& dict) {
        size_t h = dict.size();
        for (auto const& kv : dict)
            h = TfHash::Combine(h, kv.first, kv.second);
        return h;
    }

private:
    _Map _map;
};

/// "{'key': value, ...}".
VT_API std::ostream& operator<<(std::ostream& stream, VtDictionary const& dict);

VT_API VtDictionary const& VtGetEmptyDictionary();

// False both for a missing key and for a value of another type. The match is exact, so a held int
// does not count as double.
template <typename T>
bool VtDictionaryIsHolding(VtDictionary const& dictionary, std::string const& key) {
    auto i = dictionary.find(key);
    return i != dictionary.end() && i->second.IsHolding<T>();
}

template <typename T>
T const& VtDictionaryGet(VtDictionary const& dictionary, std::string const& key) {
    auto i = dictionary.find(key);
    // The fatal error ends the program, so the end iterator is not dereferenced below. A present
    // key of the wrong type is milder: Get reports a coding error and returns a default T.
    if (ARCH_UNLIKELY(i == dictionary.end())) {
        TF_FATAL_ERROR("Attempted to get value for key '%s', which is not in the dictionary.",
                       key.c_str());
    }
    return i->second.Get<T>();
}

template <class T>
struct Vt_DefaultHolder {
    explicit Vt_DefaultHolder(T const& t) : val(t) {}
    // Refers to the caller's default instead of copying it. A temporary, as in VtDefault = 5,
    // lives until the full expression ends, so do not store the holder for later.
    T const& val;
};

// "VtDefault = value" gives a Vt_DefaultHolder for VtDictionaryGet.
struct Vt_DefaultGenerator {
    // Stores nothing in VtDefault, so one global object can serve many calls.
    template <class T>
    Vt_DefaultHolder<T> operator=(T const& t) {
        return Vt_DefaultHolder<T>(t);
    }
};
extern VT_API Vt_DefaultGenerator VtDefault;

/// The value at \p key, or the default given as VtDefault = value.
template <typename T, typename U>
T VtDictionaryGet(VtDictionary const& dictionary, std::string const& key,
                  Vt_DefaultHolder<U> const& def) {
    auto i = dictionary.find(key);
    // No cast is tried: a held int 3 asked for as double with a default of 1.5 gives 1.5. U may
    // differ from T, as when a string literal is the default for std::string.
    if (i == dictionary.end() || !i->second.IsHolding<T>())
        return def.val;
    return i->second.UncheckedGet<T>();
}

/// Entries of \p strong, plus those of \p weak that \p strong lacks.
VT_API VtDictionary VtDictionaryOver(const VtDictionary& strong, const VtDictionary& weak,
                                     bool coerceToWeakerOpinionType = false);
// The dictionary passed by pointer is the one that receives the result.
VT_API void VtDictionaryOver(VtDictionary* strong, const VtDictionary& weak,
                             bool coerceToWeakerOpinionType = false);
VT_API void VtDictionaryOver(const VtDictionary& strong, VtDictionary* weak,
                             bool coerceToWeakerOpinionType = false);
/// As VtDictionaryOver, merging nested dictionaries key by key.
VT_API VtDictionary VtDictionaryOverRecursive(const VtDictionary& strong, const VtDictionary& weak,
                                              bool coerceToWeakerOpinionType = false);
VT_API void VtDictionaryOverRecursive(VtDictionary* strong, const VtDictionary& weak,
                                      bool coerceToWeakerOpinionType = false);
VT_API void VtDictionaryOverRecursive(const VtDictionary& strong, VtDictionary* weak,
                                      bool coerceToWeakerOpinionType = false);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
