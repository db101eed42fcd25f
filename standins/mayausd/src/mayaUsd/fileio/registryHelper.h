#pragma once
// Loading, on demand, the plug-ins that declare translators for a Maya node type.

#include <pxr/pxr.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

// Loads every USD plug-in whose plugInfo lists mayaType under
// Info/UsdMaya/<scope>/providesTranslator ("PrimWriter", "ShaderWriter", ...): through Maya's
// loadPlugin when the entry names a "mayaPlugin", else as a USD plug-in library. Each scope and
// type is looked for once per process. True when something was loaded.
bool UsdMaya_FindAndLoadMayaPlug(const std::string& scope, const std::string& mayaType);

PXR_NAMESPACE_CLOSE_SCOPE
