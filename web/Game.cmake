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
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ENV']"
  "SHELL:--preload-file ${MW_WEB_STAGE}@/")
# the data file changes with the staged folder
file(GLOB_RECURSE mw_web_staged CONFIGURE_DEPENDS "${MW_WEB_STAGE}/*")
set_property(TARGET morwick APPEND PROPERTY LINK_DEPENDS ${mw_web_staged})
