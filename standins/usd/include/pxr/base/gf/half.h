/*
 * Stores a number in 16 bits and converts it to and from float by moving bit fields. Construction
 * packs through _FromFloat, reading unpacks through _ToFloat, and the compound operators do both,
 * so each of them rounds its result to half precision.
 */
#ifndef PXR_BASE_GF_HALF_H
#define PXR_BASE_GF_HALF_H

#include "pxr/base/gf/api.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

/// A 16-bit IEEE 754 floating point number; arithmetic goes through float.
class GfHalf {
public:
    GfHalf() = default;
    // Implicit, so floats can be assigned directly, while double and int must be converted
    // explicitly.
    GfHalf(float f) : _bits(_FromFloat(f)) {}
    explicit GfHalf(double d) : _bits(_FromFloat(float(d))) {}
    explicit GfHalf(int i) : _bits(_FromFloat(float(i))) {}

    // Expressions such as a + b on two halves use this conversion and yield a float.
    operator float() const { return _ToFloat(_bits); }

    GfHalf& operator+=(GfHalf h) { return *this = GfHalf(float(*this) + float(h)); }
    GfHalf& operator-=(GfHalf h) { return *this = GfHalf(float(*this) - float(h)); }
    GfHalf& operator*=(GfHalf h) { return *this = GfHalf(float(*this) * float(h)); }
    GfHalf& operator/=(GfHalf h) { return *this = GfHalf(float(*this) / float(h)); }

    uint16_t bits() const { return _bits; }
    void setBits(uint16_t bits) { _bits = bits; }

    friend size_t hash_value(GfHalf h) { return h._bits; }

private:
    static uint16_t _FromFloat(float f) {
        uint32_t x;
        std::memcpy(&x, &f, 4);
        uint32_t sign = (x >> 16) & 0x8000u;
        // Moves the exponent from float's bias of 127 to half's bias of 15: 1.0f stores 127, which
        // gives 15 and the bits 0x3c00.
        int32_t exp = int32_t((x >> 23) & 0xffu) - 127 + 15;
        uint32_t mant = x & 0x7fffffu;
        // A NaN keeps its sign but not its payload; one mantissa bit is set so that it does not
        // turn into infinity.
        if (((x >> 23) & 0xffu) == 0xffu)  // inf or nan
            return uint16_t(sign | 0x7c00u | (mant ? 0x200u : 0u));
        // Too large for a half: 65536 gives exactly 31 and becomes infinity.
        if (exp >= 31)
            return uint16_t(sign | 0x7c00u);
        // Below the normal range the implicit leading 1 is made explicit and shifted down: 2^-15
        // gives shift 14 and the bits 0x0200. Under 2^-25 only a signed zero is left.
        if (exp <= 0) {
            if (exp < -10)
                return uint16_t(sign);
            mant |= 0x800000u;
            uint32_t shift = uint32_t(14 - exp);
            uint32_t half = mant >> shift;
            uint32_t rem = mant & ((1u << shift) - 1u);
            uint32_t mid = 1u << (shift - 1u);
            if (rem > mid || (rem == mid && (half & 1u)))
                ++half;
            return uint16_t(sign | half);
        }
        uint32_t half = sign | (uint32_t(exp) << 10) | (mant >> 13);
        uint32_t rem = mant & 0x1fffu;
        // Rounds to nearest, with ties going to the even value. A carry out of the mantissa
        // correctly raises the exponent: 65520 goes from 0x7bff to 0x7c00, which is infinity.
        if (rem > 0x1000u || (rem == 0x1000u && (half & 1u)))
            ++half;
        return uint16_t(half);
    }
    static float _ToFloat(uint16_t h) {
        uint32_t sign = uint32_t(h & 0x8000u) << 16;
        uint32_t exp = (h >> 10) & 0x1fu;
        uint32_t mant = h & 0x3ffu;
        uint32_t x;
        if (exp == 0) {
            if (mant == 0) {
                x = sign;
            } else {
                // A subnormal is shifted up until its leading 1 reaches bit 10, and e lowers the
                // exponent to match. The bits 0x0001 take ten shifts, so e is 9 and the result is
                // 2^-24.
                int e = -1;
                do {
                    ++e;
                    mant <<= 1;
                } while (!(mant & 0x400u));
                x = sign | (uint32_t(127 - 15 - e) << 23) | ((mant & 0x3ffu) << 13);
            }
        } else if (exp == 31) {
            x = sign | 0x7f800000u | (mant << 13);
        } else {
            x = sign | ((exp + 127 - 15) << 23) | (mant << 13);
        }
        float f;
        std::memcpy(&f, &x, 4);
        return f;
    }

    uint16_t _bits = 0;
};

GF_API std::ostream& operator<<(std::ostream& out, GfHalf h);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
