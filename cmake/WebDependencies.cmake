# The browser build (emcmake): the libraries built for WebAssembly by scripts/web/deps.sh into
# BRIMFOLD_WEB_DEPS (include/ and lib/), and the browser's own parts of the tool chain.
set(BRIMFOLD_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for WebAssembly")
if(NOT EXISTS "${BRIMFOLD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "BRIMFOLD_WEB_DEPS must name the libraries built by scripts/web/deps.sh")
endif()
set(WEB_INC ${BRIMFOLD_WEB_DEPS}/include)
set(WEB_LIB ${BRIMFOLD_WEB_DEPS}/lib)

# Exceptions carry the game's errors as on the desktop; the browser build catches them too.
add_compile_options(-fexceptions)
# The sequences' coroutines hand over to one another by tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# What the browser's C++ library lacks of C++20: <coroutine> under its final name, and the
# floating-point character conversions.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/charconv_floats.h")
add_link_options(-fexceptions)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(brimfold_thirdparty INTERFACE)
target_include_directories(brimfold_thirdparty SYSTEM INTERFACE
  ${WEB_INC} ${WEB_INC}/SDL2 ${WEB_INC}/bullet ${WEB_INC}/imgui ${WEB_INC}/imgui/backends)
target_link_libraries(brimfold_thirdparty INTERFACE
  ${WEB_LIB}/libimgui.a ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2.a
  ${WEB_LIB}/libBulletDynamics.a ${WEB_LIB}/libBulletCollision.a ${WEB_LIB}/libLinearMath.a
  ${WEB_LIB}/libsqlite3.a ${WEB_LIB}/libsodium.a ${WEB_LIB}/libpugixml.a ${WEB_LIB}/libwebextras.a)
add_library(brimfold::thirdparty ALIAS brimfold_thirdparty)
