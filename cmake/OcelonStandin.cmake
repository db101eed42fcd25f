# Stand-in host libraries: one shared library per folder src/<lib>/, built from the sources found
# there, so that each library's owners add files without editing the build.
#   ocelon_standin_library(<lib> INCLUDE <dir> [DEPENDS ...] [ALIAS <name>] [DEFINES ...]
#                          [SDK <component>])
# SDK also installs the library into lib/ of the install component <component>, the prefix laid
# out as the real host's SDK, installed only when asked for by name.
function(ocelon_standin_library lib)
    cmake_parse_arguments(L "" "INCLUDE;ALIAS;SDK" "DEPENDS;DEFINES" ${ARGN})
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/${lib}/*.cpp")
    if(NOT _srcs)
        set(_empty "${CMAKE_CURRENT_BINARY_DIR}/${lib}_empty.cpp")
        file(WRITE "${_empty}" "// ${lib} has no sources yet.\n")
        set(_srcs "${_empty}")
    endif()
    add_library(${lib} SHARED ${_srcs})
    target_include_directories(${lib} PUBLIC "${L_INCLUDE}" PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
    target_link_libraries(${lib} PUBLIC ${L_DEPENDS})
    target_compile_definitions(${lib} PRIVATE MFB_PACKAGE_NAME=${lib} MFB_ALT_PACKAGE_NAME=${lib} ${L_DEFINES})
    # Calls inside a library bind to its own functions, so they can be inlined.
    target_compile_options(${lib} PRIVATE -fno-semantic-interposition)
    # Installed, a library finds the others beside it, and a real OpenUSD where it was linked.
    set_target_properties(${lib} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/standins/lib"
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN"
        INSTALL_RPATH_USE_LINK_PATH ON)
    ocelon_warnings(${lib})
    # Installed beside the module so that the session tool runs from the install tree too.
    install(TARGETS ${lib} LIBRARY DESTINATION lib)
    if(L_SDK)
        install(TARGETS ${lib} LIBRARY DESTINATION lib COMPONENT ${L_SDK} EXCLUDE_FROM_ALL)
    endif()
    if(L_ALIAS)
        add_library(${L_ALIAS} ALIAS ${lib})
    endif()
endfunction()
