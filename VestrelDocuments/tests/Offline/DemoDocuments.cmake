# The demo's large wealth report (about 10 MB of PDF) is too large for git: the build writes it into
# the documents bundle's folder among the build's generated resources, where the app's bundle finds
# it, and installs it into the installed bundle. It needs Node.js and the generator's pdf-lib
# (cd VestrelDocuments/tests/Offline && npm ci); without them the demo goes on without the large
# report, which then answers with the shared demo document.
set(HVK_DOCUMENTS_DEMO_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HVK_DOCUMENTS_SOURCE_BUNDLE ${CMAKE_SOURCE_DIR}/resources/VestrelSDK_VestrelDocuments.bundle)
set(HVK_DOCUMENTS_BUNDLE ${HVK_GENERATED_RESOURCE_DIR}/VestrelSDK_VestrelDocuments.bundle)
set(HVK_DOCUMENTS_LARGE_REPORT ${HVK_DOCUMENTS_BUNDLE}/download_document_DOC-WEALTH-REPORT-2026_response.txt)

find_program(HVK_DOCUMENTS_NODE node)
if(HVK_DOCUMENTS_NODE AND EXISTS ${HVK_DOCUMENTS_DEMO_DIR}/node_modules/pdf-lib/package.json)
  add_custom_command(
    OUTPUT ${HVK_DOCUMENTS_LARGE_REPORT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HVK_DOCUMENTS_BUNDLE}
    COMMAND ${HVK_DOCUMENTS_NODE} ${HVK_DOCUMENTS_DEMO_DIR}/demo_documents.mjs ${HVK_DOCUMENTS_SOURCE_BUNDLE} --large-only
      --into ${HVK_DOCUMENTS_BUNDLE}
    DEPENDS ${HVK_DOCUMENTS_DEMO_DIR}/demo_documents.mjs ${HVK_DOCUMENTS_DEMO_DIR}/package-lock.json
      ${HVK_DOCUMENTS_SOURCE_BUNDLE}/group_documents_response.json
    WORKING_DIRECTORY ${HVK_DOCUMENTS_DEMO_DIR}
    COMMENT "Writing the documents demo's large report"
    VERBATIM)
  add_custom_target(VestrelDocuments_large_report DEPENDS ${HVK_DOCUMENTS_LARGE_REPORT})
  # The app and the module's tests read it.
  if(TARGET VestrelDocuments)
    add_dependencies(VestrelDocuments VestrelDocuments_large_report)
  endif()
  install(FILES ${HVK_DOCUMENTS_LARGE_REPORT} DESTINATION share/hvk/resources/VestrelSDK_VestrelDocuments.bundle)
else()
  message(STATUS "Documents demo: no large report (needs node and VestrelDocuments/tests/Offline/node_modules: npm ci there)")
endif()
