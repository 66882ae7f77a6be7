# The header check (SWIRLKIT_HEADER_CHECK, on in the "sanitize" preset): every header of engine/, game/ and
# app/ compiled on its own, as the only include of a source file, so that each one includes what it uses.
# Unity builds would hide a header that leans on whatever its neighbours included first. Build it with
# `cmake --build --preset sanitize --target swirlkit_header_check`; it compiles with -fsyntax-only and so
# writes no objects (ninja looks at them again on every run).
#
# Speed: most headers reach nlohmann/json.hpp through the project's headers, and parsing it is most of
# their check. Those headers get it precompiled. That hides nothing: such a header sees all of it before
# its own code anyway. Headers that do not reach it are checked without, so that a missing standard include
# still shows.

# Whether `header` (a path from the project's root) includes nlohmann/json.hpp, itself or through the
# project's headers; the answers are remembered in global properties.
function(swirlkit_reaches_json header out)
  get_property(known GLOBAL PROPERTY SWIRL_JSON_${header} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY SWIRL_JSON_${header})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY SWIRL_JSON_${header} FALSE)  # until found: include cycles end here
  set(answer FALSE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
      if(included STREQUAL "nlohmann/json.hpp")
        set(answer TRUE)
      elseif(included MATCHES "^(engine|game|app)/")
        swirlkit_reaches_json(${included} nested)
        if(nested)
          set(answer TRUE)
        endif()
      endif()
      if(answer)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY SWIRL_JSON_${header} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

function(swirlkit_header_check_library name)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARGN})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  # On the sources only: a precompiled header must still be written.
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fsyntax-only)
  pkg_check_modules(SWIRL_HEADER_BULLET REQUIRED IMPORTED_TARGET bullet)
  target_link_libraries(${name} PRIVATE swirl_game swirl_platform_host swirl_input_script swirl_physics
                                        swirl_render swirl_ui swirl_audio PkgConfig::SWIRL_HEADER_BULLET)
  swirlkit_warnings(${name})
endfunction()

function(swirlkit_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/app/*.h)
  set(plain "")
  set(json "")
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(source ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    swirlkit_reaches_json(${header} reaches)
    if(reaches)
      list(APPEND json ${source})
    else()
      list(APPEND plain ${source})
    endif()
  endforeach()
  swirlkit_header_check_library(swirlkit_header_check_plain ${plain})
  swirlkit_header_check_library(swirlkit_header_check_json ${json})
  target_precompile_headers(swirlkit_header_check_json PRIVATE <nlohmann/json.hpp>)
  add_custom_target(swirlkit_header_check)
  add_dependencies(swirlkit_header_check swirlkit_header_check_plain swirlkit_header_check_json)
endfunction()
