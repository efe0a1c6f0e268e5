# Runs the layering check over small trees compiled by one compiler, and proves that it tells them apart:
# in the sound tree each library's include path holds its own layer and those below; in a leaky tree
# the core's path holds the app layer as well, or the path of a plain unit of the app layer (its
# conversion) holds a window (its main window).
#   cmake -DCOMPILER=<c++ compiler> -DCHECK=<CheckLayering.cmake> -DWORK_DIR=<scratch> -P tst_checklayering.cmake
# A compiler that is not installed skips the test (the output says "no compiler").
find_program(compiler ${COMPILER})
if(NOT compiler)
    message(STATUS "no compiler ${COMPILER}: skipped")
    return()
endif()

# Lays out <dir>/src with base, core, app/conversion and app/mainwindow (one header and one source each,
# named for the folder) and its compile commands. <core_reaches> and <conversion_reaches> list the
# folders on the include paths of the core and of the conversion.
function(make_tree dir core_reaches conversion_reaches)
    file(REMOVE_RECURSE ${dir})
    set(folders base core app/conversion app/mainwindow)
    set(reaches_base base)
    set(reaches_core ${core_reaches})
    set(reaches_app/conversion ${conversion_reaches})
    set(reaches_app/mainwindow base core app/conversion app/mainwindow)
    set(entries "")
    foreach(folder IN LISTS folders)
        get_filename_component(name ${folder} NAME)
        file(WRITE ${dir}/src/${folder}/${name}.h "#pragma once\n")
        file(WRITE ${dir}/src/${folder}/${name}.cpp "#include \"${folder}/${name}.h\"\n")
        string(MAKE_C_IDENTIFIER ${folder} library)
        set(include ${dir}/layers/${library})
        foreach(reached IN LISTS reaches_${folder})
            get_filename_component(parent ${include}/${reached} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${dir}/src/${reached} ${include}/${reached} SYMBOLIC)
        endforeach()
        set(source ${dir}/src/${folder}/${name}.cpp)
        list(APPEND entries "{\"directory\": \"${dir}\", \"command\": \"${compiler} -I${include} -o ${library}.o -c ${source}\", \"file\": \"${source}\"}")
    endforeach()
    list(JOIN entries ",\n" json)
    file(WRITE ${dir}/compile_commands.json "[\n${json}\n]\n")
endfunction()

# Runs the check over <dir> and sets <out> to what it printed.
function(run_check dir out)
    execute_process(COMMAND ${CMAKE_COMMAND} -DCOMMANDS=${dir}/compile_commands.json -DSOURCE_DIR=${dir}/src
                            -DWORK_DIR=${dir}/probes -P ${CHECK}
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${out} "${output}${errors}" PARENT_SCOPE)
endfunction()

# tree name | folders on the core's include path | on the conversion's | what the check must say
set(cases
    "sound|base core|base core app/conversion|Layering holds"
    "leaky|base core app|base core app/conversion|core: reaches up to \"app/conversion/conversion.h\""
    "window|base core|base core app/conversion app/mainwindow|app/conversion: reaches up to \"app/mainwindow/mainwindow.h\""
)
set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 reaches)
    list(GET fields 2 conversion_reaches)
    list(GET fields 3 expected)
    separate_arguments(reaches)
    separate_arguments(conversion_reaches)
    make_tree(${WORK_DIR}/${name} "${reaches}" "${conversion_reaches}")
    run_check(${WORK_DIR}/${name} said)
    string(FIND "${said}" "${expected}" at)
    if(at LESS 0)
        list(APPEND failures "${name} tree with ${COMPILER}: expected \"${expected}\", the check said:\n${said}")
    endif()
    # The sound tree must not be blamed for anything besides.
    if(name STREQUAL "sound" AND said MATCHES "reaches up|proves nothing")
        list(APPEND failures "sound tree with ${COMPILER} blamed:\n${said}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "The layering check tells the trees apart with ${COMPILER}")
