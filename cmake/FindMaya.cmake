# Finds a Maya devkit and defines the imported targets
#   Maya::Foundation  Maya::OpenMaya  Maya::OpenMayaRender
# and Maya_VERSION (MAYA_APP_VERSION of maya/MTypes.h) and MAYA_API_VERSION.
#
# Where to look, each a cache variable or an environment variable:
#   MAYA_LOCATION        the Maya installation: lib/libOpenMaya.so ..., and include/maya when the
#                        devkit's headers were copied into it
#   MAYA_DEVKIT_LOCATION the unpacked devkit (devkitBase), whose include/maya holds the headers;
#                        DEVKIT_LOCATION, the devkit's own name for it, is read too
# A devkit that ships a CMake package (MayaConfig.cmake defining the three targets) is taken as it
# is; otherwise the headers and libraries are searched for as laid out by Maya on Linux.

set(_maya_roots "")
foreach(_var MAYA_DEVKIT_LOCATION DEVKIT_LOCATION MAYA_LOCATION)
    foreach(_value "${${_var}}" "$ENV{${_var}}")
        if(_value)
            list(APPEND _maya_roots "${_value}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES _maya_roots)

set(_maya_libs Foundation OpenMaya OpenMayaRender)

include(OcelonFindHost)
ocelon_find_host_config(Maya Maya ROOTS ${_maya_roots}
    TARGETS Maya::Foundation Maya::OpenMaya Maya::OpenMayaRender)
if(OCELON_FOUND_BY_CONFIG)
    return()
endif()

find_path(MAYA_INCLUDE_DIR maya/MFnPlugin.h
    HINTS ${_maya_roots} PATH_SUFFIXES include NO_DEFAULT_PATH
    DOC "Folder holding maya/MFnPlugin.h")
foreach(_lib IN LISTS _maya_libs)
    find_library(MAYA_${_lib}_LIBRARY ${_lib}
        HINTS ${_maya_roots} PATH_SUFFIXES lib NO_DEFAULT_PATH
        DOC "Maya's ${_lib} library")
endforeach()

if(MAYA_INCLUDE_DIR AND EXISTS "${MAYA_INCLUDE_DIR}/maya/MTypes.h")
    file(STRINGS "${MAYA_INCLUDE_DIR}/maya/MTypes.h" _maya_versions
         REGEX "^#define MAYA_(API|APP)_VERSION +[0-9]+")
    if(_maya_versions MATCHES "MAYA_API_VERSION +([0-9]+)")
        set(MAYA_API_VERSION "${CMAKE_MATCH_1}")
    endif()
    if(_maya_versions MATCHES "MAYA_APP_VERSION +([0-9]+)")
        set(Maya_VERSION "${CMAKE_MATCH_1}")
    endif()
    if(NOT Maya_VERSION AND MAYA_API_VERSION)
        string(SUBSTRING "${MAYA_API_VERSION}" 0 4 Maya_VERSION)
    endif()
endif()

# What to set when a piece is missing.
set(_maya_reason "")
if(NOT _maya_roots)
    string(CONCAT _maya_reason "MAYA_LOCATION is not set: set it to the Maya installation (and "
           "MAYA_DEVKIT_LOCATION to the unpacked devkit when its headers are not in it)")
else()
    if(NOT MAYA_INCLUDE_DIR)
        string(APPEND _maya_reason "no include/maya/MFnPlugin.h under ${_maya_roots}: set "
               "MAYA_DEVKIT_LOCATION to the unpacked devkit (the folder holding include/maya). ")
    endif()
    foreach(_lib IN LISTS _maya_libs)
        if(NOT MAYA_${_lib}_LIBRARY)
            string(APPEND _maya_reason "no lib/lib${_lib}.so under ${_maya_roots}: set "
                   "MAYA_LOCATION to the Maya installation (the folder holding lib/).")
            break()
        endif()
    endforeach()
endif()
ocelon_find_host_result(Maya "${_maya_reason}"
    MAYA_INCLUDE_DIR MAYA_Foundation_LIBRARY MAYA_OpenMaya_LIBRARY MAYA_OpenMayaRender_LIBRARY)

if(Maya_FOUND)
    foreach(_lib IN LISTS _maya_libs)
        if(NOT TARGET Maya::${_lib})
            add_library(Maya::${_lib} SHARED IMPORTED)
            set_target_properties(Maya::${_lib} PROPERTIES
                IMPORTED_LOCATION "${MAYA_${_lib}_LIBRARY}"
                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${MAYA_INCLUDE_DIR}"
                INTERFACE_INCLUDE_DIRECTORIES "${MAYA_INCLUDE_DIR}"
                INTERFACE_COMPILE_DEFINITIONS "LINUX;LINUX_64;_BOOL;REQUIRE_IOSTREAM")
        endif()
    endforeach()
    set_property(TARGET Maya::OpenMaya APPEND PROPERTY INTERFACE_LINK_LIBRARIES Maya::Foundation)
    set_property(TARGET Maya::OpenMayaRender APPEND PROPERTY
        INTERFACE_LINK_LIBRARIES Maya::OpenMaya)
endif()
