# How the tree compiles and links, apart from what it compiles: ccache in front of the compiler
# when the machine has it, and the quickest linker the compiler accepts.

option(QV_CCACHE "Compile through ccache when it is installed" ON)
if(QV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(QV_CCACHE_PROGRAM ccache)
    if(QV_CCACHE_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE_PROGRAM})
    endif()
endif()

set(QV_LINKER "" CACHE STRING
    "Linker the compiler runs (-fuse-ld=<name>: lld, gold, bfd); empty picks lld, then gold")
if(QV_LINKER)
    set(linkers ${QV_LINKER})
else()
    set(linkers lld gold)
endif()
include(CheckLinkerFlag)
foreach(linker ${linkers})
    check_linker_flag(CXX -fuse-ld=${linker} QV_LINKER_${linker}_WORKS)
    if(QV_LINKER_${linker}_WORKS)
        add_link_options(-fuse-ld=${linker})
        message(STATUS "Linking with ${linker}")
        break()
    endif()
endforeach()
