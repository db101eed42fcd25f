#include "late_registry.h"

#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/staticTokens.h>
#include <pxr/base/tf/type.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {
int runs = 0;
}  // namespace

// Made while the library is loaded; must not count as leaked once it is unloaded.
TF_DEFINE_PRIVATE_TOKENS(_tokens, (late));

class UsdBaseLateType {};
class UsdBaseLateDerived : public UsdBaseLateType {};

extern "C" int UsdBaseLateRegistryRuns() {
    return runs;
}

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdBaseLateType>();
}

TF_REGISTRY_FUNCTION_WITH_TAG(TfType, derived) {
    TfType::Define<UsdBaseLateDerived, TfType::Bases<UsdBaseLateType>>();
}

TF_REGISTRY_FUNCTION(UsdBaseTestKey) {
    runs += _tokens->late.IsEmpty() ? 0 : 1;
}
