/*
 * Registry functions define two types with TfType and count the runs of the UsdBaseTestKey one.
 */
#include "late_registry.h"

#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/type.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {
int runs = 0;
}  // namespace

class UsdBaseLateType {};
class UsdBaseLateDerived : public UsdBaseLateType {};

extern "C" int UsdBaseLateRegistryRuns() {
    return runs;
}

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdBaseLateType>();
}

// The tag tells this function apart from the other TfType one here.
TF_REGISTRY_FUNCTION_WITH_TAG(TfType, derived) {
    TfType::Define<UsdBaseLateDerived, TfType::Bases<UsdBaseLateType>>();
}

TF_REGISTRY_FUNCTION(UsdBaseTestKey) {
    ++runs;
}
