# Runs falbrik-replay once and checks its exit status, its standard output,
# its standard error and the game it saved.
#   -DPROGRAM=path -DARGS="a|b|c" [-DSTDIN=file] -DSTATUS=n [-DSTDOUT=line]
#   [-DSTDERR=regex] [-DOUT=path -DEXPECT_OUT=file | -DOUT=path -DNO_OUT=1]
string(REPLACE "|" ";" arguments "${ARGS}")
if(DEFINED OUT)
  file(REMOVE "${OUT}")
endif()
if(NOT DEFINED STDIN)
  set(STDIN /dev/null)
endif()
execute_process(COMMAND "${PROGRAM}" ${arguments}
  INPUT_FILE "${STDIN}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED STDOUT AND NOT out STREQUAL "${STDOUT}\n")
  message(FATAL_ERROR "stdout:\n${out}expected:\n${STDOUT}\nstderr: ${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr:\n${err}does not match: ${STDERR}")
endif()
if(DEFINED EXPECT_OUT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${EXPECT_OUT}" RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${OUT} differs from ${EXPECT_OUT}")
  endif()
endif()
if(NO_OUT AND EXISTS "${OUT}")
  message(FATAL_ERROR "${OUT} was written although the run failed")
endif()
