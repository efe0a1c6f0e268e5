# Proves that the build's include check (cmake/CheckIncludes.cmake) refuses a header that the compiler
# would find in the source's own folder, past the layer's include path, and passes one named from the root.
#   cmake -DCHECK=<CheckIncludes.cmake> -DWORK_DIR=<scratch> -P tst_checkincludes.cmake
# case name | the source's include line | refused
set(cases
    "from the root|#include \"app/windows/updatecheck.h\"|FALSE"
    "moc output|#include \"updatecheck.moc\"|FALSE"
    "bare name|#include \"formabout.h\"|TRUE"
    "bare name, spaced|  #  include \"formabout.h\" // the window|TRUE"
    "climbing|#include \"../mainwindow/formmain.h\"|TRUE"
    "climbing from the root|#include \"app/windows/../mainwindow/formmain.h\"|TRUE"
    "own folder|#include \"./formabout.h\"|TRUE"
)
file(REMOVE_RECURSE ${WORK_DIR})
set(failures "")
set(i 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 line)
    list(GET fields 2 refused)
    math(EXPR i "${i} + 1")
    set(source ${WORK_DIR}/${i}/app/windows/updatecheck.cpp)
    set(stamp ${WORK_DIR}/${i}/stamp)
    file(WRITE ${source} "#include \"app/windows/desktopshortcut.h\"\n${line}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES=${source} -DSTAMP=${stamp} -P ${CHECK}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(refused)
        if(rc EQUAL 0 OR EXISTS ${stamp} OR NOT errors MATCHES "updatecheck.cpp: #include")
            list(APPEND failures "${name}: not refused (status ${rc}): ${errors}")
        endif()
    elseif(NOT rc EQUAL 0 OR NOT EXISTS ${stamp})
        list(APPEND failures "${name}: refused (status ${rc}): ${errors}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "The include check tells the includes apart")
