/*
 * Decodes UTF-8 and decides whether a name can serve as an identifier. Sdf_IsValidIdentifier steps
 * through the string with Sdf_DecodeUtf8 and holds the first code point to a stricter test than
 * the rest. Both tests answer ASCII directly and send other code points through two range checks.
 */
#include "sdf/identifier.h"

PXR_NAMESPACE_OPEN_SCOPE

bool Sdf_DecodeUtf8(const std::string& s, size_t* pos, uint32_t* cp) {
    // Plain char may be signed, so without the cast a byte such as 0xC3 could turn negative and
    // pass the c < 0x80 test. The caller must keep *pos below s.size().
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const size_t i = *pos;
    const unsigned char c = byte(i);
    size_t len;
    uint32_t value;
    if (c < 0x80) {
        *cp = c;
        *pos = i + 1;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        value = c & 0x07;
    } else {
        return false;
    }
    if (i + len > s.size()) {
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts at 0x03, then 0x03 << 6 | 0x29
        // gives 0xE9.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length. A value below its entry was spelled with too many bytes, as 0xC0
    // 0x80 is for 0. Failure leaves *pos and *cp untouched.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < minimum[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    *cp = value;
    *pos = i + len;
    return true;
}

namespace {

// Ranges of code points that are neither letters nor marks (punctuation,
// symbols, spaces, controls, private use), an approximation of the Unicode
// XID tables that keeps the scripts in common use.
bool _IsNonLetterBlock(uint32_t cp) {
    static const uint32_t ranges[][2] = {
        {0x80, 0xA9},        {0xAB, 0xB4},     {0xB6, 0xB9},     {0xBB, 0xBF},
        {0xD7, 0xD7},        {0xF7, 0xF7},     {0x2000, 0x206F}, {0x2070, 0x209F},
        {0x20A0, 0x20FF},    {0x2100, 0x214F}, {0x2190, 0x2BFF}, {0x2E00, 0x2E7F},
        {0x3000, 0x3004},    {0x3008, 0x3020}, {0xD800, 0xF8FF}, {0xFE30, 0xFE4F},
        {0xFF00, 0xFF0F},    {0xFF1A, 0xFF20}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF},
        {0xE0000, 0x10FFFF},
    };
    for (const auto& r : ranges) {
        if (cp >= r[0] && cp <= r[1]) {
            return true;
        }
    }
    return false;
}

bool _IsCombining(uint32_t cp) {
    return (cp >= 0x300 && cp <= 0x36F) || cp == 0xB7 || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0x203F && cp <= 0x2040);
}

}  // namespace

bool Sdf_IsXidStart(uint32_t cp) {
    if (cp < 0x80) {
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    }
    return !_IsCombining(cp) && !_IsNonLetterBlock(cp);
}

bool Sdf_IsXidContinue(uint32_t cp) {
    if (cp < 0x80) {
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
               cp == '_';
    }
    // The combining test has to override the block test: 0xB7 and 0x203F lie inside the non-letter
    // ranges, yet may continue a name.
    return _IsCombining(cp) || !_IsNonLetterBlock(cp);
}

bool Sdf_IsValidIdentifier(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    size_t pos = 0;
    bool first = true;
    while (pos < name.size()) {
        uint32_t cp;
        if (!Sdf_DecodeUtf8(name, &pos, &cp)) {
            return false;
        }
        const bool ok = first ? (cp == '_' || Sdf_IsXidStart(cp)) : Sdf_IsXidContinue(cp);
        if (!ok) {
            return false;
        }
        first = false;
    }
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
