# Run by ctest as `cmake -DCHECKS=<tests folder> -DLINKS=<build>/library_links.cmake -DWORK=<scratch
# folder> -P include_checks_test.cmake`: the layering check (include_layers.cmake) and the link check
# (library_links.cmake) tried on a small tree of two folders, core below shell, each with one file
# whose include line is written in one of the ways the compiler reads.
include(${LINKS})  # where Qt's module headers are (QT_INCLUDE_DIRS)
set(qt_include_dirs ${QT_INCLUDE_DIRS})
set(tree ${WORK}/src)
set(failures "")

# The tree: core/x.hpp, core/x.cpp, shell/y.hpp and shell/y.cpp; `file` (one of the .cpp) holds
# `line` alone.
function(write_tree file line)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/core/x.hpp "#pragma once\n")
  file(WRITE ${tree}/core/x.cpp "\n")
  file(WRITE ${tree}/shell/y.hpp "#pragma once\n")
  file(WRITE ${tree}/shell/y.cpp "\n")
  file(WRITE ${tree}/${file} "${line}\n")
endfunction()

# Runs `script` with `define`; `fault` is the text its failure must hold, or "-" when it must pass.
function(expect what script define fault)
  execute_process(COMMAND ${CMAKE_COMMAND} ${define} -P ${CHECKS}/${script} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(fault STREQUAL "-")
    if(NOT code EQUAL 0)
      set(failures "${failures}\n  ${what}: refused, but should pass:\n${out}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${out}" "${fault}" at)
    if(code EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n  ${what}: should fail with \"${fault}\", but ended ${code}:\n${out}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Layering: file | include line | the fault told ("-" for none).
set(upward "src/core/x.cpp includes shell/y.hpp, which is not below src/core")
set(layer_cases
  "core/x.cpp|#include \"shell/y.hpp\"|${upward}"
  "core/x.cpp|#include <shell/y.hpp>|${upward}"
  "core/x.cpp|#  include \"shell/y.hpp\"|${upward}"
  "core/x.cpp|# include <shell/y.hpp>|${upward}"
  "core/x.cpp|  #\tinclude<shell/y.hpp>|${upward}"
  "core/x.cpp|#include \"core/x.hpp\"|-"
  "core/x.cpp|#include <QString>|-"
  "core/x.cpp|#include <vector>|-"
  "core/x.cpp|// #include <shell/y.hpp>|-"
  "shell/y.cpp|#include <core/x.hpp>|-"
  "shell/y.cpp|#   include \"core/x.hpp\"|-"
)
foreach(case ${layer_cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 fault)
  write_tree(${file} "${line}")
  expect("layers, ${file}: ${line}" include_layers.cmake -DSRC=${tree} "${fault}")
endforeach()

# Links: the include line of shell/y.cpp | what the shell library links ("-" for nothing) | the
# fault told ("-" for none). The core library links nothing.
set(unlinked_core "tarnafal_shell includes, but does not link PRIVATE: tarnafal_core")
set(unlinked_qt "tarnafal_shell includes, but does not link PRIVATE: Qt6::Core")
set(link_cases
  "#include \"core/x.hpp\"|tarnafal_core|-"
  "#include <core/x.hpp>|tarnafal_core|-"
  "# include \"core/x.hpp\"|tarnafal_core|-"
  "#  include <core/x.hpp>|tarnafal_core|-"
  "#include <core/x.hpp>|-|${unlinked_core}"
  "#  include \"core/x.hpp\"|-|${unlinked_core}"
  "#include <QString>|Qt6::Core|-"
  "#  include <QString>|Qt6::Core|-"
  "# include <QString>|-|${unlinked_qt}"
  "#include <vector>|-|-"
)
foreach(case ${link_cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 line)
  list(GET fields 1 links)
  list(GET fields 2 fault)
  if(links STREQUAL "-")
    set(links "")
  endif()
  write_tree(shell/y.cpp "${line}")
  set(text "set(SRC [[${tree}]])\nset(QT_INCLUDE_DIRS [[${qt_include_dirs}]])\n")
  string(APPEND text "set(FOLDER_LIBRARIES [[core=tarnafal_core;shell=tarnafal_shell]])\n")
  string(APPEND text "set(LIBRARIES [[tarnafal_core;tarnafal_shell]])\n")
  foreach(folder core shell)
    set(library tarnafal_${folder})
    string(APPEND text "set(${library}_DIR [[${tree}/${folder}]])\n")
  endforeach()
  string(APPEND text "set(tarnafal_core_SOURCES [[x.cpp]])\nset(tarnafal_shell_SOURCES [[y.cpp]])\n")
  string(APPEND text "set(tarnafal_core_LINKS [[]])\nset(tarnafal_core_INTERFACE [[]])\n")
  string(APPEND text "set(tarnafal_shell_LINKS [[${links}]])\nset(tarnafal_shell_INTERFACE [[]])\n")
  file(WRITE ${WORK}/library_links.cmake "${text}")
  expect("links, shell/y.cpp: ${line} (links: ${links})" library_links.cmake -DLINKS=${WORK}/library_links.cmake
         "${fault}")
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "The include checks read include lines wrongly:${failures}")
endif()
