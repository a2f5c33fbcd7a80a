# The copy of a vendored Bible that the build reads: cmake -DSOURCE=DIR
# -DCORRECTIONS=FILE -DOUT=DIR -P Prepare.cmake copies the files of SOURCE
# into OUT (emptied first), then applies the corrections of CORRECTIONS, a
# list of correct(FILE WRONG RIGHT): each WRONG text must occur exactly once
# in its file, so that a correction never lands elsewhere nor goes unnoticed
# when the source changes.
cmake_minimum_required(VERSION 3.25)
foreach(variable SOURCE CORRECTIONS OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Prepare.cmake: ${variable} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(COPY "${SOURCE}/" DESTINATION "${OUT}")

function(correct name wrong right)
  set(path "${OUT}/${name}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "correction: no file ${name} in ${SOURCE}")
  endif()
  file(READ "${path}" text)
  string(LENGTH "${wrong}" length)
  string(FIND "${text}" "${wrong}" first)
  if(first EQUAL -1)
    message(FATAL_ERROR "correction: « ${wrong} » is not in ${name}")
  endif()
  math(EXPR after "${first} + ${length}")
  string(SUBSTRING "${text}" ${after} -1 rest)
  string(FIND "${rest}" "${wrong}" again)
  if(NOT again EQUAL -1)
    message(FATAL_ERROR "correction: « ${wrong} » is in ${name} more than once")
  endif()
  string(SUBSTRING "${text}" 0 ${first} before)
  file(WRITE "${path}" "${before}${right}${rest}")
endfunction()

include("${CORRECTIONS}")
