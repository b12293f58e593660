# Files compiled several to a unit: each unit paid some 10 to 14 s of its own (loading the
# precompiled header, the Qt and program headers, their templates) for a few seconds of its own
# code, and most units were like that.
#
# pel_unity(<target> [ALONE <file>...]) compiles the target's files eight to a unit, but for the
# files named (relative to the calling folder): those whose file-level names could meet another
# file's in a unit. That is a helper or constant of its unnamed namespace named as one of another
# file's of the target or of a header (in a unit it would clash, or draw the other file's calls to
# itself), a using-directive or a macro (they would reach the files after it). A test file instead
# keeps such helpers in a namespace named after it.
option(PELMARIN_UNITY_BUILD "Compile the files of the program and of its tests several to a unit" ON)

function(pel_unity target)
  if(NOT PELMARIN_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "ALONE" ${ARGN})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(arg_ALONE)
    list(TRANSFORM arg_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_source_files_properties(${arg_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
