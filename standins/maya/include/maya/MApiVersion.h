#pragma once
// Defines the API version text that the host reads from a loaded plug-in. Exactly one
// translation unit of a plug-in includes this without MNoVersionString.

#include <maya/MTypes.h>

#ifndef MNoVersionString
#define OCELON_MAYA_STR2(x) #x
#define OCELON_MAYA_STR(x) OCELON_MAYA_STR2(x)
extern "C" {
PLUGIN_EXPORT char MApiVersion[] = OCELON_MAYA_STR(MAYA_API_VERSION);
PLUGIN_EXPORT char ADSK_PLUGIN_SIGNATURE[] = "00000000000000000000000000000000";
}
#undef OCELON_MAYA_STR
#undef OCELON_MAYA_STR2
#endif
