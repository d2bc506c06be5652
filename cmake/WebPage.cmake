# The page's program: game.js, game.wasm and game.data (the assets and fonts), written into
# BRIMFOLD_WEB_OUT beside the page of web/.
set(BRIMFOLD_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page and its files go")
set(BRIMFOLD_WEB_FONTS "" CACHE PATH "Folder of the fonts the page carries (laid out as under /usr/share/fonts)")

add_executable(brimfold src/app/web/main.cpp)
# CMake takes a link option given twice for one: each repeated one goes in whole (SHELL:).
target_link_libraries(brimfold PRIVATE brimfold_app brimfold::thirdparty)
brimfold_project_target(brimfold)
set_target_properties(brimfold PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BRIMFOLD_WEB_OUT})

set(web_exports _main _malloc _free _brimfold_qa _brimfold_back _brimfold_pause _brimfold_http_done)
list(JOIN web_exports "," web_exports)
target_link_options(brimfold PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=[${web_exports}]
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS]
  # SDL's sound for the page resumes on the first touch, click or key, as browsers require.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BRIMFOLD_WEB_FONTS}@/usr/share/fonts/truetype")
set_property(TARGET brimfold APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
