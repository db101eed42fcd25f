#include "mayaUsd/fileio/registryUnloader.h"

#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/registryManager.h>

PXR_NAMESPACE_OPEN_SCOPE

void UsdMaya_AddUnloader(const std::function<void()>& unregister, bool fromPython) {
    if (fromPython) {
        return;
    }
    // The registry manager takes unload functions only while a registry function runs.
    if (!TfRegistryManager::GetInstance().AddFunctionForUnload(unregister)) {
        TF_CODING_ERROR(
            "Could not add the unload function: it was added outside a TF_REGISTRY_FUNCTION "
            "block");
        return;
    }
    // Maya closes plug-in libraries itself, not through TfDlclose: unload functions must run on
    // any library unload.
    TfRegistryManager::RunUnloadersAtExit();
}

PXR_NAMESPACE_CLOSE_SCOPE
