# A test (cmake -DNM=... -DOBJECT=... -P filecalls.cmake): the 32-bit ARM object of the program
# calls the forms of open, fstat, lseek, mmap and posix_fadvise that take 64-bit sizes and
# offsets, and none of those that take 32-bit ones, with which a file of 2 GiB or more cannot be
# opened, sized, mapped or asked for there.
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND ${NM} -u -P ${OBJECT} OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -u ${OBJECT} failed")
endif()
string(REGEX MATCHALL "[^ \n]+ U" calls "${listed}")
foreach(call open fstat lseek mmap posix_fadvise)
  if(NOT "${call}64 U" IN_LIST calls)
    message(FATAL_ERROR "${OBJECT} does not call ${call}64")
  endif()
  if("${call} U" IN_LIST calls)
    message(FATAL_ERROR "${OBJECT} calls ${call}, which takes 32-bit sizes and offsets")
  endif()
endforeach()
