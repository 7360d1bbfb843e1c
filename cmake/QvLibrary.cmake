# The libraries and programs of src/, each declared in the CMakeLists.txt of its own folder with
# its row of the table of layers (DESIGN.md). The declarations are the one place the layers are
# written: the build refuses here a dependency that the table forbids, and scripts/check-includes
# reads the same declarations to check every #include. Write them without variables, so that
# the check can read them as they stand.
#
#   qv_add_library(<name> LAYER <n> [RANK <r>] [MAY_USE <layer or library>...]
#                  FOLDERS <folder>... [DEPS <lib>...] [PRIVATE_DEPS <lib>...])
#   qv_add_program(<name> LAYER <n> [MAY_USE <layer or library>...]
#                  FOLDERS <folder>... [DEPS <lib>...])
#
# LAYER    the library's layer. A library uses lower layers only; layers below QV_QT_LINE (set
#          in src/CMakeLists.txt) are window-free and never use Qt.
# RANK     the library's place in the inner order of its subsystem (its first folder's top
#          folder) on its layer: it may use the libraries of that order of its own rank or a
#          lower one. On the layers listed in QV_LAYER_WIDE_RANKS (set in src/CMakeLists.txt)
#          the ranks span the layer: a library may also use a library of a lower rank of another
#          subsystem. Libraries of one layer that are not ranked so never use each other.
# MAY_USE  narrows the lower layers the library may use to the layers listed and the libraries
#          named. A library of its own layer in another subsystem that the ranks do not order
#          below it is used only when named here.
# FOLDERS  relative to src/, taken without their subfolders; the library is declared in one of
#          them. THEN between folders starts the next rank of the library's own inner order:
#          the files of a folder include only folders of its rank or a lower one (the include
#          check keeps that order; the build sees one library).
#
# Each library gets an include root of its own: the root holds links to the library's own
# headers only (under the same paths as in src/), so that a library, or a test, sees exactly the
# headers of the libraries it declares as dependencies. A library without sources (headers
# only) becomes an interface library. A library that uses Qt, directly or through the libraries
# it declares, is remembered as one (qv_uses).
set(QV_DECLARATION_VALUES LAYER RANK)
set(QV_DECLARATION_LISTS MAY_USE FOLDERS DEPS PRIVATE_DEPS)

function(qv_add_library name)
    cmake_parse_arguments(ARG "" "${QV_DECLARATION_VALUES}" "${QV_DECLARATION_LISTS}" ${ARGN})
    qv_declare(${name} "${ARG_LAYER}" "${ARG_RANK}" "${ARG_MAY_USE}" "${ARG_FOLDERS}"
               ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    qv_link_folders(${name} sources ${ARG_FOLDERS})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    if(sources)
        add_library(${name} STATIC ${sources})
        list(LENGTH sources source_count)
        qv_balance_unity_batches(${name} ${source_count} ${QV_UNITY_BATCH_SIZE})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} qv_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    qv_uses(qt QT ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    if(qt)
        set_property(GLOBAL APPEND PROPERTY QV_QT_LIBRARIES ${name})
    endif()
    # A library that sees Qt Widgets' headers parses the common ones once per tree
    # (cmake/QvCompileTime.cmake).
    qv_uses(widgets WIDGETS ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    if(widgets)
        set_property(GLOBAL APPEND PROPERTY QV_WIDGET_LIBRARIES ${name})
        if(sources)
            qv_precompile_library(${name})
        endif()
    endif()
endfunction()

# A program of its own: the sources of its folders, linked with its dependencies, with an include
# root of its own headers as a library has.
function(qv_add_program name)
    cmake_parse_arguments(ARG "" "${QV_DECLARATION_VALUES}" "${QV_DECLARATION_LISTS}" ${ARGN})
    if(DEFINED ARG_RANK OR DEFINED ARG_PRIVATE_DEPS)
        message(FATAL_ERROR "${name}: a program has no RANK and no PRIVATE_DEPS")
    endif()
    qv_declare(${name} "${ARG_LAYER}" "" "${ARG_MAY_USE}" "${ARG_FOLDERS}" ${ARG_DEPS})
    qv_link_folders(${name} sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/include/${name})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_warnings)
endfunction()

# Sets <out> to whether any of the libraries is one of `kind`: QT (Qt's own, or one of ours that
# uses Qt) or WIDGETS (Qt Widgets, or one of ours that uses them).
function(qv_uses out kind)
    if(kind STREQUAL "QT")
        set(theirs "^Qt6::")
        get_property(ours GLOBAL PROPERTY QV_QT_LIBRARIES)
    else()
        set(theirs "^Qt6::Widgets$")
        get_property(ours GLOBAL PROPERTY QV_WIDGET_LIBRARIES)
    endif()
    foreach(library ${ARGN})
        if(library MATCHES "${theirs}" OR library IN_LIST ours)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# --- The declarations ------------------------------------------------------------------------

# Records the library's place in the table and refuses what the table forbids: a declaration
# away from the library's folders, and each dependency of a higher layer, of a layer the library
# may not use, of its own layer outside its inner order, or on Qt below the Qt line.
function(qv_declare name layer rank may_use folders)
    set(deps ${ARGN})
    if(NOT DEFINED QV_QT_LINE)
        message(FATAL_ERROR "${name}: QV_QT_LINE (the lowest layer that may use Qt) is not set")
    endif()
    if(NOT "${layer}" MATCHES "^[0-9]+$" OR NOT "${rank}" MATCHES "^([0-9]+)?$")
        message(FATAL_ERROR "${name}: LAYER (and RANK, when given) must be numbers")
    endif()
    qv_folder_list(plain ${folders})
    if(NOT plain)
        message(FATAL_ERROR "${name}: no FOLDERS")
    endif()
    file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT here IN_LIST plain)
        message(FATAL_ERROR "${name} is declared in src/${here}, which is not one of its "
                            "folders (${plain}): declare it beside its code")
    endif()
    list(GET plain 0 first)
    string(REGEX REPLACE "/.*" "" subsystem ${first})
    set_property(GLOBAL PROPERTY QV_LAYER_${name} ${layer})
    set_property(GLOBAL PROPERTY QV_RANK_${name} "${rank}")
    set_property(GLOBAL PROPERTY QV_SUBSYSTEM_${name} ${subsystem})
    foreach(dep ${deps})
        qv_refusal(why ${layer} "${rank}" ${subsystem} "${may_use}" ${dep})
        if(why)
            message(FATAL_ERROR "${name} (layer ${layer}) may not use ${dep}: ${why}")
        endif()
    endforeach()
endfunction()

# Sets <out> to why the library may not use <dep>, or to nothing when it may.
function(qv_refusal out layer rank subsystem may_use dep)
    set(${out} "" PARENT_SCOPE)
    if(dep MATCHES "^Qt6::")
        if(layer LESS QV_QT_LINE)
            set(${out} "layers below ${QV_QT_LINE} never use Qt" PARENT_SCOPE)
        endif()
        return()
    endif()
    get_property(dep_layer GLOBAL PROPERTY QV_LAYER_${dep})
    if("${dep_layer}" STREQUAL "")
        if(dep MATCHES "^qv_")
            set(${out} "it is not declared before; declare the lower layers first" PARENT_SCOPE)
        endif()
        return()  # a library from outside the project
    endif()
    get_property(dep_rank GLOBAL PROPERTY QV_RANK_${dep})
    get_property(dep_subsystem GLOBAL PROPERTY QV_SUBSYSTEM_${dep})
    if(dep_layer GREATER layer)
        set(${out} "a library never uses a higher layer (${dep_layer})" PARENT_SCOPE)
    elseif(dep_layer EQUAL layer)
        if(dep IN_LIST may_use)
            return()  # named by the library itself
        endif()
        if("${rank}" STREQUAL "" OR "${dep_rank}" STREQUAL "")
            set(${out} "libraries of one layer never use each other" PARENT_SCOPE)
        elseif(NOT subsystem STREQUAL dep_subsystem)
            if(NOT layer IN_LIST QV_LAYER_WIDE_RANKS)
                set(${out} "libraries of one layer never use each other" PARENT_SCOPE)
            elseif(NOT dep_rank LESS rank)
                string(CONCAT why "the ranks of layer ${layer} point downward only (rank "
                                  "${dep_rank} of ${dep_subsystem} is not below ${rank})")
                set(${out} "${why}" PARENT_SCOPE)
            endif()
        elseif(dep_rank GREATER rank)
            string(CONCAT why "the inner order of ${subsystem} never points upward (rank "
                              "${dep_rank} above ${rank})")
            set(${out} "${why}" PARENT_SCOPE)
        endif()
    elseif(NOT "${may_use}" STREQUAL "" AND NOT dep_layer IN_LIST may_use
           AND NOT dep IN_LIST may_use)
        string(REPLACE ";" ", " allowed "${may_use}")
        set(${out} "it may use only ${allowed} (MAY_USE), not layer ${dep_layer}" PARENT_SCOPE)
    endif()
endfunction()

# --- Folders and files -----------------------------------------------------------------------

# Sets <out> to the folders without the THEN that separate the ranks of an inner order.
function(qv_folder_list out)
    set(folders ${ARGN})
    list(REMOVE_ITEM folders THEN)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Sets <out> to the .cpp files directly in the folders.
function(qv_source_files out)
    qv_folder_list(folders ${ARGN})
    set(sources)
    foreach(folder ${folders})
        set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
        if(NOT IS_DIRECTORY ${dir})
            message(FATAL_ERROR "no folder src/${folder}")
        endif()
        file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Sets <out> to the sources of the library's folders and links their headers into its root.
function(qv_link_folders name out)
    qv_source_files(sources ${ARGN})
    qv_folder_list(folders ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    foreach(folder ${folders})
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
        file(MAKE_DIRECTORY ${root}/${folder})
        foreach(header ${headers})
            get_filename_component(file_name ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${file_name} SYMBOLIC)
        endforeach()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
