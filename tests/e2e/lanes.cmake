# Read by CTest each time it runs (a test include file of the tests' folder): how many
# end-to-end tests may run at once on the processors this run has, as a resource of that many
# slots that each end-to-end test takes one of. Counted when the tests run, not when the build
# is configured, so a run pinned to two of a larger machine's processors (taskset) counts two.
# A lane per processor, and at most two: an end-to-end test mostly waits for its program (its
# sounds, its windows), so two of them side by side keep two processors less than half busy, and
# every test waits for the state it acts on rather than for a time.
execute_process(COMMAND nproc OUTPUT_VARIABLE e2e_processors OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE e2e_nproc_status)
if(NOT e2e_nproc_status EQUAL 0 OR NOT e2e_processors MATCHES "^[0-9]+$")
  cmake_host_system_information(RESULT e2e_processors QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(e2e_lanes "${e2e_processors}")
if(e2e_lanes LESS 1)
  set(e2e_lanes 1)
elseif(e2e_lanes GREATER 2)
  set(e2e_lanes 2)
endif()
# This file is copied into the build's test folder, where the slots' file is written: one per count,
# written whole under another name first, so runs side by side never read a half-written one.
set(e2e_slots "${CMAKE_CURRENT_LIST_DIR}/e2e-lanes-${e2e_lanes}.json")
if(NOT EXISTS "${e2e_slots}")
  string(RANDOM LENGTH 8 e2e_suffix)
  file(WRITE "${e2e_slots}.${e2e_suffix}"
    "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"e2e_lanes\": [{\"id\": \"display\", \"slots\": ${e2e_lanes}}]}]}\n")
  file(RENAME "${e2e_slots}.${e2e_suffix}" "${e2e_slots}")
endif()
# A resource file given to ctest on its command line still wins.
set(CTEST_RESOURCE_SPEC_FILE "${e2e_slots}")
