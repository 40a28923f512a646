# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): the times in a Debian
# package are those of the last commit, as Debian's reproducible builds set SOURCE_DATE_EPOCH,
# so that two packages of the same sources are the same bytes. One set already is kept; sources
# without their git history take the date of the changelog's entry.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source ${CPACK_ELOJELVALTAS_SOURCE_DIR})
  set(epoch "")
  if(EXISTS ${source}/.git)
    execute_process(COMMAND git -C ${source} log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(STRINGS ${source}/doc/changelog signed REGEX "^ -- ")
    string(REGEX REPLACE "^ -- .*  " "" date "${signed}")
    execute_process(COMMAND date -d "${date}" +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
