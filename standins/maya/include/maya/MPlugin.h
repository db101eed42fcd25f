#pragma once
// Function types handed to the host by plug-ins.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

typedef void* (*MCreatorFunction)();
typedef MStatus (*MInitializeFunction)();
