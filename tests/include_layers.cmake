# Run by ctest as `cmake -DSRC=<src folder> -P include_layers.cmake`: every header of the program a
# file under src/ includes (in quotes or in angle brackets, however the line is spaced) is in its own
# folder or a folder of a lower layer, so nothing includes upward.
# The layers, lowest first ("|" joins the folders of one layer, which do not include each other).
# A folder that stands in no layer fails the check, so a new folder is placed here when it is made.
set(layers
  "core"
  "data"
  "solver/state"
  "solver/rules"
  "solver/notes"
  "solver/output"
  "solver/driver"
  "solver/stored"
  "solver/entries|platform"
  "platform/testing|input"
  "results|entry/common"
  "entry/single|entry/successive"
  "case_run"
  "training"
  "shell"
)

include(${CMAKE_CURRENT_LIST_DIR}/include_lines.cmake)

# The layer of `folder`, counted from 1; 0 when it stands in none.
function(layer_of folder out)
  set(rank 0)
  foreach(layer ${layers})
    math(EXPR rank "${rank} + 1")
    if(folder MATCHES "^(${layer})$")
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 0 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.hpp ${SRC}/*.cpp)
set(faults "")
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  layer_of("${folder}" own)
  if(own EQUAL 0)
    string(APPEND faults "\n  src/${file}: src/${folder} stands in no layer of tests/include_layers.cmake")
    continue()
  endif()
  read_includes(${SRC}/${file} ${SRC} includes others)
  foreach(included ${includes})
    get_filename_component(included_folder ${included} DIRECTORY)
    if(included_folder STREQUAL folder)
      continue()
    endif()
    layer_of("${included_folder}" rank)
    if(rank EQUAL 0 OR NOT rank LESS own)
      string(APPEND faults "\n  src/${file} includes ${included}, which is not below src/${folder}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that go upward or sideways:${faults}")
endif()
