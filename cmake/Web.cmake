# The browser build (configured by scripts/build-web through emcmake): the libraries come from
# build/web-deps, and nothing runs tests, tools or benchmarks, which are the desktop's.
if(NOT EMSCRIPTEN)
  set(FLINTVALE_WEB OFF)
  return()
endif()
set(FLINTVALE_WEB ON)
set(FLINTVALE_BENCH OFF)
# A browser page has no threads without cross-origin isolation, which a plain host cannot promise.
add_compile_definitions(FLINTVALE_WEB FMT_HEADER_ONLY SPDLOG_HEADER_ONLY)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(FLINTVALE_WEB_AUDIO_DIR "" CACHE PATH "The generated sounds to pack into the page")
set(FLINTVALE_WEB_FONT_DIR "" CACHE PATH "The subset fonts to pack, in the system's font folders")
set(FLINTVALE_WEB_ICON_DIR "" CACHE PATH "The home-screen icons drawn from the game's art")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Turns the game's executable into the page: index.html, index.js, index.wasm and index.data,
# the last holding the content, the art, the sounds and the fonts at the paths the game asks for;
# then the manifest, the icons and the worker that keeps every file of this build for offline
# starts (web/finish-page.py).
function(flintvale_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${page})
  set(packs
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/flintvale/content"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/flintvale/assets")
  if(FLINTVALE_WEB_AUDIO_DIR)
    list(APPEND packs "--preload-file=${FLINTVALE_WEB_AUDIO_DIR}@/flintvale/build/generated/Audio")
  endif()
  if(FLINTVALE_WEB_FONT_DIR)
    list(APPEND packs "--preload-file=${FLINTVALE_WEB_FONT_DIR}@/usr/share/fonts")
  endif()
  target_link_options(${target} PRIVATE ${packs}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sINVOKE_RUN=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','IDBFS','callMain','ccall','addRunDependency','removeRunDependency']"
    --js-library=${CMAKE_SOURCE_DIR}/web/library.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['flintvale_web_deps']"
    --shell-file=${CMAKE_SOURCE_DIR}/web/shell.html)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
    ${CMAKE_SOURCE_DIR}/web/library.js ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/web/finish-page.py)
  if(FLINTVALE_WEB_ICON_DIR)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/finish-page.py ${page}
              ${FLINTVALE_WEB_ICON_DIR}
      VERBATIM)
  endif()
endfunction()
