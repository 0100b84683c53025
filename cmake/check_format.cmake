# Fails when a C++ file of the tree is not formatted as .clang-format says; `make format` mends
# it. Run as a test:
#   cmake -DCLANG_FORMAT=PROGRAM -DSOURCE=DIR -P cmake/check_format.cmake
# The files are those of a checkout that git tracks or does not ignore, else every .cpp and .h
# outside the build folders.
execute_process(COMMAND git ls-files --cached --others --exclude-standard "*.cpp" "*.h"
                WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE listed RESULT_VARIABLE git_status ERROR_QUIET)
if(git_status EQUAL 0)
  string(STRIP "${listed}" listed)
  string(REPLACE "\n" ";" files "${listed}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*.cpp ${SOURCE}/*.h)
  list(FILTER files EXCLUDE REGEX "^build")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} WORKING_DIRECTORY ${SOURCE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "files above are not formatted as .clang-format says: run `make format`")
endif()
