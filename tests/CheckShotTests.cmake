# Fails when a test named in the "shots" list is no longer in the editor test program, as after a
# rename: CTest would skip the name silently and its pictures would drop out of every comparison.
#   cmake -DTEST_PROGRAM=<program> -DSHOT_TESTS=<a,b,...> -P CheckShotTests.cmake
cmake_minimum_required(VERSION 3.22)
string(REPLACE "," ";" SHOT_TESTS "${SHOT_TESTS}")

execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result})")
endif()

# gtest lists "Suite." on a line of its own, then each test indented below it.
string(REPLACE "\n" ";" lines "${listing}")
set(known)
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_]+)")
        list(APPEND known "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(missing)
foreach(name IN LISTS SHOT_TESTS)
    if(NOT name IN_LIST known)
        list(APPEND missing "${name}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "the \"shots\" list names tests the editor program does not have:\n  ${text}")
endif()
list(LENGTH SHOT_TESTS count)
message(STATUS "all ${count} tests of the \"shots\" list exist")
