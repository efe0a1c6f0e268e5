# kavrin_add_test(<name> <source> LIBS <libraries...>)
# One Qt Test executable per unit, registered with CTest and always run offscreen,
# so no test can open a window or wait on a display.
#
# The tests are most of the build, so outside a Debug build they are built lean: no debug information,
# light optimisation, moc run over the test's own source only, the gold linker with the libraries' debug
# sections left out (the default linker spent longer on those than on the test itself), and the Qt Test
# headers parsed once per folder into a precompiled header that the folder's tests share (sharing needs
# the same flags, so every test sees the same Qt modules and the definitions of its folder).
set(KAVRIN_TEST_QT Qt6::Test Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::DBus Qt6::Svg)

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" KAVRIN_HAVE_GOLD)

# A test declares its QObject classes in its own source and includes "<source>.moc". Given no include
# paths, moc reads just that file and writes the same code as when it follows every Qt header, in a
# hundredth of the time.
function(kavrin_test_moc target source)
    get_filename_component(base ${source} NAME_WE)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    set(moc ${dir}/${base}.moc)
    add_custom_command(OUTPUT ${moc}
        COMMAND Qt6::moc ${CMAKE_CURRENT_SOURCE_DIR}/${source} -o ${moc}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} Qt6::moc
        COMMENT "Running moc for ${source}"
        VERBATIM)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_sources(${target} PRIVATE ${moc})
    target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Every test of a folder, and the folder's precompiled header, are compiled with these flags.
function(kavrin_test_flags target)
    # A Debug build keeps everything, for stepping through a test.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-g0$<SEMICOLON>-O1>)
    # Recorded tool outputs and other small fixtures sit in data/ beside the test sources. Tests that start
    # the program take the one this build made, under the build's emulator when it has one.
    target_compile_definitions(${target} PRIVATE
        KAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KAVRIN_BINARY_DIR="${CMAKE_BINARY_DIR}"
        KAVRIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        KAVRIN_PROGRAM="${KAVRIN_PROGRAM_DIR}/${KAVRIN_EXE}"
        KAVRIN_EMULATOR="${CMAKE_CROSSCOMPILING_EMULATOR}")
endfunction()

function(kavrin_test_pch out)
    string(MAKE_C_IDENTIFIER "${CMAKE_CURRENT_SOURCE_DIR}" folder)
    set(pch kavrin_test_pch_${folder})
    if(NOT TARGET ${pch})
        add_library(${pch} OBJECT ${CMAKE_SOURCE_DIR}/cmake/testpch.cpp)
        # Built for the tests that use it: a folder none of whose tests is built needs none.
        set_target_properties(${pch} PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)
        target_link_libraries(${pch} PRIVATE ${KAVRIN_TEST_QT})
        kavrin_test_flags(${pch})
        target_precompile_headers(${pch} PRIVATE <QtTest/QtTest>)
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

# The tests whose outcome the bitness of the build can change: integer and file-offset widths (base,
# the hex editor, checksums), the tool folders, descriptors and the MediaInfo library (core), the
# program's start, caption and conversions (app), and its installation. Without KAVRIN_ALL_TESTS only
# these are built; the others stay registered but disabled, so ctest lists them as not run.
set(KAVRIN_BITNESS_TESTS
    tst_codepages tst_colors tst_conventions tst_conversion tst_crc32 tst_datetimetexts tst_elffile
    tst_exceptionguard tst_filechecksums tst_files tst_filesearch tst_jsonindent tst_mathutils tst_meminifile
    tst_pairs tst_pefile tst_platformservices tst_processes tst_rects tst_resourcecontainer tst_shortcuts
    tst_specialfolders tst_strings tst_systemcolors tst_textfileio tst_textfiles tst_timelogger tst_winsystem
    tst_apppaths tst_childprocesses tst_consolerunner tst_ffmpegbanner tst_ffprobe tst_filedates tst_mediainfo
    tst_mediainfofacts tst_toolsreport tst_toolversions tst_types
    tst_checksumjob tst_fileinforeport tst_formfileinfo tst_hexeditor tst_hexeditorex tst_hexeditorlayout
    tst_hexediting tst_undohistory tst_hexclipboard
    tst_application tst_unattendedrun tst_conversionrun tst_formmain tst_filelist tst_scriptexport tst_install)

function(kavrin_add_test name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${KAVRIN_TEST_QT} ${ARG_LIBS})
    # Tests stand above every layer: they reach any library and tests/support/.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    kavrin_test_flags(${name})
    if(KAVRIN_HAVE_GOLD)
        target_link_options(${name} PRIVATE -fuse-ld=gold $<$<NOT:$<CONFIG:Debug>>:-Wl,--strip-debug>)
    endif()
    kavrin_test_pch(pch)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    kavrin_test_moc(${name} ${source})
    kavrin_register_test(${name} ${name} "")
    if(NOT KAVRIN_ALL_TESTS AND NOT name IN_LIST KAVRIN_BITNESS_TESTS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endfunction()

# A test's time limit: 300 s, twice that where the tests run under an emulator (qemu-i386 runs the same
# test programs 1.1 to 1.8 times as long as the native ones take on the same machine, and starts each
# program it emulates by translating it anew).
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(KAVRIN_TEST_TIMEOUT 600)
else()
    set(KAVRIN_TEST_TIMEOUT 300)
endif()

# Registers a CTest entry <test> that runs the executable <name> with the common environment and <env>
# (a list of VAR=value); disabled where <name> is not built.
function(kavrin_register_test test name env)
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp;${env}"
        TIMEOUT ${KAVRIN_TEST_TIMEOUT})
    if(NOT KAVRIN_ALL_TESTS AND NOT name IN_LIST KAVRIN_BITNESS_TESTS)
        set_tests_properties(${test} PROPERTIES DISABLED ON)
    endif()
endfunction()

# kavrin_test_monospace_variants(<name>): runs the test <name> again with fontconfig's "monospace" set
# to Noto Sans Mono (whose spacing flag is empty) and to DejaVu Sans Mono, as desktops differ; the run
# is told the family in KAVRIN_TEST_MONOSPACE, so that a test can see it really got it.
function(kavrin_test_monospace_variants name)
    foreach(family noto dejavu)
        if(family STREQUAL "noto")
            set(familyName "Noto Sans Mono")
        else()
            set(familyName "DejaVu Sans Mono")
        endif()
        kavrin_register_test(${name}_monospace_${family} ${name}
            "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/support/fonts/monospace-${family}.conf;KAVRIN_TEST_MONOSPACE=${familyName}")
    endforeach()
endfunction()
