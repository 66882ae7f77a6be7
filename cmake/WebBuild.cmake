# The web page: the game compiled with emscripten into <build>/page (index.html, swirlkit.js, swirlkit.wasm,
# swirlkit.data). Configure with the `web` preset, through scripts/web, which first builds the libraries
# (scripts/web-deps, whose WebDeps.cmake the preset includes) and the content (a desktop build: the content
# generators are host tools).

if(NOT SWIRLKIT_WEB_PREFIXES)
  message(FATAL_ERROR "no web libraries: configure with the web preset (scripts/web), which includes "
                      "build/web-cache/WebDeps.cmake written by scripts/web-deps")
endif()

set(SWIRLKIT_WEB_CONTENT_DIR "" CACHE PATH
    "The generated content tree of a desktop build (its <build>/content), packed into the page")
if(NOT EXISTS "${SWIRLKIT_WEB_CONTENT_DIR}/project.json")
  message(FATAL_ERROR "SWIRLKIT_WEB_CONTENT_DIR='${SWIRLKIT_WEB_CONTENT_DIR}' holds no project.json: "
                      "build a desktop build's swirlkit_content and swirlkit_font first (scripts/web does)")
endif()

# The host's guarded steps catch exceptions; emscripten's default would turn every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ (version 13) has the coroutine library only under std::experimental, which clang 14 calls
# deprecated (engine/scene/Routine.h), and lacks a few C++20 pieces, which web/LibcxxGaps.h supplies.
add_compile_options(-Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${PROJECT_SOURCE_DIR}/web/LibcxxGaps.h")
set(CMAKE_EXECUTABLE_SUFFIX ".js")

# The page's content is the desktop build's, packed whole; app/ depends on this target as on the desktop's.
add_custom_target(swirlkit_content)

# Links `target` into the page: the content packed into <name>.data and mounted at /content, the save
# files at /profile (IndexedDB, mounted and synced by web/index.html), the page and its script beside it.
function(swirlkit_web_page target)
  find_package(TinyGLTF REQUIRED)
  # Third-party code: its warnings are not the game's.
  add_library(swirl_web_image_libraries STATIC ${PROJECT_SOURCE_DIR}/web/ImageLibraries.cpp)
  target_compile_options(swirl_web_image_libraries PRIVATE -w)
  target_link_libraries(swirl_web_image_libraries PRIVATE PkgConfig::STB TinyGLTF::TinyGLTF nlohmann_json::nlohmann_json)
  target_link_libraries(${target} PRIVATE swirl_web_image_libraries)
  set(page ${CMAKE_BINARY_DIR}/page)
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${SWIRLKIT_WEB_CONTENT_DIR}/*)
  list(FILTER packed EXCLUDE REGEX "/CMakeFiles/|/cmake_install\\.cmake$")
  target_link_options(${target} PRIVATE
    ${SWIRLKIT_WEB_LINK_OPTIONS}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
    "SHELL:--preload-file ${SWIRLKIT_WEB_CONTENT_DIR}@/content"
    "SHELL:--exclude-file *CMakeFiles*"
    "SHELL:--exclude-file *cmake_install.cmake")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SWIRLKIT_WEB_LINK_DEPENDS} ${packed})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page})
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${page}/index.html COPYONLY)
endfunction()
