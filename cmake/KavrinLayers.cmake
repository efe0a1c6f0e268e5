# kavrin_layer_includes(<target> <folder or header>...)
# Gives a library an include path that holds only the source folders it may use (its own and those of
# lower layers), as links in the build tree; a single header stands for itself, so that plain units
# beside windows in one folder reach only each other. An include that reaches up a layer then fails
# to build, and so does one that the compiler would find in the source's own folder instead
# (kavrin_check_includes).
function(kavrin_layer_includes target)
    set(dir ${CMAKE_BINARY_DIR}/layers/${target})
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent ${dir}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT IS_SYMLINK ${dir}/${folder})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${dir})
    kavrin_check_includes(${target})
endfunction()

# kavrin_check_includes(<target>)
# Before <target> compiles, the build refuses a source of it that includes a header by its bare name or
# through "../" (cmake/CheckIncludes.cmake): the compiler looks in the source's own folder first, past the
# layer's include path.
function(kavrin_check_includes target)
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DSOURCES=${sources}" -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()
