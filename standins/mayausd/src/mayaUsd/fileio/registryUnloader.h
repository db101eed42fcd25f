#pragma once
// Undoing a registration when the library that made it unloads.

#include <pxr/pxr.h>

#include <functional>

PXR_NAMESPACE_OPEN_SCOPE

// Files `unregister` to run when the library whose registry function is running unloads.
// Registrations from Python would be undone at interpreter exit; there is no interpreter here,
// so they stay.
void UsdMaya_AddUnloader(const std::function<void()>& unregister, bool fromPython);

PXR_NAMESPACE_CLOSE_SCOPE
