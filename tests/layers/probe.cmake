# Builds one layering probe and checks the outcome: "found" means the probe must
# build; "missing" means it must fail, and fail because its one header is not
# found, not for any other reason.
#   cmake -D build_dir=... -D config=... -D target=... -D expect=found|missing
#         -D headers=a.h,b.h -P probe.cmake
string(REPLACE "," ";" headers "${headers}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${build_dir} --config "${config}" --target ${target}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(expect STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${target} includes ${headers} and should build, but did not:\n${output}")
  endif()
  message(STATUS "${target} builds: it sees ${headers}")
  return()
endif()

if(result EQUAL 0)
  message(FATAL_ERROR "${target} includes ${headers} from a layer below it and built:\n${output}")
endif()
string(REPLACE "." "\\." pattern "${headers}")
# GCC, Clang and MSVC word it in these ways.
if(NOT output MATCHES "${pattern}: No such file or directory"
   AND NOT output MATCHES "'${pattern}' file not found"
   AND NOT output MATCHES "Cannot open include file: '${pattern}'")
  message(FATAL_ERROR "${target} failed, but not because ${headers} is not found:\n${output}")
endif()
message(STATUS "${target} cannot build: ${headers} is not found from that layer")
