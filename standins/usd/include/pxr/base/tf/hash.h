/*
 * Turns a value into a size_t by feeding its parts into a Tf_HashState. TfHash makes a fresh state
 * and passes the value to Tf_HashImpl, which picks a way to hash it; a TfHashAppend overload then
 * hands the parts back to the state, which sends non-integers through Tf_HashImpl again. The
 * recursion ends at integers, which are mixed in directly, and at runs of integers, which are
 * mixed as one block of bytes. GetCode then scrambles the state into the result.
 */
#ifndef PXR_BASE_TF_HASH_H
#define PXR_BASE_TF_HASH_H

// TfHash hashes a value through, in this order of preference, a TfHashAppend(h, value)
// overload, std::hash, or hash_value(value).  A TfHashAppend overload appends the parts of a
// value to the hash state h: h.Append(parts...), h.AppendContiguous(ptr, n),
// h.AppendRange(first, last).

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

template <class HashState, class T>
std::enable_if_t<std::is_integral<T>::value> TfHashAppend(HashState& h, T integral) {
    h.Append(integral);
}

// Picks the unsigned type with the same size in bytes as a floating point type: a 4-byte float
// gives uint32_t. Other sizes have no definition, so hashing such a type does not compile.
template <size_t Size>
struct Tf_SizedUnsignedInt;
template <>
struct Tf_SizedUnsignedInt<1> {
    using type = uint8_t;
};
template <>
struct Tf_SizedUnsignedInt<2> {
    using type = uint16_t;
};
template <>
struct Tf_SizedUnsignedInt<4> {
    using type = uint32_t;
};
template <>
struct Tf_SizedUnsignedInt<8> {
    using type = uint64_t;
};

template <class HashState, class Enum>
std::enable_if_t<std::is_enum<Enum>::value> TfHashAppend(HashState& h, Enum e) {
    h.Append(static_cast<std::underlying_type_t<Enum>>(e));
}

/// Floating point values by their bits, with 0 and -0 the same.
template <class HashState, class T>
std::enable_if_t<std::is_floating_point<T>::value> TfHashAppend(HashState& h, T fp) {
    typename Tf_SizedUnsignedInt<sizeof(T)>::type bits = 0;
    // 0 and -0 compare equal but differ in their bits; skipping the copy leaves bits at 0 for
    // both.
    if (fp != static_cast<T>(0))
        std::memcpy(&bits, &fp, sizeof(T));
    h.Append(bits);
}

template <class HashState, class T, class U>
inline void TfHashAppend(HashState& h, std::pair<T, U> const& p) {
    h.Append(p.first);
    h.Append(p.second);
}

template <class HashState, class T>
inline void TfHashAppend(HashState& h, std::vector<T> const& vec) {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, bool>, "vector<bool> has its own overload");
    h.AppendContiguous(vec.data(), vec.size());
}

template <class HashState>
inline void TfHashAppend(HashState& h, std::vector<bool> const& vec) {
    h.Append(std::hash<std::vector<bool>>{}(vec));
}

template <class HashState, class T, class Compare>
inline void TfHashAppend(HashState& h, std::set<T, Compare> const& elements) {
    h.AppendRange(std::begin(elements), std::end(elements));
}

template <class HashState, class Key, class Value, class Compare>
inline void TfHashAppend(HashState& h, std::map<Key, Value, Compare> const& elements) {
    // Each element is a key and value pair, hashed by the pair overload. Iteration is in key
    // order, so the order of insertion does not affect the hash.
    h.AppendRange(std::begin(elements), std::end(elements));
}

template <class HashState>
inline void TfHashAppend(HashState& h, const std::string& s) {
    return h.AppendContiguous(s.c_str(), s.length());
}

/// Pointers by address.
template <class HashState, class T>
inline void TfHashAppend(HashState& h, const T* ptr) {
    return h.Append(reinterpret_cast<uintptr_t>(ptr));
}

// C strings are hashed by content only when asked for, with TfHashAsCStr.
template <class HashState>
inline void TfHashAppend(HashState& h, char const* ptr) = delete;
template <class HashState>
inline void TfHashAppend(HashState& h, char* ptr) = delete;

struct TfCStrHashWrapper {
    explicit TfCStrHashWrapper(char const* cstr) : cstr(cstr) {}
    char const* cstr;
};

inline TfCStrHashWrapper TfHashAsCStr(char const* cstr) {
    return TfCStrHashWrapper(cstr);
}

template <class HashState>
inline void TfHashAppend(HashState& h, TfCStrHashWrapper hcstr) {
    // Takes the same path as the std::string overload, so "abc" hashes alike in both forms. The
    // pointer must not be null, as strlen reads it.
    return h.AppendContiguous(hcstr.cstr, std::strlen(hcstr.cstr));
}

// The dispatch: TfHashAppend (int), then std::hash (long), then hash_value (...).
template <class HashState, class T>
inline auto Tf_HashImpl(HashState& h, T&& obj, long)
    -> decltype(std::hash<typename std::decay<T>::type>()(std::forward<T>(obj)), void()) {
    TfHashAppend(h, std::hash<typename std::decay<T>::type>()(std::forward<T>(obj)));
}

template <class HashState, class T>
inline auto Tf_HashImpl(HashState& h, T&& obj, ...)
    -> decltype(hash_value(std::forward<T>(obj)), void()) {
    TfHashAppend(h, hash_value(std::forward<T>(obj)));
}

// The literal 0 that callers pass matches int exactly, long by a conversion and the ellipsis last;
// an overload whose decltype is ill-formed drops out beforehand.
template <class HashState, class T>
inline auto Tf_HashImpl(HashState& h, T&& obj, int)
    -> decltype(TfHashAppend(h, std::forward<T>(obj)), void()) {
    TfHashAppend(h, std::forward<T>(obj));
}

/// The state TfHash feeds a value's parts into.
class Tf_HashState {
public:
    template <class... Args>
    void Append(Args&&... args) {
        (_Append(std::forward<Args>(args)), ...);
    }

    template <class T>
    void AppendContiguous(T const* elems, size_t numElems) {
        // Integers go in as one block, so the elements of vector<int>{1, 2} are mixed once,
        // together. Other elements are appended one by one, and an empty run of them leaves the
        // state as it was.
        if constexpr (std::is_integral<T>::value) {
            _AppendBytes(reinterpret_cast<char const*>(elems), numElems * sizeof(T));
        } else {
            while (numElems--)
                Append(*elems++);
        }
    }

    template <class Iter>
    void AppendRange(Iter f, Iter l) {
        while (f != l)
            _Append(*f++);
    }

    size_t GetCode() const {
        // A final mix spreads the bits of small states.
        uint64_t x = _state;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return size_t(x);
    }

private:
    template <class T>
    std::enable_if_t<!std::is_integral<std::decay_t<T>>::value> _Append(T&& obj) {
        Tf_HashImpl(*this, std::forward<T>(obj), 0);
    }

    template <class T>
    std::enable_if_t<std::is_integral<T>::value> _Append(T i) {
        _Mix(uint64_t(i));
    }

    void _Mix(uint64_t v) {
        // The first value becomes the state as it is; each later one is combined with it, so order
        // counts. _didOne is needed because 0 is a legal state: after Append(0), a following 5 is
        // combined, where testing _state for 0 would make it hash like a lone 5.
        _state = _didOne ? (_state ^ v) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL + (_state << 6) +
                               (_state >> 2)
                         : v;
        _didOne = true;
    }

    void _AppendBytes(char const* bytes, size_t numBytes) {
        _Mix(std::hash<std::string>()(std::string(bytes, numBytes)));
    }

    uint64_t _state = 0;
    bool _didOne = false;
};

/// A hash function object for values that TfHashAppend, std::hash or hash_value hash.
class TfHash {
public:
    // The trailing decltype removes this operator from overload resolution for a type that
    // Tf_HashImpl cannot hash, rather than failing inside the body.
    template <class T>
    auto operator()(T&& obj) const
        -> decltype(Tf_HashImpl(std::declval<Tf_HashState&>(), std::forward<T>(obj), 0), size_t()) {
        Tf_HashState h;
        Tf_HashImpl(h, std::forward<T>(obj), 0);
        return h.GetCode();
    }

    /// One hash of all the arguments, in order.
    template <class... Args>
    static size_t Combine(Args&&... args) {
        // The arguments share one state, so Combine(1, 2) gives the same code as hashing
        // std::pair<int, int>(1, 2).
        Tf_HashState h;
        (Tf_HashImpl(h, std::forward<Args>(args), 0), ...);
        return h.GetCode();
    }
};

/// Hashes a char pointer by address.
struct TfHashCharPtr {
    // The cast selects the const T* overload, since the char pointer overloads are deleted.
    size_t operator()(const char* ptr) const { return TfHash()(static_cast<const void*>(ptr)); }
};

/// Hashes a C string by content.
struct TfHashCString {
    size_t operator()(const char* ptr) const { return TfHash()(TfHashAsCStr(ptr ? ptr : "")); }
};

// Compares by content, to match TfHashCString. Neither pointer may be null, since strcmp reads
// both.
struct TfEqualCString {
    bool operator()(const char* lhs, const char* rhs) const { return std::strcmp(lhs, rhs) == 0; }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
