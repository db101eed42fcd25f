/*
 * Gives the object, prim, relationship and schema headers the stage pointer types and enums they
 * share. The object classes are only forward declared, so those headers can name one another
 * without include cycles.
 */
#ifndef PXR_USD_USD_COMMON_H
#define PXR_USD_USD_COMMON_H

#include "pxr/base/tf/declarePtrs.h"
#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/timeCode.h"

PXR_NAMESPACE_OPEN_SCOPE

class UsdStage;
class UsdObject;
class UsdPrim;
class UsdProperty;
class UsdAttribute;
class UsdRelationship;

TF_DECLARE_WEAK_AND_REF_PTRS(UsdStage);
/* Plain alias: both names are one type, so overloads cannot tell them apart. */
typedef UsdStagePtr UsdStageWeakPtr;

enum UsdListPosition {
    UsdListPositionFrontOfPrependList,
    UsdListPositionBackOfPrependList,
    UsdListPositionFrontOfAppendList,
    UsdListPositionBackOfAppendList,
};

enum UsdLoadPolicy { UsdLoadWithDescendants, UsdLoadWithoutDescendants };

enum class UsdSchemaKind {
    Invalid,
    AbstractBase,
    AbstractTyped,
    ConcreteTyped,
    NonAppliedAPI,
    SingleApplyAPI,
    MultipleApplyAPI
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
