# Registers a test executable's cases with CTest in groups, run after the executable is built
# (cmake -D PARAMETERS=<file> -P QvTestGroups.cmake). The parameters file sets:
#   EXECUTABLE    the test program
#   OUTPUT        the CTest script to write (add_test and set_tests_properties calls)
#   SOLO_REGEX    cases that run alone, each its own CTest test (threaded and long cases)
#   SOLO_LABELS   a list of "regex=label" pairs: the label a solo case matching regex carries
#   LONG_REGEX    solo cases that take much longer than the others (CTest starts them first)
#   PREFIX        put before every CTest test's name
#   ENVIRONMENT   the environment every test runs with (a list of NAME=value)
#   LABELS        labels every test carries
#   GROUP_SIZE    the most cases a group holds
#
# Every process a case starts in costs a fixed start-up (the sanitizers' and Qt's); the other
# cases of one test suite (fixture) run together in one process, in groups of at most
# GROUP_SIZE cases, named "<Suite>" or "<Suite>/<n>" when the suite is split. A group passes
# when every case in it passes or is skipped; a case that runs alone shows as skipped in CTest
# when it skips.
cmake_minimum_required(VERSION 3.25)
include(${PARAMETERS})

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# Parameters and types are shown after "#"; the names themselves hold no ";" or spaces.
string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "# Written by QvTestGroups.cmake for ${EXECUTABLE}.\n")
set(common_properties "")
if(LABELS)
    string(APPEND common_properties " LABELS [==[${LABELS}]==]")
endif()
if(ENVIRONMENT)
    string(APPEND common_properties " ENVIRONMENT [==[${ENVIRONMENT}]==]")
endif()

# Writes one CTest test running the cases named in the list `cases`.
function(qv_write_group test_name cases extra_properties)
    list(JOIN cases ":" filter)
    string(APPEND script "add_test([==[${PREFIX}${test_name}]==] [==[${EXECUTABLE}]==] "
                         "[==[--gtest_filter=${filter}]==])\n")
    if(NOT "${common_properties}${extra_properties}" STREQUAL "")
        string(APPEND script "set_tests_properties([==[${PREFIX}${test_name}]==] PROPERTIES"
                             "${common_properties}${extra_properties})\n")
    endif()
    set(script "${script}" PARENT_SCOPE)
endfunction()

# Writes the groups of one suite's cases that do not run alone.
function(qv_write_suite suite cases)
    list(LENGTH cases count)
    if(count EQUAL 0)
        return()
    endif()
    if(count EQUAL 1)
        qv_write_group("${cases}" "${cases}" " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
        set(script "${script}" PARENT_SCOPE)
        return()
    endif()
    math(EXPR groups "(${count} + ${GROUP_SIZE} - 1) / ${GROUP_SIZE}")
    math(EXPR last "${groups} - 1")
    foreach(group RANGE ${last})
        math(EXPR first "${group} * ${GROUP_SIZE}")
        list(SUBLIST cases ${first} ${GROUP_SIZE} members)
        if(groups EQUAL 1)
            set(name "${suite}")
        else()
            math(EXPR number "${group} + 1")
            set(name "${suite}/${number}")
        endif()
        # Larger groups start earlier, so that they do not hold up the end of a parallel run.
        list(LENGTH members size)
        qv_write_group("${name}" "${members}" " COST ${size}")
    endforeach()
    set(script "${script}" PARENT_SCOPE)
endfunction()

set(suite "")
set(grouped "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^ ")
        qv_write_suite("${suite}" "${grouped}")
        string(REGEX REPLACE "\\.$" "" suite "${line}")
        set(grouped "")
        continue()
    endif()
    string(STRIP "${line}" case)
    set(name "${suite}.${case}")
    if(case MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
        continue()
    endif()
    if(NOT SOLO_REGEX STREQUAL "" AND name MATCHES "${SOLO_REGEX}")
        set(properties " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
        if(NOT LONG_REGEX STREQUAL "" AND name MATCHES "${LONG_REGEX}")
            string(APPEND properties " COST 1000")
        endif()
        set(solo_labels "${LABELS}")
        foreach(pair IN LISTS SOLO_LABELS)
            string(REGEX MATCH "^(.*)=([^=]*)$" parsed "${pair}")
            set(label_regex "${CMAKE_MATCH_1}")
            set(label "${CMAKE_MATCH_2}")
            if(name MATCHES "${label_regex}")
                list(APPEND solo_labels "${label}")
            endif()
        endforeach()
        set(saved_common "${common_properties}")
        set(common_properties "")
        if(solo_labels)
            string(APPEND common_properties " LABELS [==[${solo_labels}]==]")
        endif()
        if(ENVIRONMENT)
            string(APPEND common_properties " ENVIRONMENT [==[${ENVIRONMENT}]==]")
        endif()
        qv_write_group("${name}" "${name}" "${properties}")
        set(common_properties "${saved_common}")
        continue()
    endif()
    list(APPEND grouped "${name}")
endforeach()
qv_write_suite("${suite}" "${grouped}")

file(WRITE "${OUTPUT}.new" "${script}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
