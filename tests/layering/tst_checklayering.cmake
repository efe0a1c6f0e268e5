# Runs the layering check over two small trees compiled by one compiler, and proves that it tells them
# apart: in the sound tree each library's include path holds its own layer and those below; in the leaky
# tree the core's path holds the app layer as well.
#   cmake -DCOMPILER=<c++ compiler> -DCHECK=<CheckLayering.cmake> -DWORK_DIR=<scratch> -P tst_checklayering.cmake
# A compiler that is not installed skips the test (the output says "no compiler").
find_program(compiler ${COMPILER})
if(NOT compiler)
    message(STATUS "no compiler ${COMPILER}: skipped")
    return()
endif()

# Lays out <dir>/src with base, core and app (one header and one source each) and its compile commands.
# <core_reaches> lists the folders on the core library's include path.
function(make_tree dir core_reaches)
    file(REMOVE_RECURSE ${dir})
    foreach(folder base core app)
        file(WRITE ${dir}/src/${folder}/${folder}.h "#pragma once\n")
        file(WRITE ${dir}/src/${folder}/${folder}.cpp "#include \"${folder}/${folder}.h\"\n")
    endforeach()
    set(reaches_base base)
    set(reaches_core ${core_reaches})
    set(reaches_app base core app)
    set(entries "")
    foreach(folder base core app)
        set(include ${dir}/layers/${folder})
        foreach(reached IN LISTS reaches_${folder})
            file(MAKE_DIRECTORY ${include})
            file(CREATE_LINK ${dir}/src/${reached} ${include}/${reached} SYMBOLIC)
        endforeach()
        set(source ${dir}/src/${folder}/${folder}.cpp)
        list(APPEND entries "{\"directory\": \"${dir}\", \"command\": \"${compiler} -I${include} -o ${folder}.o -c ${source}\", \"file\": \"${source}\"}")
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

# tree name | folders on the core's include path | what the check must say
set(cases
    "sound|base core|Layering holds"
    "leaky|base core app|core: reaches up to \"app/app.h\""
)
set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 reaches)
    list(GET fields 2 expected)
    separate_arguments(reaches)
    make_tree(${WORK_DIR}/${name} "${reaches}")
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
