#include "mayaUsd/fileio/registryUnloader.h"

#include <pxr/base/tf/registryManager.h>

PXR_NAMESPACE_OPEN_SCOPE

void UsdMaya_AddUnloader(const std::function<void()>& unregister, bool fromPython) {
    if (fromPython) {
        return;
    }
    // Outside a running registry function the registry manager refuses the function and
    // reports the coding error itself.
    TfRegistryManager::GetInstance().AddFunctionForUnload(unregister);
}

PXR_NAMESPACE_CLOSE_SCOPE
