/*
 * Wraps map lookups so that callers need not handle iterators, reporting an absent key as false, a
 * default value or a null pointer.
 */
#ifndef PXR_BASE_TF_STL_H
#define PXR_BASE_TF_STL_H

#include "pxr/pxr.h"

#include <map>

PXR_NAMESPACE_OPEN_SCOPE

/// Copies the value at \p key into \p value; false if the key is absent.
template <class Container, class Key, class Result>
bool TfMapLookup(Container const& map, Key const& key, Result* valuePtr) {
    auto i = map.find(key);
    // On a miss *valuePtr is left untouched, so a caller can preset a fallback there.
    if (i == map.end())
        return false;
    *valuePtr = i->second;
    return true;
}

template <class Container, class Key, class Result>
const Result TfMapLookupByValue(Container const& map, Key const& key, const Result& defaultValue) {
    auto i = map.find(key);
    return i == map.end() ? defaultValue : i->second;
}

// Points into the map itself: writes change the stored value, and erasing the entry leaves the
// pointer dangling.
template <class Container, class Key>
typename Container::mapped_type* TfMapLookupPtr(Container& map, Key const& key) {
    auto i = map.find(key);
    return i == map.end() ? nullptr : &i->second;
}

template <class Container, class Key>
typename Container::mapped_type const* TfMapLookupPtr(Container const& map, Key const& key) {
    auto i = map.find(key);
    return i == map.end() ? nullptr : &i->second;
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
