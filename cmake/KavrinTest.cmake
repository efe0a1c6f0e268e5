# kavrin_add_test(<name> <source> LIBS <libraries...>)
# One Qt Test executable per unit, registered with CTest and always run offscreen,
# so no test can open a window or wait on a display.
#
# The tests once took two thirds of the build, most of it in parsing the Qt Test headers again for each
# and in debug information nobody reads: the tests of one folder share one precompiled header (sharing
# needs the same flags, so every test sees the same Qt modules and the definitions of its folder), and
# tests are built without debug information.
set(KAVRIN_TEST_QT Qt6::Test Qt6::Core Qt6::Gui Qt6::Widgets Qt6::DBus Qt6::Svg)

function(kavrin_test_pch out)
    string(MAKE_C_IDENTIFIER "${CMAKE_CURRENT_SOURCE_DIR}" folder)
    set(pch kavrin_test_pch_${folder})
    if(NOT TARGET ${pch})
        add_library(${pch} OBJECT ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
        target_link_libraries(${pch} PRIVATE ${KAVRIN_TEST_QT})
        kavrin_test_flags(${pch})
        target_precompile_headers(${pch} PRIVATE <QtTest/QtTest>)
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

# Recorded tool outputs and other small fixtures sit in data/ beside the test sources.
function(kavrin_test_flags target)
    target_compile_options(${target} PRIVATE -g0)
    target_compile_definitions(${target} PRIVATE
        KAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KAVRIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()

function(kavrin_add_test name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${KAVRIN_TEST_QT} ${ARG_LIBS})
    # Tests stand above every layer: they reach any library and tests/support/.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    kavrin_test_flags(${name})
    kavrin_test_pch(pch)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    # The generated moc collection is mostly empty: loading the header would cost more than it saves.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
