# zyr_add_resources(<target> <folder>): compiles every *.png of <folder>
# into <target> and registers each under its file name without extension,
# in capitals ("checkedbox.png" gives "CHECKEDBOX"); programs load them with
# TBitmap::LoadFromResourceName. Adding or changing a picture rebuilds the
# generated source.
set(ZYR_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ZyrEmbedResources.cmake")

function(zyr_add_resources target folder)
  file(GLOB pictures CONFIGURE_DEPENDS "${folder}/*.png")
  list(SORT pictures)
  if(NOT pictures)
    return()
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFILES=${pictures}" -P "${ZYR_EMBED_SCRIPT}"
    DEPENDS ${pictures} "${ZYR_EMBED_SCRIPT}"
    COMMENT "Embedding the pictures of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
