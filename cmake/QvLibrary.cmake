# One static library per layer, each with an include root of its own: the root holds links to
# the library's own headers only (under the same paths as in src/), so that a library, or a
# test, sees exactly the headers of the libraries it declares as dependencies.
#
#   qv_add_library(<name> FOLDERS <folder>... [DEPS <lib>...] [PRIVATE_DEPS <lib>...])
#
# FOLDERS are relative to src/ and taken without their subfolders. A library without sources
# (headers only) becomes an interface library. A library that uses Qt, directly or through the
# libraries it declares, is remembered as one (qv_uses_qt).
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    set(sources)
    foreach(folder ${ARG_FOLDERS})
        set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
        if(NOT IS_DIRECTORY ${dir})
            message(FATAL_ERROR "${name}: no folder src/${folder}")
        endif()
        file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
        list(APPEND sources ${folder_sources})
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header ${headers})
            get_filename_component(file_name ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${file_name} SYMBOLIC)
        endforeach()
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} qv_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    qv_uses_qt(qt ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    if(qt)
        set_property(GLOBAL APPEND PROPERTY QV_QT_LIBRARIES ${name})
    endif()
endfunction()

# Sets <out> to whether any of the libraries is Qt's or one of ours that uses Qt.
function(qv_uses_qt out)
    get_property(qt_libraries GLOBAL PROPERTY QV_QT_LIBRARIES)
    foreach(library ${ARGN})
        if(library MATCHES "^Qt6::" OR library IN_LIST qt_libraries)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()
