# The header check (SWIRLKIT_HEADER_CHECK, on in the "sanitize" preset): every header of engine/, game/ and
# app/ compiled on its own, as the only include of a source file, so that each one includes what it uses.
# Unity builds would hide a header that leans on whatever its neighbours included first. Build it with
# `cmake --build --preset sanitize --target swirlkit_header_check`; it compiles with -fsyntax-only and so
# writes no objects (ninja looks at them again on every run).

function(swirlkit_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/app/*.h)
  set(sources "")
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(source ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(swirlkit_header_check_sources OBJECT EXCLUDE_FROM_ALL ${sources})
  set_target_properties(swirlkit_header_check_sources PROPERTIES UNITY_BUILD OFF)
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -fsyntax-only)
  pkg_check_modules(SWIRL_HEADER_BULLET REQUIRED IMPORTED_TARGET bullet)
  target_link_libraries(swirlkit_header_check_sources PRIVATE swirl_game swirl_platform_host swirl_input_script
                        swirl_physics swirl_render swirl_ui swirl_audio PkgConfig::SWIRL_HEADER_BULLET)
  swirlkit_warnings(swirlkit_header_check_sources)
  add_custom_target(swirlkit_header_check)
  add_dependencies(swirlkit_header_check swirlkit_header_check_sources)
endfunction()
