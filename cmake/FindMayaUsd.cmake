# Finds a mayaUsd installation through MAYAUSD_LOCATION (cache or environment variable) and defines
# the imported target mayaUsd, and MayaUsd_VERSION where mayaUsd/mayaUsd.h gives it.
# A mayaUsd installation root holds include/mayaUsd/..., lib/libmayaUsd.so and plugin/ with its
# Maya plug-in. Needs the USD targets and Maya::OpenMaya, which mayaUsd's headers use.
# An installation that ships a CMake package (mayaUsdConfig.cmake defining mayaUsd) is taken as
# it is.

set(_mayausd_roots "")
foreach(_value "${MAYAUSD_LOCATION}" "$ENV{MAYAUSD_LOCATION}")
    if(_value)
        list(APPEND _mayausd_roots "${_value}")
    endif()
endforeach()
list(REMOVE_DUPLICATES _mayausd_roots)

include(OcelonFindHost)
ocelon_find_host_config(MayaUsd mayaUsd ROOTS ${_mayausd_roots} TARGETS mayaUsd)
if(OCELON_FOUND_BY_CONFIG)
    return()
endif()

find_path(MAYAUSD_INCLUDE_DIR mayaUsd/fileio/shaderWriter.h
    HINTS ${_mayausd_roots} PATH_SUFFIXES include NO_DEFAULT_PATH
    DOC "Folder holding mayaUsd/fileio/shaderWriter.h")
find_library(MAYAUSD_LIBRARY mayaUsd
    HINTS ${_mayausd_roots} PATH_SUFFIXES lib NO_DEFAULT_PATH
    DOC "The mayaUsd library")

set(MayaUsd_VERSION "")
if(MAYAUSD_INCLUDE_DIR AND EXISTS "${MAYAUSD_INCLUDE_DIR}/mayaUsd/mayaUsd.h")
    file(STRINGS "${MAYAUSD_INCLUDE_DIR}/mayaUsd/mayaUsd.h" _mayausd_version
         REGEX "^#define MAYAUSD_(MAJOR_VERSION|MINOR_VERSION|PATCH_LEVEL) +[0-9]+")
    foreach(_part MAJOR_VERSION MINOR_VERSION PATCH_LEVEL)
        string(REGEX MATCH "MAYAUSD_${_part} +([0-9]+)" _match "${_mayausd_version}")
        if(_match)
            list(APPEND MayaUsd_VERSION "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    list(JOIN MayaUsd_VERSION "." MayaUsd_VERSION)
endif()

# What to set when a piece is missing.
set(_mayausd_reason "")
if(NOT _mayausd_roots)
    string(CONCAT _mayausd_reason "MAYAUSD_LOCATION is not set: set it to the mayaUsd "
           "installation (the folder holding include/mayaUsd and lib/libmayaUsd.so)")
else()
    if(NOT MAYAUSD_INCLUDE_DIR)
        string(APPEND _mayausd_reason "no include/mayaUsd/fileio/shaderWriter.h under "
               "${_mayausd_roots}. ")
    endif()
    if(NOT MAYAUSD_LIBRARY)
        string(APPEND _mayausd_reason "no lib/libmayaUsd.so under ${_mayausd_roots}. ")
    endif()
    string(APPEND _mayausd_reason "Set MAYAUSD_LOCATION to the mayaUsd installation (the folder "
           "holding include/mayaUsd and lib/libmayaUsd.so).")
endif()
ocelon_find_host_result(MayaUsd "${_mayausd_reason}" MAYAUSD_INCLUDE_DIR MAYAUSD_LIBRARY)

if(MayaUsd_FOUND AND NOT TARGET mayaUsd)
    add_library(mayaUsd SHARED IMPORTED)
    set_target_properties(mayaUsd PROPERTIES
        IMPORTED_LOCATION "${MAYAUSD_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MAYAUSD_INCLUDE_DIR}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${MAYAUSD_INCLUDE_DIR}"
        INTERFACE_LINK_LIBRARIES "usd;usdShade;sdf;tf;Maya::OpenMaya")
endif()
