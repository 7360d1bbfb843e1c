# How the tree keeps its compile time down.
#
# Unity builds: each library and test suite compiles its sources in batches of a few files, each
# batch one translation unit, so that the headers and templates the files share are compiled
# once per batch. Every tree batches the same files together, so what CI compiled is what the
# program's tree compiles; QV_UNITY_BUILD=OFF compiles each file by itself. A batch lends each
# file the headers its earlier files include, so each file is also compiled alone
# (scripts/test --each-file --record, whose record .ci/compiles-alone.txt CI checks).
option(QV_UNITY_BUILD "Compile the sources of each target in batches" ON)
# A library's batch of up to 32 files parses the headers they share once for all of them.
set(QV_UNITY_BATCH_SIZE 32 CACHE STRING "Source files in one batch of a unity build")
# A test suite's batch is compiled mostly for what its files share: the templates of GoogleTest,
# the standard library and Qt that each batch instantiates and generates code for again, at -O0
# with the sanitizer's checks. Its own files add little to that, so its batches are as large.
set(QV_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Source files in one batch of a test suite")
if(QV_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
endif()

# Gives the target's batches (of its `count` sources) equal sizes of at most `most` files, so that
# no small batch is left over to pay for its shared code alone: 33 files make two batches of 17
# rather than 32 and 1.
function(qv_balance_unity_batches target count most)
    if(count GREATER 0)
        math(EXPR batches "(${count} + ${most} - 1) / ${most}")
        math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
        set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
    endif()
endfunction()

# The test suites' own code: in the address-sanitizer tree it is compiled with the address
# sanitizer only, without the undefined-behaviour checks and without line tables, which together
# take about a third of the time to compile a suite. In the thread-sanitizer tree it keeps the
# thread sanitizer but is not optimised and has no line tables, which takes about a third less
# time to compile its suites; its threads run the program's code, which stays optimised. The
# program's libraries the suites call keep every check and their line tables, so a report still
# names the program's files and lines; a frame in a test names its function, and a failed
# expectation its file and line. Every target compiled from the tests' sources (suites, their
# helpers, their precompiled headers) links qv_test_code.
add_library(qv_test_code INTERFACE)
# A batch includes its sources as the compiler includes headers, so a test fixture in an unnamed
# namespace, derived from a type of a shared header, would count as a header's type that other
# files cannot share (GCC's warning; Clang has none such). The program's own code is held to the
# warning.
if(QV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(qv_test_code INTERFACE -Wno-subobject-linkage)
endif()
if(QV_SANITIZE)
    target_compile_options(qv_test_code INTERFACE -fno-sanitize=undefined -g0)
elseif(QV_SANITIZE_THREAD)
    target_compile_options(qv_test_code INTERFACE -O0 -g0)
endif()

# Precompiled headers: the test suites parse the standard library, GoogleTest and GoogleMock,
# and with widgets the Qt headers most of them use, once per tree instead of once per batch; the
# window libraries parse the standard library and those Qt headers once per tree too. Three
# header sets, each precompiled by a small library of its own and reused by every target of its
# kind:
#
#   test_core  the standard library, GoogleTest, GoogleMock    window-free suites and helpers
#   test_qt    test_core + the common Qt headers                suites that use windows
#   lib_qt     the standard library + the common Qt headers     libraries that use Qt Widgets
#
# The sets hold system and third-party headers only, never the project's own, so the include
# roots still decide which of the project's headers a file can see; that no file leans on a
# header the set lends it is checked by compiling each file alone without them (scripts/test
# --each-file). Only unoptimised trees use them: from -O1 on, GCC 12 reports false out-of-bounds
# accesses inside the standard library's inlined string code when it comes from a precompiled
# header, so the program's own optimised tree compiles without them.
#
#   qv_precompile_tests(<target> <set>)
#   qv_precompile_library(<target>)   in qv_add_library, for a library that uses Qt Widgets
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT QV_SANITIZE_THREAD)
    set(unoptimised ON)
else()
    set(unoptimised OFF)
endif()
option(QV_PRECOMPILED_HEADERS "Precompile the test suites' common headers" ${unoptimised})

set(QV_PCH_STD
    <algorithm> <array> <atomic> <cctype> <cerrno> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional> <iterator>
    <limits> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string>
    <string_view> <system_error> <unordered_map> <utility> <variant> <vector>)
set(QV_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
set(QV_PCH_QT
    <QAction> <QApplication> <QByteArray> <QComboBox> <QDialog> <QDialogButtonBox> <QImage>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QObject> <QPainter> <QPointer>
    <QPushButton> <QString> <QTimer> <QVBoxLayout> <QWidget>)

# The library that precompiles a set: it compiles one empty file with the set's headers and the
# flags every target of its kind has (the test sets the test code's, the library set the
# program's).
function(qv_add_pch_library set)
    set(name qv_pch_${set})
    file(WRITE ${CMAKE_BINARY_DIR}/pch/${set}.cpp
         "// Precompiles the header set '${set}'; nothing of its own.\n")
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/pch/${set}.cpp)
    set(headers ${QV_PCH_STD})
    if(set MATCHES "^test_")
        target_link_libraries(${name} PRIVATE qv_warnings qv_test_code GTest::gtest GTest::gmock
                                              ${ARGN})
        list(APPEND headers ${QV_PCH_TEST})
    else()
        target_link_libraries(${name} PRIVATE qv_warnings ${ARGN})
    endif()
    if(set MATCHES "_qt$")
        list(APPEND headers ${QV_PCH_QT})
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

if(QV_PRECOMPILED_HEADERS)
    find_package(GTest REQUIRED)
    qv_add_pch_library(test_core)
    if(NOT QV_CORE_ONLY)
        # QtTest stays out: it reads the folders of each suite, which Qt defines per target.
        qv_add_pch_library(test_qt Qt6::Widgets)
        qv_add_pch_library(lib_qt Qt6::Widgets)
    endif()
endif()

function(qv_precompile_tests target set)
    if(QV_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM qv_pch_${set})
    endif()
endfunction()

function(qv_precompile_library target)
    if(QV_PRECOMPILED_HEADERS AND TARGET qv_pch_lib_qt)
        target_precompile_headers(${target} REUSE_FROM qv_pch_lib_qt)
    endif()
endfunction()
