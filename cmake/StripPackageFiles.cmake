# Run by CPack on the staged files before the package is made: the programs lose the sections
# that "strip" alone leaves (the compiler's .comment, .note), as Debian's dh_strip does it.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}" OR NOT EXISTS "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_STRIP_PROGRAM}" --remove-section=.comment --remove-section=.note "${path}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Could not strip ${path}")
    endif()
  endif()
endforeach()
