#ifndef PXR_BASE_PLUG_THIS_PLUGIN_H
#define PXR_BASE_PLUG_THIS_PLUGIN_H

#include "pxr/base/plug/registry.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#ifndef PLUG_THIS_PLUGIN_NAME
#define PLUG_THIS_PLUGIN_NAME MFB_PACKAGE_NAME
#endif

/// The plug-in of the library being compiled, found by its package name.
#define PLUG_THIS_PLUGIN \
    PlugRegistry::GetInstance().GetPluginWithName(TF_PP_STRINGIZE(PLUG_THIS_PLUGIN_NAME))

#endif
