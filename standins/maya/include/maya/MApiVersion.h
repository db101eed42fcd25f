#pragma once
// Defines the API version text that the host reads from a loaded plug-in. Exactly one
// translation unit of a plug-in includes this without MNoVersionString.

#include <maya/MTypes.h>

#ifndef MNoVersionString
#define OCELON_MAYA_STR2(x) #x
#define OCELON_MAYA_STR(x) OCELON_MAYA_STR2(x)
// Kept in a section of their own: a plug-in that links another plug-in's library carries the
// same symbols twice, one per library, which the address sanitizer would take for a violation of
// the one-definition rule (it leaves globals of named sections alone).
#define OCELON_MAYA_VERSION_DATA PLUGIN_EXPORT __attribute__((section(".data.maya_api_version")))
extern "C" {
OCELON_MAYA_VERSION_DATA char MApiVersion[] = OCELON_MAYA_STR(MAYA_API_VERSION);
OCELON_MAYA_VERSION_DATA char ADSK_PLUGIN_SIGNATURE[] = "00000000000000000000000000000000";
}
#undef OCELON_MAYA_VERSION_DATA
#undef OCELON_MAYA_STR
#undef OCELON_MAYA_STR2
#endif
