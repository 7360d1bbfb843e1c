# Registers a test executable's cases with CTest in groups, run after the executable is built
# (cmake -D PARAMETERS=<file> -P QvTestGroups.cmake). The parameters file sets:
#   EXECUTABLE    the test program
#   OUTPUT        the CTest script to write (add_test and set_tests_properties calls)
#   CASE_LABELS   a list of "regex=label" pairs: the label a case matching regex carries
#   CASE_REGEX    only the cases whose names ("<Suite>.<Case>") match it are registered (empty:
#                 every case)
#   LONG_REGEX    cases that take much longer than the others: each runs alone, started first
#   PREFIX        put before every CTest test's name
#   ENVIRONMENT   the environment every test runs with (a list of NAME=value)
#   LABELS        labels every test carries
#   GROUP_SIZE    the most cases a group holds
#   TIMEOUT       the seconds a test may run before CTest stops it (a group, or a long case)
#   SKIPPED_STATUS  the exit status of a test program in which cases skipped and none failed
#
# Every process a case starts in costs a fixed start-up (the sanitizers' and Qt's, and the leak
# check at its end), a third of a second to most of a second under the sanitizers, while most
# test suites (fixtures) hold only a few cases. So the cases other than the long ones run together
# in processes of at most GROUP_SIZE cases, those of one set of labels apart from the others (a
# tree that runs only the cases labelled `threads` runs no others): neighbouring suites of the
# executable share a group, named after them ("<Suite>+<Suite>...", so that `ctest -R <Suite>`
# still finds each, or "<Suite>.<Case>" when it holds one case); a suite of more than GROUP_SIZE
# cases of one set of labels has groups of its own, "<Suite>/<n>". A group passes when every case
# in it passes; when some skipped and none failed, its process names them and exits with the
# status that CTest reads as skipped (tests/support/SkippedCases.h), so that the group shows as
# skipped, whether it holds one case or many.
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
set(names "")  # the CTest names written so far

# The LABELS and ENVIRONMENT properties of a test carrying the labels in the list `labels`, with
# its timeout and its status for skipped cases.
function(qv_common_properties out labels)
    set(properties " TIMEOUT ${TIMEOUT} SKIP_RETURN_CODE ${SKIPPED_STATUS}")
    if(labels)
        string(APPEND properties " LABELS [==[${labels}]==]")
    endif()
    if(ENVIRONMENT)
        string(APPEND properties " ENVIRONMENT [==[${ENVIRONMENT}]==]")
    endif()
    set(${out} "${properties}" PARENT_SCOPE)
endfunction()

# Writes one CTest test running the cases named in the list `cases`, with the labels in the list
# `labels`. A name already taken gets "/2", "/3"... after it.
function(qv_write_group test_name cases labels extra_properties)
    set(unique "${test_name}")
    set(number 1)
    while("${unique}" IN_LIST names)
        math(EXPR number "${number} + 1")
        set(unique "${test_name}/${number}")
    endwhile()
    list(APPEND names "${unique}")
    list(JOIN cases ":" filter)
    qv_common_properties(common "${labels}")
    string(APPEND script "add_test([==[${PREFIX}${unique}]==] [==[${EXECUTABLE}]==] "
                         "[==[--gtest_filter=${filter}]==])\n"
                         "set_tests_properties([==[${PREFIX}${unique}]==] PROPERTIES"
                         "${common}${extra_properties})\n")
    set(script "${script}" PARENT_SCOPE)
    set(names "${names}" PARENT_SCOPE)
endfunction()

# The cases that do not run alone are packed by their labels (those of CASE_LABELS they match,
# beyond LABELS): the cases of one kind wait in a pack of their own, pack_cases_<kind> with the
# suites they come from in pack_suites_<kind>, <kind> being the labels joined by "_" ("none"
# without any). Larger groups start earlier (their COST is their count of cases), so that they
# do not hold up the end of a parallel run.

# Writes the pack of one kind as one group, named after its suites ("<Suite>+<Suite>..."), or
# after its case when it holds only one, and empties it.
macro(qv_flush_pack kind)
    list(LENGTH pack_cases_${kind} pack_count)
    if(pack_count EQUAL 1)
        qv_write_group("${pack_cases_${kind}}" "${pack_cases_${kind}}" "${pack_labels_${kind}}"
                       "")
    elseif(pack_count GREATER 1)
        list(JOIN pack_suites_${kind} "+" pack_name)
        qv_write_group("${pack_name}" "${pack_cases_${kind}}" "${pack_labels_${kind}}"
                       " COST ${pack_count}")
    endif()
    set(pack_suites_${kind} "")
    set(pack_cases_${kind} "")
endmacro()

# Adds the cases of one suite of one kind (the list named `cases`) to the kind's pack, writing the
# pack first when they would make it larger than GROUP_SIZE. A suite with more cases than that
# has groups of its own, "<Suite>/<n>", each of at most GROUP_SIZE cases.
macro(qv_pack_suite suite kind labels cases)
    list(LENGTH ${cases} suite_count)
    set(pack_labels_${kind} "${labels}")
    if(suite_count GREATER GROUP_SIZE)
        math(EXPR last "(${suite_count} - 1) / ${GROUP_SIZE}")
        foreach(group RANGE ${last})
            math(EXPR first "${group} * ${GROUP_SIZE}")
            list(SUBLIST ${cases} ${first} ${GROUP_SIZE} members)
            list(LENGTH members size)
            math(EXPR number "${group} + 1")
            qv_write_group("${suite}/${number}" "${members}" "${labels}" " COST ${size}")
        endforeach()
    elseif(suite_count GREATER 0)
        list(LENGTH pack_cases_${kind} pack_count)
        math(EXPR packed "${pack_count} + ${suite_count}")
        if(packed GREATER GROUP_SIZE)
            qv_flush_pack(${kind})
        endif()
        list(APPEND pack_suites_${kind} "${suite}")
        list(APPEND pack_cases_${kind} ${${cases}})
    endif()
endmacro()

# The labels a case carries: LABELS and those of CASE_LABELS whose regex matches its name.
function(qv_case_labels out name)
    set(labels "${LABELS}")
    foreach(pair IN LISTS CASE_LABELS)
        string(REGEX MATCH "^(.*)=([^=]*)$" parsed "${pair}")
        set(label_regex "${CMAKE_MATCH_1}")
        set(label "${CMAKE_MATCH_2}")
        if(name MATCHES "${label_regex}")
            list(APPEND labels "${label}")
        endif()
    endforeach()
    set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# Packs the cases of one suite gathered so far (suite_cases), kind by kind.
macro(qv_pack_gathered_suite)
    foreach(kind IN LISTS suite_kinds)
        qv_pack_suite("${suite}" "${kind}" "${kind_labels_${kind}}" suite_cases_${kind})
        set(suite_cases_${kind} "")
    endforeach()
    set(suite_kinds "")
endmacro()

set(suite "")
set(suite_kinds "")
set(kinds "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^ ")
        qv_pack_gathered_suite()
        string(REGEX REPLACE "\\.$" "" suite "${line}")
        continue()
    endif()
    string(STRIP "${line}" case)
    set(name "${suite}.${case}")
    if(case MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
        continue()
    endif()
    if(NOT CASE_REGEX STREQUAL "" AND NOT name MATCHES "${CASE_REGEX}")
        continue()
    endif()
    qv_case_labels(labels "${name}")
    # Long cases run alone, started first.
    if(NOT LONG_REGEX STREQUAL "" AND name MATCHES "${LONG_REGEX}")
        qv_write_group("${name}" "${name}" "${labels}" " COST 1000")
        continue()
    endif()
    list(JOIN labels "_" kind)
    if(kind STREQUAL "")
        set(kind none)
    endif()
    set(kind_labels_${kind} "${labels}")
    list(APPEND suite_cases_${kind} "${name}")
    if(NOT kind IN_LIST suite_kinds)
        list(APPEND suite_kinds "${kind}")
    endif()
    if(NOT kind IN_LIST kinds)
        list(APPEND kinds "${kind}")
    endif()
endforeach()
qv_pack_gathered_suite()
foreach(kind IN LISTS kinds)
    qv_flush_pack(${kind})
endforeach()

file(WRITE "${OUTPUT}.new" "${script}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
