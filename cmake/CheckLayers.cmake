# The folders of src/ stand in layers, from the bottom up: a folder may include its own headers
# and those of folders on lower layers, never one on its own layer or above. Folders written
# together on one line (separated by spaces) share a layer and so never include each other.
#
#   the engine (src/platform/<area>/): its areas in BRIMFOLD_LAYERS, and never a game header;
#   the game (src/<folder>/): its folders in BRIMFOLD_GAME_LAYERS, all of them above the engine,
#   whose headers any game folder may include.
#
# Run by CTest (cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake); each breach is one
# line. A new area of src/platform/ or a new folder of src/ takes its place here, or the check
# fails on it. docs/architecture.md explains the order.
set(BRIMFOLD_LAYERS
  "math"
  "core"
  "storage"
  "services audio physics"
  "animation"
  "ui"
  "render"
  "runtime")

set(BRIMFOLD_GAME_LAYERS
  "events localisation ui"
  "presentation"
  "config"
  "control"
  "services"
  "monetisation"
  "session"
  "economy level"
  "store tutorial"
  "flow"
  "devtools"
  "bot capture"
  "scene"
  "app"
  "studio")

cmake_policy(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<the checkout>")
endif()
set(src ${SOURCE_DIR}/src)
set(platform ${src}/platform)

# rank_<prefix><name>: the layer of each area (prefix "engine_") and game folder ("game_").
function(rank_layers prefix)
  set(rank 0)
  foreach(layer IN LISTS ARGN)
    string(REPLACE " " ";" names "${layer}")
    foreach(name IN LISTS names)
      set(rank_${prefix}${name} ${rank} PARENT_SCOPE)
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
endfunction()
rank_layers(engine_ ${BRIMFOLD_LAYERS})
rank_layers(game_ ${BRIMFOLD_GAME_LAYERS})
set(rank_game_platform -1)  # the engine, below every game folder

# The quoted includes of `file` (relative to SOURCE_DIR), one target per entry.
function(quoted_includes file out)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(targets)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    list(APPEND targets "${target}")
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Each file of `folder` (under `root`, shown as `shown`) against the ranks of `prefix`: the
# include pattern `pattern` names the folder an include reaches in its first group; `other`
# says what to make of an include the pattern does not match ("engine": a breach when it names
# a folder, i.e. a game header; "game": always a breach, as every game include names its folder).
function(check_folders root shown prefix pattern other)
  set(found ${breaches})
  file(GLOB folders RELATIVE ${root} LIST_DIRECTORIES true ${root}/*)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${root}/${folder} OR (prefix STREQUAL "game_" AND folder STREQUAL "platform"))
      continue()
    endif()
    if(NOT DEFINED rank_${prefix}${folder})
      list(APPEND found "${shown}${folder}/ has no layer in cmake/CheckLayers.cmake")
      continue()
    endif()
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    foreach(file IN LISTS files)
      quoted_includes(${file} targets)
      foreach(target IN LISTS targets)
        if(target MATCHES "${pattern}")
          set(to ${CMAKE_MATCH_1})
          if(to STREQUAL folder)
            continue()
          endif()
          if(NOT DEFINED rank_${prefix}${to})
            list(APPEND found "${file}: includes ${target}, a folder with no layer")
          elseif(NOT rank_${prefix}${to} LESS rank_${prefix}${folder})
            list(APPEND found "${file}: includes ${target}, which is not below ${folder}/")
          endif()
        elseif(other STREQUAL "engine" AND target MATCHES "/")
          list(APPEND found "${file}: includes ${target}, which is not an engine header")
        elseif(other STREQUAL "game")
          list(APPEND found "${file}: includes ${target}, which names no folder of src/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(breaches "${found}" PARENT_SCOPE)
endfunction()

set(breaches)
check_folders(${platform} "src/platform/" engine_ "^platform/([^/]+)/" engine)
check_folders(${src} "src/" game_ "^([^/]+)/" game)

if(breaches)
  list(JOIN breaches "\n" text)
  message(FATAL_ERROR "Layers broken:\n${text}")
endif()
message(STATUS "Engine and game layers hold")
