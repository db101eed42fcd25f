#ifndef PXR_BASE_TF_HASH_H
#define PXR_BASE_TF_HASH_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace Tf_HashDetail {
template <class T, class = void>
struct HasHashValue : std::false_type {};
template <class T>
struct HasHashValue<T, std::void_t<decltype(hash_value(std::declval<const T&>()))>>
    : std::true_type {};

inline size_t Mix(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
}  // namespace Tf_HashDetail

/// Hashes values with their hash_value() found by lookup, else with std::hash.
class TfHash {
public:
    template <class T>
    size_t operator()(const T& value) const {
        return _Hash(value);
    }

    template <class... Args>
    static size_t Combine(Args&&... args) {
        size_t seed = 0;
        ((seed = Tf_HashDetail::Mix(seed, _Hash(args))), ...);
        return seed;
    }

private:
    template <class T>
    static size_t _Hash(const T& value) {
        if constexpr (std::is_pointer<T>::value) {
            return std::hash<const void*>()(static_cast<const void*>(value));
        } else if constexpr (Tf_HashDetail::HasHashValue<T>::value) {
            return hash_value(value);
        } else {
            return std::hash<T>()(value);
        }
    }
};

/// Hashes C strings by content.
struct TfHashCString {
    size_t operator()(const char* s) const { return std::hash<std::string>()(s ? s : ""); }
};

struct TfEqualCString {
    bool operator()(const char* a, const char* b) const {
        return std::string(a ? a : "") == std::string(b ? b : "");
    }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
