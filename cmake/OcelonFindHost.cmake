# Shared by the find modules of the hosts' SDKs (FindMaya.cmake, FindMayaUsd.cmake). Macros, as
# what they find is set in the find module's scope.
include(FindPackageHandleStandardArgs)

# The SDK's own CMake package, <config>Config.cmake under one of <roots> (cmake/ or
# lib/cmake/<config>/), when it defines every one of <targets>: sets <pkg>_FOUND and
# <pkg>_VERSION from it and OCELON_FOUND_BY_CONFIG to ON. A package without the targets is set
# aside with a message.
#   ocelon_find_host_config(<pkg> <config> ROOTS <dir>... TARGETS <target>...)
macro(ocelon_find_host_config pkg config)
    cmake_parse_arguments(_ofh "" "" "ROOTS;TARGETS" ${ARGN})
    set(OCELON_FOUND_BY_CONFIG OFF)
    list(GET _ofh_TARGETS 0 _ofh_first)
    if(TARGET ${_ofh_first})
        # Found before: by the package when its file is known.
        if(${config}_CONFIG)
            set(OCELON_FOUND_BY_CONFIG ON)
        endif()
    elseif(_ofh_ROOTS)
        find_package(${config} CONFIG QUIET NO_DEFAULT_PATH
            PATHS ${_ofh_ROOTS} PATH_SUFFIXES cmake lib/cmake/${config})
        if(${config}_FOUND)
            set(OCELON_FOUND_BY_CONFIG ON)
            foreach(_ofh_target IN LISTS _ofh_TARGETS)
                if(NOT TARGET ${_ofh_target})
                    set(OCELON_FOUND_BY_CONFIG OFF)
                endif()
            endforeach()
            if(NOT OCELON_FOUND_BY_CONFIG)
                list(JOIN _ofh_TARGETS ", " _ofh_names)
                message(STATUS "ocelon: ${${config}_CONFIG} does not define ${_ofh_names}; "
                               "searching the SDK's files instead")
                set(${config}_FOUND FALSE)
                unset(${config}_CONFIG)
                unset(${config}_VERSION)
            endif()
        endif()
    endif()
    if(OCELON_FOUND_BY_CONFIG)
        set(${pkg}_CONFIG "${${config}_CONFIG}")
        set(${pkg}_VERSION "${${config}_VERSION}")
        find_package_handle_standard_args(${pkg} CONFIG_MODE)
    endif()
endmacro()

# find_package_handle_standard_args for <pkg> with <pkg>_VERSION when one was read, and <reason>
# (what to set, its list separators read as spaces) when a piece is missing.
#   ocelon_find_host_result(<pkg> <reason> <required var>...)
macro(ocelon_find_host_result pkg reason)
    string(REPLACE ";" " " _ofh_reason "${reason}")
    set(_ofh_version "")
    if(${pkg}_VERSION)
        set(_ofh_version VERSION_VAR ${pkg}_VERSION)
    endif()
    find_package_handle_standard_args(${pkg}
        REQUIRED_VARS ${ARGN}
        ${_ofh_version}
        REASON_FAILURE_MESSAGE "${_ofh_reason}")
endmacro()
