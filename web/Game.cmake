# The game for the browser: morwick.js + morwick.wasm + morwick.data, the run-time data folder staged by
# scripts/web.sh (MW_WEB_STAGE) preloaded as the file system's /. No ASYNCIFY and no threads: the frame
# loop runs on the browser's animation frame (platform/render/web/FrameLoop.cpp).
set(MW_WEB_STAGE "" CACHE PATH "The staged run-time data of the web build (scripts/web.sh)")
if(NOT IS_DIRECTORY "${MW_WEB_STAGE}/data")
  message(FATAL_ERROR "MW_WEB_STAGE (${MW_WEB_STAGE}) holds no staged data: build with scripts/web.sh")
endif()
target_link_options(morwick PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sTOTAL_STACK=5242880
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ENV','ccall','UTF8ToString']"
  # (SDL's audio calls these from its own JavaScript)
  # (a file, as the names start with "$", which no shell between here and the linker may see)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.json"
  "-sEXPORTED_FUNCTIONS=['_main','_mw_web_frame','_mw_web_visibility','_mw_web_point','_mw_web_button','_mw_web_design_height','_mw_web_check','_mw_web_pref']"
  "SHELL:--preload-file ${MW_WEB_STAGE}@/")
# the data file changes with the staged folder
file(GLOB_RECURSE mw_web_staged CONFIGURE_DEPENDS "${MW_WEB_STAGE}/*")
set_property(TARGET morwick APPEND PROPERTY LINK_DEPENDS ${mw_web_staged})

# The browser tests (ctest --test-dir build-web -L web): the desktop build's game plays the same script for
# the trace comparison, and node drives headless Chromium (web/package.json; scripts/web.sh installs it).
enable_testing()
set(MW_DESKTOP_GAME "${CMAKE_SOURCE_DIR}/build/app/morwick" CACHE FILEPATH "The desktop game the web trace is compared with")
set(mw_site "${CMAKE_BINARY_DIR}/site")
add_test(NAME web_whole_game_trace
         COMMAND "${CMAKE_SOURCE_DIR}/tests/web/trace_matches.sh" "${MW_DESKTOP_GAME}" "${mw_site}"
                 "${CMAKE_BINARY_DIR}/web-tests/whole_game")
add_test(NAME web_touch_reload
         COMMAND node "${CMAKE_SOURCE_DIR}/web/touch.js" --site "${mw_site}" --shots "${CMAKE_BINARY_DIR}/web-tests/shots")
set_tests_properties(web_whole_game_trace web_touch_reload PROPERTIES LABELS web TIMEOUT 240)
