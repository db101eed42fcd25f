#ifndef OCELON_STANDIN_USD_PRIM_FLAGS_IMPL_H
#define OCELON_STANDIN_USD_PRIM_FLAGS_IMPL_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/primFlags.h"

PXR_NAMESPACE_OPEN_SCOPE

inline Usd_PrimFlagBits Usd_Flag(Usd_PrimFlags flag) {
    return Usd_PrimFlagBits(1) << flag;
}

/// The flags of a composed prim (0 for an invalid prim).
Usd_PrimFlagBits Usd_ComputePrimFlags(const UsdPrim& prim);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
