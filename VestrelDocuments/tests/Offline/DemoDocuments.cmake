# The demo's large wealth report (about 10 MB of PDF) is too large for git: the build writes it into
# the documents bundle, under a name the bundle's .gitignore keeps out. It needs Node.js and the
# generator's pdf-lib (cd VestrelDocuments/tests/Offline && npm ci); without them the demo goes on
# without the large report, which then answers with the shared demo document.
set(HVK_DOCUMENTS_DEMO_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HVK_DOCUMENTS_BUNDLE ${CMAKE_SOURCE_DIR}/resources/VestrelSDK_VestrelDocuments.bundle)
set(HVK_DOCUMENTS_LARGE_REPORT ${HVK_DOCUMENTS_BUNDLE}/download_document_DOC-WEALTH-REPORT-2026_response.txt)

find_program(HVK_DOCUMENTS_NODE node)
if(HVK_DOCUMENTS_NODE AND EXISTS ${HVK_DOCUMENTS_DEMO_DIR}/node_modules/pdf-lib/package.json)
  add_custom_command(
    OUTPUT ${HVK_DOCUMENTS_LARGE_REPORT}
    COMMAND ${HVK_DOCUMENTS_NODE} ${HVK_DOCUMENTS_DEMO_DIR}/demo_documents.mjs ${HVK_DOCUMENTS_BUNDLE} --large-only
    DEPENDS ${HVK_DOCUMENTS_DEMO_DIR}/demo_documents.mjs ${HVK_DOCUMENTS_DEMO_DIR}/package-lock.json
    WORKING_DIRECTORY ${HVK_DOCUMENTS_DEMO_DIR}
    COMMENT "Writing the documents demo's large report"
    VERBATIM)
  add_custom_target(VestrelDocuments_large_report DEPENDS ${HVK_DOCUMENTS_LARGE_REPORT})
  # The app and the module's tests read it.
  if(TARGET VestrelDocuments)
    add_dependencies(VestrelDocuments VestrelDocuments_large_report)
  endif()
else()
  message(STATUS "Documents demo: no large report (needs node and VestrelDocuments/tests/Offline/node_modules: npm ci there)")
endif()
