/*
 * Supplies the version macros, symbol visibility macros, fixed-size tuples and the MSpace enum
 * that the other API headers build on.
 */
#pragma once
// Basic types, version numbers and export macros of the API.

#include <cstddef>
#include <cstdint>

#define MAYA_APP_VERSION 2024
// The using declaration at the end spells this number out in its namespace name and does not
// follow the macro.
#define MAYA_API_VERSION 20240000

#define PLUGIN_EXPORT __attribute__((visibility("default")))
#define OPENMAYA_EXPORT __attribute__((visibility("default")))
#define OPENMAYARENDER_EXPORT __attribute__((visibility("default")))
#define OPENMAYAUI_EXPORT __attribute__((visibility("default")))
#define FND_EXPORT __attribute__((visibility("default")))

// Used as an access label, both markers become public, so members after the end marker stay public
// until the next label.
#define BEGIN_NO_SCRIPT_SUPPORT public
#define END_NO_SCRIPT_SUPPORT public

#ifndef NULL
#define NULL 0
#endif

typedef float float2[2];
// These are true arrays: they cannot be assigned or returned by value, and they decay to pointers
// as parameters.
typedef float float3[3];
typedef double double2[2];
typedef double double3[3];
typedef double double4[4];
typedef int int2[2];
typedef int int3[3];
typedef short short2[2];
typedef short short3[3];
typedef int64_t MInt64;
typedef uint64_t MUint64;
typedef uintptr_t MUintPtrSz;

#include <maya/MApiNamespace.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
// The space a function set works in.
class OPENMAYA_EXPORT MSpace {
public:
    enum Space {
        kInvalid = 0,
        kTransform = 1,
        kPreTransform = 2,
        kPostTransform = 3,
        kWorld = 4,
        kOtherSpace = 5,
        // Shares the value 2 with kPreTransform, so the two cannot be told apart at run time.
        kObject = kPreTransform,
        kLast = 6
    };
};
OPENMAYA_NAMESPACE_CLOSE
using Autodesk::Maya::OpenMaya20240000::MSpace;
