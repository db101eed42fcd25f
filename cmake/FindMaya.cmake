# Finds a Maya devkit through MAYA_LOCATION (cache or environment) and defines
#   Maya::Foundation  Maya::OpenMaya  Maya::OpenMayaRender
# Headers are in <root>/include/maya, libraries in <root>/lib (libFoundation.so ...).

set(_maya_hints "${MAYA_LOCATION}" "$ENV{MAYA_LOCATION}" "$ENV{DEVKIT_LOCATION}")

find_path(MAYA_INCLUDE_DIR maya/MFnPlugin.h HINTS ${_maya_hints} PATH_SUFFIXES include NO_DEFAULT_PATH)
foreach(_lib Foundation OpenMaya OpenMayaRender)
    find_library(MAYA_${_lib}_LIBRARY ${_lib} HINTS ${_maya_hints} PATH_SUFFIXES lib NO_DEFAULT_PATH)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Maya REQUIRED_VARS
    MAYA_INCLUDE_DIR MAYA_Foundation_LIBRARY MAYA_OpenMaya_LIBRARY MAYA_OpenMayaRender_LIBRARY)

if(Maya_FOUND)
    foreach(_lib Foundation OpenMaya OpenMayaRender)
        if(NOT TARGET Maya::${_lib})
            add_library(Maya::${_lib} SHARED IMPORTED)
            set_target_properties(Maya::${_lib} PROPERTIES
                IMPORTED_LOCATION "${MAYA_${_lib}_LIBRARY}"
                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${MAYA_INCLUDE_DIR}"
                INTERFACE_INCLUDE_DIRECTORIES "${MAYA_INCLUDE_DIR}"
                INTERFACE_COMPILE_DEFINITIONS "LINUX;_BOOL;REQUIRE_IOSTREAM")
        endif()
    endforeach()
    set_property(TARGET Maya::OpenMaya APPEND PROPERTY INTERFACE_LINK_LIBRARIES Maya::Foundation)
    set_property(TARGET Maya::OpenMayaRender APPEND PROPERTY INTERFACE_LINK_LIBRARIES Maya::OpenMaya)
endif()
