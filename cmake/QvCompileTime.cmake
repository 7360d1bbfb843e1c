# Unity builds: each library and test suite compiles its sources in batches of a few files, each
# batch one translation unit, so that the headers and templates the files share are compiled
# once per batch. Every tree builds the same way, so what the tests compiled is what the program
# compiles; QV_UNITY_BUILD=OFF with QV_PRECOMPILED_HEADERS=OFF compiles each file by itself.
option(QV_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(QV_UNITY_BATCH_SIZE 8 CACHE STRING "Source files in one batch of a unity build")
if(QV_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
    # A batch includes its sources as the compiler includes headers, so a test fixture in an
    # unnamed namespace would count as a header's type that other files cannot share.
    target_compile_options(qv_warnings INTERFACE -Wno-subobject-linkage)
endif()

# Precompiled headers: the standard library, Qt and the test frameworks are parsed once per tree
# instead of once per source file. Four header sets, each precompiled by a small library of its
# own and reused by every target of its kind:
#
#   core       the standard library                    window-free libraries
#   qt         core + the Qt headers most files use     libraries above the Qt line
#   test_core  core + GoogleTest and GoogleMock          window-free test suites and helpers
#   test_qt    qt + GoogleTest and GoogleMock            test suites with widgets
#
# The sets hold system and third-party headers only, never the project's own, so the include
# roots of the libraries still decide which of the project's headers a file can see.
#
#   qv_precompile(<target> <set>)
option(QV_PRECOMPILED_HEADERS "Precompile the standard library, Qt and test framework headers" ON)

set(QV_PCH_CORE
    <algorithm> <array> <atomic> <cctype> <cerrno> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional> <iterator>
    <limits> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string>
    <string_view> <system_error> <unordered_map> <utility> <variant> <vector>)
set(QV_PCH_QT
    <QAction> <QApplication> <QByteArray> <QComboBox> <QDialog> <QDialogButtonBox> <QImage>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QObject> <QPainter> <QPointer>
    <QPushButton> <QString> <QTimer> <QVBoxLayout> <QWidget>)
set(QV_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The library that precompiles a set: it compiles one empty file with the set's headers and the
# flags every target of its kind has.
function(qv_add_pch_library set)
    set(name qv_pch_${set})
    file(WRITE ${CMAKE_BINARY_DIR}/pch/${set}.cpp
         "// Precompiles the header set '${set}'; nothing of its own.\n")
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/pch/${set}.cpp)
    target_link_libraries(${name} PRIVATE qv_warnings ${ARGN})
    set(headers ${QV_PCH_CORE})
    if(set MATCHES "qt$")
        list(APPEND headers ${QV_PCH_QT})
    endif()
    if(set MATCHES "^test_")
        list(APPEND headers ${QV_PCH_TEST})
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

if(QV_PRECOMPILED_HEADERS)
    qv_add_pch_library(core)
    find_package(GTest REQUIRED)
    qv_add_pch_library(test_core GTest::gtest GTest::gmock)
    if(NOT QV_CORE_ONLY)
        qv_add_pch_library(qt Qt6::Widgets)
        # QtTest stays out: it reads the folders of each suite, which Qt defines per target.
        qv_add_pch_library(test_qt Qt6::Widgets GTest::gtest GTest::gmock)
    endif()
endif()

function(qv_precompile target set)
    if(QV_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM qv_pch_${set})
    endif()
endfunction()
