#ifndef PXR_USD_USD_INHERITS_H
#define PXR_USD_USD_INHERITS_H

#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/prim.h"

PXR_NAMESPACE_OPEN_SCOPE

/// The inherit arcs authored on a prim.
class UsdInherits {
    friend class UsdPrim;

public:
    /// The classes this prim inherits directly, strong to weak, each once.
    USD_API SdfPathVector GetAllDirectInherits() const;

    const UsdPrim& GetPrim() const { return _prim; }
    UsdPrim GetPrim() { return _prim; }

    explicit operator bool() { return bool(_prim); }

private:
    explicit UsdInherits(const UsdPrim& prim) : _prim(prim) {}

    UsdPrim _prim;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
