# Run at install time: writes the desktop entry and installs it. A desktop's menu
# does not always search ~/.local/bin, so Exec names the installed program by its
# absolute path, which is known only once the install prefix is.
function(serevane_install_desktop_entry template staging program destination)
  set(exec "${CMAKE_INSTALL_PREFIX}/${program}")
  if(exec MATCHES "[\r\n]")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path holds a line break: ${exec}")
  endif()
  # Quoted as freedesktop.org's desktop entry standard asks: % is doubled everywhere; a
  # path holding a character reserved in Exec goes in double quotes, in which
  # " ` $ \ take a backslash; and a value's own backslashes are doubled.
  string(REPLACE "%" "%%" exec "${exec}")
  set(quote FALSE)
  foreach(reserved " " "\t" "\"" "'" "\\" ">" "<" "~" "|" "&" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${exec}" "${reserved}" at)
    if(NOT at EQUAL -1)
      set(quote TRUE)
    endif()
  endforeach()
  string(FIND "${exec}" ";" at)
  if(NOT at EQUAL -1)
    set(quote TRUE)
  endif()
  if(quote)
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "\\" "\\\\" SEREVANE_EXEC "${exec}")

  # One staging file per destination, so two installs at once do not share it.
  string(MD5 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  configure_file("${template}" "${staging}/${key}/serevane.desktop" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}" TYPE FILE
       FILES "${staging}/${key}/serevane.desktop")
endfunction()
