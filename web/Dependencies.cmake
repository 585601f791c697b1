# The web build's libraries: the wasm builds of scripts/web-libs.sh (Debian's sources, the desktop's
# versions) under MW_WEB_PREFIX, presented under the same target names the desktop's packages give, so
# that every folder's CMakeLists reads the same on both. What the web does without (libcurl, OpenSSL,
# threads) is an empty target; the seams of platform/*/web/ stand in for it.
set(MW_WEB_PREFIX "" CACHE PATH "The wasm libraries (printed by scripts/web-libs.sh)")
if(NOT EXISTS "${MW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "MW_WEB_PREFIX (${MW_WEB_PREFIX}) holds no wasm libraries: build with scripts/web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${MW_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${MW_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${MW_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Every throw must unwind (yaml-cpp's parse errors, the game's load errors); the web's libc++ gaps and
# its coroutine header are filled in for every C++ source.
add_compile_options(-fexceptions
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/platform/core/web/LibcxxGaps.h>")
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/core/web/include")

find_package(PkgConfig REQUIRED)
function(mw_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${ARGN})
    target_link_libraries(${target} INTERFACE "${MW_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  target_include_directories(${target} INTERFACE "${MW_WEB_PREFIX}/include" "${MW_WEB_PREFIX}/include/SDL2")
endfunction()
mw_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype vorbisfile vorbis ogg)
mw_web_library(SQLite::SQLite3 sqlite3)
mw_web_library(yaml-cpp yaml-cpp)
mw_web_library(pugixml::pugixml pugixml)
foreach(none CURL::libcurl OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
  add_library(${none} INTERFACE IMPORTED GLOBAL)
endforeach()
# Header-only libraries: the desktop's Debian headers, copied so that no host include folder is searched.
foreach(dir nlohmann CLI)
  file(COPY "/usr/include/${dir}" DESTINATION "${CMAKE_BINARY_DIR}/host-headers")
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/host-headers")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 INTERFACE "${CMAKE_BINARY_DIR}/host-headers")
file(WRITE "${CMAKE_BINARY_DIR}/web-cmake/CLI11Config.cmake" "# CLI11::CLI11 is made by web/Dependencies.cmake\n")
set(CLI11_DIR "${CMAKE_BINARY_DIR}/web-cmake" CACHE PATH "" FORCE)
