# Every outside library comes from the distribution's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
# glTF models (Debian ships the loader as a shared library).
find_package(TinyGLTF REQUIRED)
pkg_check_modules(DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer epoxy bullet sqlite3 libsodium libcurl pugixml glm)
# The studio's own: its database server client (never in the game), and the HTTP library the
# tests' stand-in servers are written with.
pkg_check_modules(STUDIO_DEPS REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(TEST_DEPS REQUIRED IMPORTED_TARGET cpp-httplib)

# Dear ImGui ships as a static library; its SDL2 and OpenGL3 back-ends ship as example
# sources that we compile ourselves.
set(IMGUI_INCLUDE_DIR /usr/include/imgui)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
find_library(IMGUI_LIBRARY imgui REQUIRED)
# The packaged ImGui takes its font rasteriser (stb_truetype) from the stb package.
find_library(STB_LIBRARY stb REQUIRED)
add_library(brimfold_imgui_backends STATIC
  ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp
  ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(brimfold_imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(brimfold_imgui_backends PUBLIC ${IMGUI_LIBRARY} ${STB_LIBRARY} PkgConfig::DEPS ${CMAKE_DL_LIBS})
set_target_properties(brimfold_imgui_backends PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(brimfold_thirdparty INTERFACE)
target_include_directories(brimfold_thirdparty SYSTEM INTERFACE /usr/include/stb ${IMGUI_INCLUDE_DIR})
target_link_libraries(brimfold_thirdparty INTERFACE
  PkgConfig::DEPS brimfold_imgui_backends nlohmann_json::nlohmann_json CLI11::CLI11 TinyGLTF::TinyGLTF Threads::Threads)
add_library(brimfold::thirdparty ALIAS brimfold_thirdparty)

add_library(brimfold_studio_thirdparty INTERFACE)
target_link_libraries(brimfold_studio_thirdparty INTERFACE PkgConfig::STUDIO_DEPS)
add_library(brimfold::studio_thirdparty ALIAS brimfold_studio_thirdparty)
