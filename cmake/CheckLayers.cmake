# The engine's areas stand in layers: an area may include its own headers and those of areas
# on lower layers, never one on its own layer or above, and never a game header. Run by CTest
# (cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake); each breach is one line.
#
# A new area of src/platform/ takes its place here, or the check fails on it.
set(BRIMFOLD_LAYERS
  "math"
  "core"
  "storage;services;audio;physics"
  "animation"
  "ui"
  "render"
  "runtime")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<the checkout>")
endif()
set(platform ${SOURCE_DIR}/src/platform)

set(rank 0)
foreach(layer IN LISTS BRIMFOLD_LAYERS)
  foreach(area IN LISTS layer)
    set(rank_${area} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(breaches)
file(GLOB areas RELATIVE ${platform} LIST_DIRECTORIES true ${platform}/*)
foreach(area IN LISTS areas)
  if(NOT IS_DIRECTORY ${platform}/${area})
    continue()
  endif()
  if(NOT DEFINED rank_${area})
    list(APPEND breaches "src/platform/${area}/ has no layer in cmake/CheckLayers.cmake")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${platform}/${area}/*.h ${platform}/${area}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      if(target MATCHES "^platform/([^/]+)/")
        set(to ${CMAKE_MATCH_1})
        if(to STREQUAL area)
          continue()
        endif()
        if(NOT DEFINED rank_${to})
          list(APPEND breaches "${file}: includes ${target}, an area with no layer")
        elseif(NOT rank_${to} LESS rank_${area})
          list(APPEND breaches "${file}: includes ${target}, which is not below ${area}/")
        endif()
      elseif(target MATCHES "/")
        list(APPEND breaches "${file}: includes ${target}, which is not an engine header")
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n" text)
  message(FATAL_ERROR "Engine layers broken:\n${text}")
endif()
message(STATUS "Engine layers hold")
