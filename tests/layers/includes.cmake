# The include path keeps each layer to its own and the lower layers' headers; a
# quoted include that climbs out of its folder ("../") or names an absolute
# path would go round it, so none may.
#   cmake -D sources=<file listing one source per line> -P includes.cmake
file(STRINGS "${sources}" files)
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"(\\.\\./|\\./|/)" OR line MATCHES "/\\.\\./")
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes that go round the layers' include paths:${found}")
endif()
list(LENGTH files count)
message(STATUS "The includes of ${count} source files are relative to src/")
