# How the browser build links: no threads, no SharedArrayBuffer, nothing a static host cannot
# serve. The page supplies the global Module (docs/web.md); the glue in engine/backend/web/ adds
# window.velmora and reads the query.
set(web_dir ${CMAKE_SOURCE_DIR}/engine/backend/web)
set_target_properties(velmora PROPERTIES SUFFIX ".js")
target_link_options(velmora PRIVATE
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # What SDL's own Emscripten code calls in the runtime (its port would pull these in).
  # (a file: the names start with '$', which the build tool would read as its own)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/runtime-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8','FS','IDBFS']"
  --pre-js ${web_dir}/velmora-pre.js)
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${web_dir}/velmora-pre.js)
option(VELMORA_WEB_DEBUG "Browser build with the runtime's checks and readable stacks" OFF)
if(VELMORA_WEB_DEBUG)
  target_link_options(velmora PRIVATE -sASSERTIONS=1 -g2)
endif()
