# Files compiled several to a unit: each unit paid some 10 to 14 s of its own (loading the
# precompiled header, the Qt and program headers, their templates) for a few seconds of its own
# code, and most units were like that.
#
# pel_unity(<target>) compiles the target's files eight to a unit: the test programs, whose files
# keep their helpers in a namespace named after the file.
#
# pel_unity(<target> GROUPS <file>) takes the units from <file> (relative to the calling folder), a
# list of pel_unity_group(<target> <name> <file>...) that cmake/unity_clashes.py writes from the
# files' own names: what a file declares for itself (its unnamed namespace's helpers and constants,
# its statics, macros and using-directives) reaches the files after it in a unit, so two files
# where one names what the other declares so go into different units, and a file that declares so
# a name that a header of the program it does not include declares too stays alone. A file in no unit (a new one, until the script runs
# again) is compiled alone.
option(PELMARIN_UNITY_BUILD "Compile the files of the program and of its tests several to a unit" ON)

function(pel_unity target)
  if(NOT PELMARIN_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(arg "" "GROUPS" "" ${ARGN})
  if(arg_GROUPS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${arg_GROUPS})
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

function(pel_unity_group target name)
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${name})
endfunction()
