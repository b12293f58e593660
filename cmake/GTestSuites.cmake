# One CTest test per Google Test suite rather than per test: a suite's tests share one process,
# so a fixture made in SetUpTestSuite is made once for the suite, and the program's start-up
# (Qt, fonts) is paid once per suite. The suites are listed when CTest runs, not at build time,
# so a build never runs the tests; the list is made again only when the program is newer.
#
# pel_add_test_suites(<target> PREFIX <prefix> [ENVIRONMENT <VAR=value>...] [TIMEOUT <seconds>]
#                     [SPLIT <Suite>=<parts>...] [LONG <Suite>...|ALL])
# adds <prefix><Suite> for each suite, running the program with --gtest_filter=<Suite>.*.
# A suite named in SPLIT, whose tests are independent and long, becomes <parts> CTest tests,
# <prefix><Suite>/1 to /<parts>, each running its share of the tests (Google Test's sharding), so
# that parallel CTest runs the parts side by side; they are started before the short suites.
# A suite named in LONG (ALL: every suite of the program) takes tens of seconds, mostly waiting for
# its sounds: it is started after the parts and before the short suites, so that a run does not end
# on one of them alone. A run's own times replace this order once it has them (CTestCostData.txt).
set(PEL_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)

function(pel_add_test_suites target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "ENVIRONMENT;SPLIT;LONG" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(tests_file "${base}_suites.cmake")
  set(include_file "${base}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"$<TARGET_FILE:${target}>\")
  if(NOT EXISTS \"${tests_file}\" OR NOT \"${tests_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\"
     OR NOT \"${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\"
      \"-DPROGRAM=$<TARGET_FILE:${target}>\" \"-DPREFIX=${arg_PREFIX}\" \"-DOUTPUT=${tests_file}\"
      \"-DENVIRONMENT=${arg_ENVIRONMENT}\" \"-DTIMEOUT=${arg_TIMEOUT}\" \"-DSPLIT=${arg_SPLIT}\" \"-DLONG=${arg_LONG}\"
      \"-DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}\"
      -P \"${PEL_GTEST_SUITES_SCRIPT}\" RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
      message(FATAL_ERROR \"could not list the test suites of ${target}\")
    endif()
  endif()
  include(\"${tests_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
