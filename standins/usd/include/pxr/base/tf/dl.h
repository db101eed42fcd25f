#ifndef PXR_BASE_TF_DL_H
#define PXR_BASE_TF_DL_H

#include "pxr/base/arch/library.h"
#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// dlopen that lets the registry manager know a library is being opened.
TF_API void* TfDlopen(const std::string& filename, int flag, std::string* error = nullptr,
                      bool loadScriptBindings = true);
/// dlclose that lets unload functions of registry functions run.
TF_API int TfDlclose(void* handle);

TF_API bool Tf_DlOpenIsActive();
TF_API bool Tf_DlCloseIsActive();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
