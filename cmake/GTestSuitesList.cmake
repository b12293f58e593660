# Run by CTest through pel_add_test_suites: lists the suites of PROGRAM and writes to OUTPUT one
# add_test per suite, named PREFIX<Suite>, with ENVIRONMENT and TIMEOUT as its properties; a suite
# named in SPLIT (Suite=parts) gets one add_test per part instead.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()

foreach(split IN LISTS SPLIT)
  if(NOT split MATCHES "^([^=]+)=([1-9][0-9]*)$")
    message(FATAL_ERROR "SPLIT takes Suite=parts, not ${split}")
  endif()
  set(parts_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

set(script "")
# One add_test: name, the suite's filter, the environment and what else its properties hold.
macro(suite_test name suite environment extra)
  string(APPEND script
    "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  if(NOT "${environment}" STREQUAL "")
    string(APPEND script " ENVIRONMENT [==[${environment}]==]")
  endif()
  if(TIMEOUT)
    string(APPEND script " TIMEOUT ${TIMEOUT}")
  endif()
  string(APPEND script "${extra})\n")
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Instance/Suite.", perhaps with a
  # "# TypeParam" note); test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(FIND LONG "${suite}" long_index)
    if(DEFINED parts_${suite})
      set(parts ${parts_${suite}})
      math(EXPR last "${parts} - 1")
      foreach(index RANGE ${last})
        math(EXPR part "${index} + 1")
        set(environment "${ENVIRONMENT}")
        list(APPEND environment GTEST_TOTAL_SHARDS=${parts} GTEST_SHARD_INDEX=${index})
        suite_test("${PREFIX}${suite}/${part}" "${suite}" "${environment}" " COST 500")
      endforeach()
    elseif(LONG STREQUAL "ALL" OR NOT long_index EQUAL -1)
      suite_test("${PREFIX}${suite}" "${suite}" "${ENVIRONMENT}" " COST 100")
    else()
      suite_test("${PREFIX}${suite}" "${suite}" "${ENVIRONMENT}" "")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
