# Fails when a file under src/ includes a header of a higher layer than its own.
#   cmake -D SOURCE_DIR=<top> -D LAYERS=<dir,dir,...> -P CheckLayers.cmake
# LAYERS is the top CMakeLists' DD_LAYERS, lowest first, joined with commas. A file belongs to
# the longest layer folder its path starts with (src/content/sound before src/content); a file
# in no layer folder, or an include that names no file of src/, is not judged.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" layers "${LAYERS}")
list(LENGTH layers layer_count)
if(layer_count EQUAL 0)
  message(FATAL_ERROR "layers: no layer list given")
endif()

# The index in `layers` of the layer a path relative to the top belongs to, or -1.
function(layer_of path out)
  set(best -1)
  set(best_length 0)
  set(index 0)
  foreach(dir IN LISTS layers)
    string(LENGTH "${dir}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${dir}/" AND length GREATER best_length)
      set(best ${index})
      set(best_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/src/*.in)
set(faults "")
foreach(file IN LISTS sources)
  layer_of("${file}" own)
  if(own LESS 0)
    continue()
  endif()
  list(GET layers ${own} own_name)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("src/${header}" target)
    if(target GREATER own)
      list(GET layers ${target} target_name)
      string(APPEND faults "  ${file} (${own_name}) includes ${header} (${target_name})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "layers: includes that reach upward; a layer may use only the ones "
                      "listed before it in DD_LAYERS:\n${faults}")
endif()
list(LENGTH sources file_count)
message(STATUS "layers: ${file_count} files, every include within its layer or below")
