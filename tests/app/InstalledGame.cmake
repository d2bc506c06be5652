# Installs the built game into a fresh prefix and starts the installed program headless from
# another folder: it must find its own installed assets, not the source tree's.
# cmake -DBUILD_DIR=<build> -P tests/app/InstalledGame.cmake
if(NOT BUILD_DIR)
  message(FATAL_ERROR "pass -DBUILD_DIR=<the build folder>")
endif()
set(prefix ${BUILD_DIR}/installed-game)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(file bin/brimfold share/brimfold/assets/config/build.json share/brimfold/assets/Resources/catalogue.json
        share/applications/brimfold.desktop share/icons/hicolor/256x256/apps/brimfold.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# The player's install carries neither the studio's program nor its database client.
if(EXISTS ${prefix}/bin/brimfold-studio)
  message(FATAL_ERROR "the player's install carries the studio's program")
endif()
execute_process(COMMAND readelf -d ${prefix}/bin/brimfold OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR needed MATCHES "libpq")
  message(FATAL_ERROR "the installed game links the database server client:\n${needed}")
endif()
execute_process(COMMAND ${prefix}/bin/brimfold --headless --seconds 1 --data-dir ${prefix}/data
                WORKING_DIRECTORY /tmp RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${out}\n${err}")
endif()
file(REAL_PATH ${prefix}/share/brimfold/assets assets)
string(FIND "${out}${err}" "Assets folder ${assets}" used)
if(used EQUAL -1 OR NOT "${out}" MATCHES "Played [1-9][0-9]* frames")
  message(FATAL_ERROR "the installed game did not play on its installed assets:\n${out}\n${err}")
endif()
# The studio's program is a component of its own, and runs from its prefix too.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component studio
                RESULT_VARIABLE rc OUTPUT_QUIET)
execute_process(COMMAND ${prefix}/bin/brimfold-studio --help RESULT_VARIABLE help OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT help EQUAL 0 OR NOT "${out}" MATCHES "--serve")
  message(FATAL_ERROR "the studio component did not install a working brimfold-studio (${rc}, ${help}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${prefix})
