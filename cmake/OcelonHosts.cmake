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
    # The real headers trip -Werror on gcc 12: treat them as system headers.
    foreach(lib arch tf gf vt sdf ar plug usd usdShade usdImaging ndr sdr)
        if(TARGET ${lib})
            get_target_property(_inc ${lib} INTERFACE_INCLUDE_DIRECTORIES)
            if(_inc)
                set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
            endif()
        endif()
    endforeach()
else()
    ocelon_add_subdirectory(standins/usd)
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
else()
    ocelon_add_subdirectory(standins/maya)
    ocelon_add_subdirectory(standins/mayausd)
endif()
message(STATUS "ocelon: Maya host is ${OCELON_MAYA_KIND}")

# With the stand-ins, the install tree carries their libraries in lib/, which the Maya plug-ins
# in plug-ins/ find through their run path (a real host puts its libraries on the path itself).
set(OCELON_STANDIN_INSTALL_RPATH "")
if(OCELON_MAYA_KIND STREQUAL "standin" OR OCELON_USD_KIND STREQUAL "standin")
    set(OCELON_STANDIN_INSTALL_RPATH "$ORIGIN/../lib")
endif()
