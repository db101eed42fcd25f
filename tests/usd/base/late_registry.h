#ifndef OCELON_TESTS_USD_BASE_LATE_REGISTRY_H
#define OCELON_TESTS_USD_BASE_LATE_REGISTRY_H

// What the late-loaded test library registers.

/// A registry key type of the tests' own.
struct UsdBaseTestKey {};

/// How often the library's UsdBaseTestKey registry function ran.
extern "C" int UsdBaseLateRegistryRuns();

#endif
