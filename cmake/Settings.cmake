# The game's build settings: compiled in as defaults (app/GameSettings.cpp defines them), each
# overridable at run time (command line or environment) through engine Settings.
set(VELMORA_TIME_SERVER "http://127.0.0.1:8360" CACHE STRING "Time server base address")
set(VELMORA_REPORT_SERVER "http://127.0.0.1:8360" CACHE STRING "Report server base address")
# Empty: the copies under resources/pages/ are opened. A store release passes its https pages,
# e.g. -DVELMORA_PRIVACY_URL=https://…/privacy.html.
set(VELMORA_PRIVACY_URL "" CACHE STRING "Privacy policy page (https; empty: the shipped copy)")
set(VELMORA_AGREEMENT_URL "" CACHE STRING "Privacy agreement page (https; empty: the shipped copy)")
set(VELMORA_AD_UNIT_ID "945000001" CACHE STRING "Reward video ad unit id")
set(VELMORA_AD_APP_ID "500000001" CACHE STRING "Advertising SDK application id (9 digits)")
set(VELMORA_SAVE_KEY "oxbow71fern38kit" CACHE STRING "Save cipher key (16 ASCII characters)")

# The browser build reads its resources from the data package's mount (docs/web.md).
if(EMSCRIPTEN)
  set(VELMORA_BUILD_RESOURCE_DIR /resources)
else()
  set(VELMORA_BUILD_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/resources)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/velmora/BuildSettings.h @ONLY)
# Only the app layer sees the game's defaults.
configure_file(${CMAKE_SOURCE_DIR}/cmake/GameBuildSettings.h.in ${CMAKE_BINARY_DIR}/generated-app/GameBuildSettings.h @ONLY)
add_library(velmora_settings INTERFACE)
target_include_directories(velmora_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
