# The browser build's libraries: built with Emscripten by scripts/web.sh under one prefix and
# linked by file path. emcc's own ports (-sUSE_SDL=2, -lSDL2) would reach for its frozen cache.
set(VELMORA_WEB_PREFIX "" CACHE PATH "Install prefix of the Emscripten-built libraries (include/, lib/)")
if(NOT VELMORA_WEB_PREFIX OR NOT EXISTS "${VELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VELMORA_WEB_PREFIX must name the prefix scripts/web.sh built "
                      "(with lib/libSDL2.a); got \"${VELMORA_WEB_PREFIX}\"")
endif()

function(velmora_web_library target file)
  set(path "${VELMORA_WEB_PREFIX}/lib/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: rebuild the web libraries (scripts/web.sh)")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${target} INTERFACE "${path}" ${ARGN})
  target_include_directories(${target} SYSTEM INTERFACE "${VELMORA_WEB_PREFIX}/include"
                                                        "${VELMORA_WEB_PREFIX}/include/SDL2")
endfunction()

velmora_web_library(SDL2::SDL2 libSDL2.a)
velmora_web_library(box2d::box2d libbox2d.a)
velmora_web_library(OpenSSL::Crypto libcrypto.a)
velmora_web_library(freetype libfreetype.a)
velmora_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a freetype SDL2::SDL2)
velmora_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
velmora_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
velmora_web_library(ZLIB::ZLIB libz.a)

# The browser offers fetch, fixed font paths and no threads: these stand for nothing there.
foreach(none CURL::libcurl Fontconfig::Fontconfig Threads::Threads)
  add_library(${none} INTERFACE IMPORTED GLOBAL)
endforeach()

# nlohmann/json is header-only: the host's copy, seen through a folder holding only it (the
# host's /usr/include must not shadow Emscripten's system headers).
find_path(VELMORA_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_dir ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${json_dir})
if(NOT IS_SYMLINK ${json_dir}/nlohmann)
  file(CREATE_LINK ${VELMORA_JSON_DIR}/nlohmann ${json_dir}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_dir})

# The game catches exceptions (damaged files, guarded callbacks): Emscripten's are off by
# default, and its frozen cache holds only the JavaScript-based variant.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
