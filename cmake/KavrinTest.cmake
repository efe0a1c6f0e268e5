# kavrin_add_test(<name> <source> LIBS <libraries...>)
# One Qt Test executable per unit, registered with CTest and always run offscreen,
# so no test can open a window or wait on a display.
function(kavrin_add_test name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    # Recorded tool outputs and other small fixtures sit in data/ beside the test sources.
    target_compile_definitions(${name} PRIVATE
        KAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KAVRIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
