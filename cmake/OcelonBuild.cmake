# Build conventions shared by every target of the project.

include(GNUInstallDirs)

# The build tree mirrors the installed module (see README):
#   module/plug-ins/   Maya plug-ins and their fragments
#   module/usd/        USD plug-ins, one folder each, found through PXR_PLUGINPATH_NAME
set(OCELON_MODULE_DIR "${CMAKE_BINARY_DIR}/module")
set(OCELON_PLUGIN_DIR "${OCELON_MODULE_DIR}/plug-ins")
set(OCELON_USD_PLUGIN_DIR "${OCELON_MODULE_DIR}/usd")
file(MAKE_DIRECTORY "${OCELON_PLUGIN_DIR}" "${OCELON_USD_PLUGIN_DIR}")

# Install destinations, relative to the module root (CMAKE_INSTALL_PREFIX).
set(OCELON_INSTALL_PLUGIN_DIR "plug-ins")
set(OCELON_INSTALL_USD_DIR "usd")

# Adds a subdirectory when it has a CMakeLists.txt.
function(ocelon_add_subdirectory dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory(${dir})
    endif()
endfunction()

# The project's warnings on its own code; errors when OCELON_WARNINGS_AS_ERRORS is on.
function(ocelon_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(OCELON_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(OCELON_SANITIZE)
        # The sanitizers' instrumentation makes gcc's flow analysis report false positives
        # inside the standard library (std::regex, std::function).
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # clang warns about the plug-in entry points, which the Maya headers declare extern "C"
        # returning MStatus.
        target_compile_options(${target} PRIVATE -Wno-return-type-c-linkage)
    endif()
endfunction()

# Turns a shared library target into a Maya plug-in: no "lib" prefix, ".so", hidden symbols
# unless exported, placed in the module's plug-ins folder.
function(ocelon_maya_plugin target)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".so"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY "${OCELON_PLUGIN_DIR}"
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN;${OCELON_STANDIN_INSTALL_RPATH}")
    ocelon_warnings(${target})
    install(TARGETS ${target} LIBRARY DESTINATION "${OCELON_INSTALL_PLUGIN_DIR}")
endfunction()

# Compile definitions that USD's registry macros read for a library's own name.
function(ocelon_usd_package target name)
    target_compile_definitions(${target} PRIVATE
        MFB_PACKAGE_NAME=${name} MFB_ALT_PACKAGE_NAME=${name})
endfunction()

# A GoogleTest executable whose cases each run as their own CTest test, and so in a process of
# their own (a fresh host session per case).
#   ocelon_gtest(<target> SOURCES ... [LIBRARIES ...] [ENVIRONMENT VAR=value ...]
#                [CASE_ENVIRONMENT <Suite.Case> VAR=value ...])
# CASE_ENVIRONMENT takes pairs: a case and one variable set for that case alone, on top of
# ENVIRONMENT.
function(ocelon_gtest target)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;ENVIRONMENT;CASE_ENVIRONMENT" ${ARGN})
    if(OCELON_USD_KIND STREQUAL "system")
        # OpenUSD destroys what it drops at once, not on a worker thread that may still wait at
        # process exit while oneTBB's static destructors run (an abort now and then).
        list(PREPEND T_ENVIRONMENT WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS=1)
    endif()
    add_executable(${target} ${T_SOURCES})
    target_link_libraries(${target} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
    ocelon_warnings(${target})
    target_compile_definitions(${target} PRIVATE
        OCELON_PLUGIN_DIR="${OCELON_PLUGIN_DIR}"
        OCELON_USD_PLUGIN_DIR="${OCELON_USD_PLUGIN_DIR}"
        OCELON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        OCELON_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    # The discovered tests get their environment from a script that CTest runs after discovery
    # (properties given to gtest_discover_tests lose the separators of a list).
    if(T_ENVIRONMENT OR T_CASE_ENVIRONMENT)
        set(_text "")
        if(T_ENVIRONMENT)
            string(APPEND _text
                "if(${target}_TESTS)\n"
                "    set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${T_ENVIRONMENT}]==])\n"
                "endif()\n")
        endif()
        list(LENGTH T_CASE_ENVIRONMENT _count)
        math(EXPR _odd "${_count} % 2")
        if(_odd)
            message(FATAL_ERROR "ocelon_gtest(${target}): CASE_ENVIRONMENT takes <case> VAR=value pairs")
        endif()
        # One ENVIRONMENT_MODIFICATION per case, with all of its variables.
        set(_cases "")
        while(T_CASE_ENVIRONMENT)
            list(POP_FRONT T_CASE_ENVIRONMENT _case _assignment)
            string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" _modification "${_assignment}")
            string(MAKE_C_IDENTIFIER "${_case}" _id)
            if(NOT _case IN_LIST _cases)
                list(APPEND _cases "${_case}")
                set(_mods_${_id} "")
            endif()
            list(APPEND _mods_${_id} "${_modification}")
        endwhile()
        foreach(_case IN LISTS _cases)
            string(MAKE_C_IDENTIFIER "${_case}" _id)
            string(APPEND _text
                "list(FIND ${target}_TESTS [==[${_case}]==] _index)\n"
                "if(_index GREATER -1)\n"
                "    set_tests_properties([==[${_case}]==] PROPERTIES ENVIRONMENT_MODIFICATION [==[${_mods_${_id}}]==])\n"
                "endif()\n")
        endforeach()
        set(_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
        file(WRITE "${_script}" "${_text}")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_script}")
    endif()
endfunction()

# A Google Benchmark program.
#   ocelon_benchmark(<target> SOURCES ... [LIBRARIES ...])
function(ocelon_benchmark target)
    cmake_parse_arguments(B "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${target} ${B_SOURCES})
    target_link_libraries(${target} PRIVATE ${B_LIBRARIES} benchmark::benchmark)
    ocelon_warnings(${target})
    target_compile_definitions(${target} PRIVATE
        OCELON_PLUGIN_DIR="${OCELON_PLUGIN_DIR}"
        OCELON_USD_PLUGIN_DIR="${OCELON_USD_PLUGIN_DIR}"
        OCELON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# The Maya module file at the module root, and the usd/plugInfo.json that includes every USD
# plug-in folder beside it, in both trees.
function(ocelon_module_file)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/ocelon.mod.in" "${OCELON_MODULE_DIR}/ocelon.mod" @ONLY)
    install(FILES "${OCELON_MODULE_DIR}/ocelon.mod" DESTINATION .)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/usd_plugInfo.json"
                   "${OCELON_USD_PLUGIN_DIR}/plugInfo.json" COPYONLY)
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/usd_plugInfo.json"
            DESTINATION "${OCELON_INSTALL_USD_DIR}" RENAME plugInfo.json)
endfunction()
