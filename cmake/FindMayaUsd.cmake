# Finds a mayaUsd build through MAYAUSD_LOCATION (cache or environment) and defines the imported
# target mayaUsd. Headers are in <root>/include (mayaUsd/fileio/...), the library in <root>/lib.

set(_mayausd_hints "${MAYAUSD_LOCATION}" "$ENV{MAYAUSD_LOCATION}")

find_path(MAYAUSD_INCLUDE_DIR mayaUsd/fileio/shaderWriter.h
    HINTS ${_mayausd_hints} PATH_SUFFIXES include NO_DEFAULT_PATH)
find_library(MAYAUSD_LIBRARY mayaUsd HINTS ${_mayausd_hints} PATH_SUFFIXES lib NO_DEFAULT_PATH)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MayaUsd REQUIRED_VARS MAYAUSD_INCLUDE_DIR MAYAUSD_LIBRARY)

if(MayaUsd_FOUND AND NOT TARGET mayaUsd)
    add_library(mayaUsd SHARED IMPORTED)
    set_target_properties(mayaUsd PROPERTIES
        IMPORTED_LOCATION "${MAYAUSD_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MAYAUSD_INCLUDE_DIR}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${MAYAUSD_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES "usd;usdShade;sdf;tf;Maya::OpenMaya")
endif()
