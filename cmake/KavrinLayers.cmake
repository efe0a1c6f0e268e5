# kavrin_layer_includes(<target> <folder or header>...)
# Gives a library an include path that holds only the source folders it may use (its own and those of
# lower layers), as links in the build tree; a single header stands for itself, so that plain units
# beside windows in one folder reach only each other. An include that reaches up a layer then fails
# to build.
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
endfunction()
