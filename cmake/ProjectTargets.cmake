# Helpers shared by the project's own targets.

# Every .cpp under DIR (recursively), so that adding a class needs no CMake edit. Sources in a
# web/ folder belong to the browser build: there each stands in for the desktop source of the
# same name in the folder above, and the desktop build leaves them out.
function(brimfold_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(web ${found})
  list(FILTER web INCLUDE REGEX "/web/[^/]+$")
  if(EMSCRIPTEN)
    foreach(file IN LISTS web)
      string(REGEX REPLACE "/web/([^/]+)$" "/\\1" desktop "${file}")
      list(REMOVE_ITEM found "${desktop}")
    endforeach()
    list(REMOVE_ITEM found ${BRIMFOLD_DESKTOP_ONLY_SOURCES})
  else()
    list(FILTER found EXCLUDE REGEX "/web/[^/]+$")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(BRIMFOLD_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(EMSCRIPTEN)
  # Another compiler with other warnings: the desktop build is the one that keeps them at zero.
  set(BRIMFOLD_WARNINGS -Wall -Wextra)
endif()
# GCC 12 reports false "maybe uninitialized" warnings in standard headers under the sanitizers.
set(BRIMFOLD_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -Wno-maybe-uninitialized)

function(brimfold_project_target target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${BRIMFOLD_WARNINGS})
  if(BRIMFOLD_SANITIZE)
    target_compile_options(${target} PRIVATE ${BRIMFOLD_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
