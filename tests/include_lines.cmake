# The include lines of a file of src/ as the compiler reads them, for the layering check
# (include_layers.cmake) and the link check (library_links.cmake), so that both read the same lines:
# blanks may stand before the "#" and between it and "include", and a header of the program may be
# named in angle brackets as well as in quotes.
set(include_directive "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")

# read_includes(<file> <src folder> <ours> <others>): <ours> := the program's headers the file
# includes, as paths under src/: every name in quotes, and a name in angle brackets that src/ holds;
# <others> := the other names in angle brackets (Qt's, the system's).
function(read_includes file src ours others)
  file(STRINGS ${file} lines REGEX "${include_directive}")
  set(own "")
  set(foreign "")
  foreach(line ${lines})
    string(REGEX MATCH "${include_directive}" directive "${line}")
    set(named "${CMAKE_MATCH_1}")
    string(LENGTH "${named}" length)
    math(EXPR length "${length} - 2")
    string(SUBSTRING "${named}" 1 ${length} header)
    if(named MATCHES "^\"" OR (EXISTS ${src}/${header} AND NOT IS_DIRECTORY ${src}/${header}))
      list(APPEND own ${header})
    else()
      list(APPEND foreign ${header})
    endif()
  endforeach()
  set(${ours} ${own} PARENT_SCOPE)
  set(${others} ${foreign} PARENT_SCOPE)
endfunction()
