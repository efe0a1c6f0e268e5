# Run by the build before a library compiles: every "quoted" include of its sources names a header from
# the source root (base/, components/, core/, app/, fileinfo/), so that only the library's include path
# (cmake/KavrinLayers.cmake) can find it. A bare name or a climb through "../" would be found in the
# source's own folder first, whatever layer that folder holds, so both are refused.
#   cmake -DSOURCES=<source;...> -DSTAMP=<file touched when all hold> -P CheckIncludes.cmake
set(failures "")
foreach(source IN LISTS SOURCES)
    if(NOT source MATCHES "\\.(h|cpp)$")
        continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
        # moc's output is generated beside the build, not in a layer.
        if(header MATCHES "^[^/]+\\.moc$" OR header MATCHES "^moc_[^/]+\\.cpp$")
            continue()
        endif()
        if(NOT header MATCHES "^(base|components|core|app|fileinfo)/" OR header MATCHES "(^|/)\\.\\.?/")
            list(APPEND failures "${source}: #include \"${header}\" is not named from the source root")
        endif()
    endforeach()
endforeach()
if(failures)
    # One line each, unwrapped, for editors and tests to find.
    list(JOIN failures "\n" text)
    message(NOTICE "${text}")
    message(FATAL_ERROR "Name every header from the source root (\"base/files.h\"), so that the library's "
                        "include path decides which layers it reaches.")
endif()
file(TOUCH ${STAMP})
