# The device page as served: web/ bundled by esbuild (web/build.mjs) into one script and one
# style sheet, in a folder beside hvk, where hvk looks first. Any edit under web/ rebuilds it.
set(HVK_PAGE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/web)
set(HVK_PAGE_DIR ${CMAKE_BINARY_DIR}/HVK/web)

find_program(HVK_PAGE_NODE node)
if(NOT HVK_PAGE_NODE)
  message(FATAL_ERROR "The device page is built with Node.js, which is not installed: run scripts/setup.sh")
endif()
foreach(package esbuild idiomorph)
  if(NOT EXISTS ${HVK_PAGE_SOURCE_DIR}/node_modules/${package}/package.json)
    message(FATAL_ERROR "The device page's npm package ${package} is not installed in web/node_modules: "
      "run scripts/setup.sh (or: cd web && npm ci --ignore-scripts)")
  endif()
endforeach()

file(GLOB hvk_page_inputs CONFIGURE_DEPENDS
  ${HVK_PAGE_SOURCE_DIR}/*.js ${HVK_PAGE_SOURCE_DIR}/*.css ${HVK_PAGE_SOURCE_DIR}/*.html
  ${HVK_PAGE_SOURCE_DIR}/*.svg ${HVK_PAGE_SOURCE_DIR}/fonts/*)
list(APPEND hvk_page_inputs ${HVK_PAGE_SOURCE_DIR}/build.mjs ${HVK_PAGE_SOURCE_DIR}/package-lock.json
  ${HVK_PAGE_SOURCE_DIR}/node_modules/idiomorph/dist/idiomorph.esm.js)

add_custom_command(
  OUTPUT ${HVK_PAGE_DIR}/index.html ${HVK_PAGE_DIR}/page.js ${HVK_PAGE_DIR}/page.css
  COMMAND ${HVK_PAGE_NODE} ${HVK_PAGE_SOURCE_DIR}/build.mjs ${HVK_PAGE_DIR}
  DEPENDS ${hvk_page_inputs}
  WORKING_DIRECTORY ${HVK_PAGE_SOURCE_DIR}
  COMMENT "Bundling the device page into ${HVK_PAGE_DIR}"
  VERBATIM)
add_custom_target(hvk_page DEPENDS ${HVK_PAGE_DIR}/index.html ${HVK_PAGE_DIR}/page.js ${HVK_PAGE_DIR}/page.css)
