# The web build (emcmake cmake -S . -B build-web -DSPINDLE_WEB=ON): the
# libraries come from the cache prefix that scripts/build_web_libraries.sh
# fills, never from the host, and the game is built without threads, so the
# site runs from any static host (no cross-origin isolation).
set(SPINDLE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "Where the web build's libraries are installed")
if(NOT EXISTS "${SPINDLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${SPINDLE_WEB_PREFIX}; run scripts/bootstrap web first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SPINDLE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SPINDLE_WEB_PREFIX}")

# The game catches exceptions (bad input, an escaping error): emscripten's
# default build would abort on the first one.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Headers the web build's standard library lacks (cmake/web/coroutine).
# The compiler finds the coroutine names in std::experimental through it and
# says that this goes away in the next LLVM; it is this toolchain's only way.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web)
add_compile_options(-Wno-deprecated-experimental-coroutine)
