# Chooses the hosts. Each of OCELON_USD and OCELON_MAYA is auto, standin or system; auto takes the
# real SDK when it is found. Either way the product links the same target names:
#   USD:    arch tf gf vt sdf ar plug usd usdShade usdImaging ndr sdr
#   Maya:   Maya::Foundation Maya::OpenMaya Maya::OpenMayaRender
#   mayaUsd: mayaUsd

function(_ocelon_check_choice var)
    if(NOT ${var} MATCHES "^(auto|standin|system)$")
        message(FATAL_ERROR "${var} must be auto, standin or system, not '${${var}}'")
    endif()
endfunction()
_ocelon_check_choice(OCELON_USD)
_ocelon_check_choice(OCELON_MAYA)

# --- USD ---------------------------------------------------------------------------------------
if(OCELON_USD STREQUAL "auto")
    find_package(pxr CONFIG QUIET)
    if(pxr_FOUND)
        set(OCELON_USD_KIND system)
    else()
        set(OCELON_USD_KIND standin)
    endif()
else()
    set(OCELON_USD_KIND ${OCELON_USD})
endif()

if(OCELON_USD_KIND STREQUAL "system")
    find_package(pxr CONFIG REQUIRED)
    # The real headers are not ours: system headers, and compiled with -Wno-deprecated as
    # OpenUSD's own build does (gcc 12 still prints the #warning of <ext/hash_set>).
    foreach(lib IN LISTS PXR_LIBRARIES)
        if(TARGET ${lib})
            get_target_property(_inc ${lib} INTERFACE_INCLUDE_DIRECTORIES)
            if(_inc)
                set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
            endif()
            set_property(TARGET ${lib} APPEND PROPERTY INTERFACE_COMPILE_OPTIONS -Wno-deprecated)
        endif()
    endforeach()
endif()
message(STATUS "ocelon: USD host is ${OCELON_USD_KIND}")

# --- Maya and mayaUsd --------------------------------------------------------------------------
if(OCELON_MAYA STREQUAL "auto")
    find_package(Maya QUIET)
    if(Maya_FOUND)
        set(OCELON_MAYA_KIND system)
    else()
        set(OCELON_MAYA_KIND standin)
    endif()
else()
    set(OCELON_MAYA_KIND ${OCELON_MAYA})
endif()

if(OCELON_MAYA_KIND STREQUAL "system")
    find_package(Maya REQUIRED)
    find_package(MayaUsd REQUIRED)
endif()
message(STATUS "ocelon: Maya host is ${OCELON_MAYA_KIND}")

# The stand-ins' test controls (include/standin/...) drive a session without Maya's user interface:
# the session tool needs them. They come with the stand-ins, in this build or installed as the
# Maya and mayaUsd prefixes (tools/system_build.sh builds against those).
set(OCELON_STANDIN_CONTROLS OFF)
if(OCELON_MAYA_KIND STREQUAL "standin")
    set(OCELON_STANDIN_CONTROLS ON)
else()
    get_target_property(_maya_inc Maya::OpenMaya INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(_mayausd_inc mayaUsd INTERFACE_INCLUDE_DIRECTORIES)
    find_file(OCELON_MAYA_STANDIN_SESSION_H standin/maya/session.h
        PATHS ${_maya_inc} NO_DEFAULT_PATH NO_CACHE)
    find_file(OCELON_MAYAUSD_STANDIN_WRITE_JOB_H standin/mayausd/write_job.h
        PATHS ${_mayausd_inc} NO_DEFAULT_PATH NO_CACHE)
    if(OCELON_MAYA_STANDIN_SESSION_H AND OCELON_MAYAUSD_STANDIN_WRITE_JOB_H)
        set(OCELON_STANDIN_CONTROLS ON)
    endif()

    # What the real hosts leave out, and why, in one message.
    set(_left "")
    if(NOT OCELON_STANDIN_CONTROLS)
        list(APPEND _left "the session tool")
    endif()
    if(OCELON_BUILD_TESTS)
        list(APPEND _left "the tests of the stand-ins, of ocelon_node and ocelon_usdwriter, of the \
session tool and the fault sweep")
    endif()
    if(OCELON_BUILD_BENCHMARKS)
        list(APPEND _left "the ocelon_node and ocelon_usdwriter benchmarks")
    endif()
    set(_built "ocelon_node, ocelon_usdwriter, ocelon_ndr and the module (target ocelon_module)")
    if(OCELON_STANDIN_CONTROLS)
        list(APPEND _built "the session tool (the hosts found are the project's stand-ins)")
    endif()
    if(OCELON_BUILD_TESTS)
        list(APPEND _built "the USD tests (tests/usd, tests/ocelon_ndr, tests/storm)")
    endif()
    if(OCELON_BUILD_BENCHMARKS)
        list(APPEND _built "the ocelon_ndr benchmark")
    endif()
    if(_left)
        list(JOIN _left "; " _left)
        list(JOIN _built "; " _built)
        message(STATUS "ocelon: OCELON_MAYA=system leaves out what drives the stand-in Maya and "
                       "mayaUsd through their test controls and build targets, which a real Maya "
                       "and mayaUsd do not have: ${_left}. Built: ${_built}.")
    endif()
endif()

# Warnings are errors only where every header is ours.
if(OCELON_MAYA_KIND STREQUAL "standin" AND OCELON_USD_KIND STREQUAL "standin")
    set(_werror_default ON)
else()
    set(_werror_default OFF)
endif()
option(OCELON_WARNINGS_AS_ERRORS "Turn warnings into errors (default: on when every host is a stand-in)"
       ${_werror_default})

# The stand-ins, once the warning options are known.
if(OCELON_USD_KIND STREQUAL "standin")
    ocelon_add_subdirectory(standins/usd)
endif()
if(OCELON_MAYA_KIND STREQUAL "standin")
    ocelon_add_subdirectory(standins/maya)
    ocelon_add_subdirectory(standins/mayausd)
endif()

# With the stand-ins, the install tree carries their libraries in lib/, which the Maya plug-ins
# in plug-ins/ find through their run path (a real host puts its libraries on the path itself).
set(OCELON_STANDIN_INSTALL_RPATH "")
if(OCELON_MAYA_KIND STREQUAL "standin" OR OCELON_USD_KIND STREQUAL "standin")
    set(OCELON_STANDIN_INSTALL_RPATH "$ORIGIN/../lib")
endif()
