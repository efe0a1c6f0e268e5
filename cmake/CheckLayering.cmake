# Run by the "layering" test: proves with the build's own compile commands that each library can include
# its own headers and cannot include those of a higher layer (the build itself refuses a source that names a
# header by its bare name or climbs out with "../": cmake/CheckIncludes.cmake).
#   cmake -DCOMMANDS=<compile_commands.json> -DSOURCE_DIR=<top> -DWORK_DIR=<scratch> -P CheckLayering.cmake
# Each rule: a library, named by its folder (its first source directly in it) or by one of its sources,
# then what its sources must not reach: folders (their first header), headers, or <Qt headers>.
# The base library's first source belongs to the Qt-Core-and-Gui part, which must not reach Qt Widgets.
# The program layer's folders reach only those below them; its plain units (the shared state, the file
# list, the settings, the conversion, and beside the secondary windows the update check and the desktop
# shortcut) reach no window: no encoder panel, secondary window, main window, program start or file
# information window.
set(windows "app/encoderpanels app/windows/formabout.h app/mainwindow app/program fileinfo")
set(rules
    "base: components core app fileinfo <QWidget> <QDBusMessage>"
    "components: core app fileinfo"
    "core: app fileinfo"
    "fileinfo/hexeditor: core app fileinfo"
    "fileinfo: app"
    "app/shared: app/filelist app/settings app/conversion ${windows}"
    "app/filelist: app/settings app/conversion ${windows}"
    "app/settings: app/conversion ${windows}"
    "app/conversion: ${windows}"
    "app/windows/updatecheck.cpp: app/filelist app/settings app/conversion ${windows}"
    "app/encoderpanels: app/windows app/mainwindow app/program fileinfo"
    "app/windows/formabout.cpp: app/filelist app/settings app/conversion app/encoderpanels app/mainwindow app/program"
    "app/mainwindow: app/program"
)

# The entries' sources and commands, one of each per entry and in the same order. Read with a pattern:
# a JSON query parses the whole file each time, which over every source of the build took minutes.
file(READ ${COMMANDS} json)
string(REGEX MATCHALL "\"file\": *\"[^\"]*\"" files "${json}")
string(REGEX MATCHALL "\"command\": *\"([^\"\\\\]|\\\\.)*\"" commands "${json}")
list(TRANSFORM files REPLACE "^\"file\": *\"(.*)\"$" "\\1")
list(TRANSFORM commands REPLACE "^\"command\": *\"(.*)\"$" "\\1")
list(TRANSFORM commands REPLACE "\\\\(.)" "\\1")
list(LENGTH files count)
math(EXPR last "${count} - 1")
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")

# The compile command of <library>, as arguments: that of the source it names, or of the alphabetically
# first source directly in the folder it names.
function(command_for library out)
    if(library MATCHES "\\.cpp$")
        set(pattern "^${library}$")
    else()
        set(pattern "^${library}/[^/]+\\.cpp$")
    endif()
    set(best "")
    foreach(i RANGE ${last})
        list(GET files ${i} file)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        if(rel MATCHES "${pattern}" AND (best STREQUAL "" OR rel STRLESS best))
            set(best "${rel}")
            list(GET commands ${i} command)
        endif()
    endforeach()
    set(args "")
    if(best)
        separate_arguments(args UNIX_COMMAND "${command}")
    endif()
    set(${out} "${args}" PARENT_SCOPE)
endfunction()

# What a rule names, as an include spelled from the source root; empty when the tree has none: a header
# as it is, a library's source as its own header, a folder as its alphabetically first header (directly
# in it, else in its sub-folders).
function(first_header item out)
    set(${out} "" PARENT_SCOPE)
    if(item MATCHES "\\.(h|cpp)$")
        string(REGEX REPLACE "\\.cpp$" ".h" header "${item}")
        if(EXISTS ${SOURCE_DIR}/${header})
            set(${out} "\"${header}\"" PARENT_SCOPE)
        endif()
        return()
    endif()
    file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${item}/*.h)
    if(NOT headers)
        file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${item}/*.h)
    endif()
    list(SORT headers)
    list(LENGTH headers n)
    if(n GREATER 0)
        list(GET headers 0 header)
        set(${out} "\"${header}\"" PARENT_SCOPE)
    endif()
endfunction()

# The library's compile command as arguments for preprocessing <probe> alone.
function(preprocess_command args probe out)
    set(cmd "")
    set(skip FALSE)
    foreach(arg IN LISTS args)
        if(skip)
            set(skip FALSE)
        elseif(arg STREQUAL "-o" OR arg STREQUAL "-c")
            set(skip TRUE)
        else()
            list(APPEND cmd "${arg}")
        endif()
    endforeach()
    set(${out} ${cmd} -E -o /dev/null ${probe} PARENT_SCOPE)
endfunction()

# Preprocesses, with the library's flags, a file that includes the library's <own> header and asks with
# __has_include whether the compiler finds each of <headers> (without reading them). Sets <clean> to TRUE
# when the file preprocessed, and <reached> to those of <headers> that were found.
function(probe_library args own headers clean reached)
    string(MD5 tag "${args}${own}")
    set(probe ${WORK_DIR}/${tag}.cpp)
    set(text "#include ${own}\n")
    foreach(header IN LISTS headers)
        string(APPEND text "#if __has_include(${header})\n#warning reached ${header}\n#endif\n")
    endforeach()
    file(WRITE ${probe} "${text}")
    preprocess_command("${args}" ${probe} cmd)
    execute_process(COMMAND ${cmd} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
    set(found "")
    foreach(header IN LISTS headers)
        string(FIND "${errors}" "reached ${header}" at)
        if(at GREATER_EQUAL 0)
            list(APPEND found "${header}")
        endif()
    endforeach()
    set(${reached} "${found}" PARENT_SCOPE)
    if(rc EQUAL 0)
        set(${clean} TRUE PARENT_SCOPE)
    else()
        set(${clean} FALSE PARENT_SCOPE)
    endif()
endfunction()

foreach(rule IN LISTS rules)
    string(REPLACE ":" "" rule "${rule}")
    separate_arguments(parts UNIX_COMMAND "${rule}")
    list(POP_FRONT parts library)
    command_for(${library} args)
    if(NOT args)
        continue() # that library is not built yet
    endif()
    first_header(${library} own)
    set(highers "")
    foreach(higher IN LISTS parts)
        set(header "${higher}")
        if(NOT higher MATCHES "^<")
            first_header(${higher} header)
        endif()
        if(header)
            list(APPEND highers "${header}")
        endif()
    endforeach()
    probe_library("${args}" "${own}" "${highers}" ok reached)
    if(NOT ok)
        list(APPEND failures "${library}: cannot include its own ${own}, so this check proves nothing")
    endif()
    foreach(header IN LISTS reached)
        list(APPEND failures "${library}: reaches up to ${header}")
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Layering broken:\n${text}")
endif()
message(STATUS "Layering holds")
