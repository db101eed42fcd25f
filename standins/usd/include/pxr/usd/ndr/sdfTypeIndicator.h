/*
 * Ties an Sdf value type to a node-level type token, plus a flag for whether the Sdf type is an
 * exact mapping. All three values are set by the constructor, and equality needs all three to
 * match, so two indicators that differ only in the flag are unequal.
 */
#ifndef PXR_USD_NDR_SDF_TYPE_INDICATOR_H
#define PXR_USD_NDR_SDF_TYPE_INDICATOR_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/sdf/valueTypeName.h"

PXR_NAMESPACE_OPEN_SCOPE

/// The Sdf type of a property together with its node-level type name, for
/// types that have no exact Sdf counterpart.
class NdrSdfTypeIndicator {
public:
    NdrSdfTypeIndicator() : _hasSdfTypeMapping(false) {}
    NdrSdfTypeIndicator(const SdfValueTypeName& sdfType, const TfToken& ndrType,
                        bool hasSdfTypeMapping = true)
        : _sdfType(sdfType), _ndrType(ndrType), _hasSdfTypeMapping(hasSdfTypeMapping) {}

    TfToken GetNdrType() const { return _ndrType; }
    // Reports the flag given at construction and does not look at _sdfType: an indicator built
    // with an invalid SdfValueTypeName and the default flag still returns true.
    bool HasSdfType() const { return _hasSdfTypeMapping; }
    SdfValueTypeName GetSdfType() const { return _sdfType; }

    bool operator==(const NdrSdfTypeIndicator& rhs) const {
        return _sdfType == rhs._sdfType && _ndrType == rhs._ndrType &&
               _hasSdfTypeMapping == rhs._hasSdfTypeMapping;
    }
    bool operator!=(const NdrSdfTypeIndicator& rhs) const { return !(*this == rhs); }

private:
    SdfValueTypeName _sdfType;
    TfToken _ndrType;
    bool _hasSdfTypeMapping;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
