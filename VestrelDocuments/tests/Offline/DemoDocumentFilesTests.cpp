// The offline demo's documents as the viewer gets them: every document of the bundle's list
// answers has a preparation answer that leads, directly or through one polled state, to a file
// that reads as a PDF; statements and tax reports have several pages; the large report, once the
// build has written it, is about 10 MB.
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "VestrelDocuments/tests/DocumentsTestSupport.h"
#include "foundation/Base64.h"
#include "foundation/Bundle.h"
#include "pdf/PDFDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <variant>

namespace hvk {
namespace {

using documentstest::decoded;

constexpr std::string_view demoBundleName = "VestrelSDK_VestrelDocuments.bundle";
// Also part of the report's file names. The general test passes over this id and the last test
// follows it on its own.
constexpr std::string_view demoLargeReportId = "DOC-WEALTH-REPORT-2026";

// Looks the bundle up once and keeps the result for the whole run, so the returned reference stays
// valid. A failed lookup is kept too, and each later call throws again.
const Bundle& demoDocumentsBundle() {
    static const auto bundle = Bundle::main().bundle(demoBundleName);
    if (!bundle)
        throw std::runtime_error("the documents bundle is missing");
    return *bundle;
}

// emplace leaves an existing entry alone, so for an id that comes more than once the first
// document stays.
void collectDemoDocuments(const std::vector<DocumentsResponse::Document>& documents,
                          std::map<std::string, DocumentsResponse::Document>& into) {
    for (const auto& document : documents)
        into.emplace(document.id, document);
}

std::map<std::string, DocumentsResponse::Document> demoListedDocuments() {
    std::map<std::string, DocumentsResponse::Document> found;
    // The order matters for an id listed in several answers: the version from the earlier name is
    // the one kept.
    for (const char* name :
         {"group_documents_response", "account_specific_documents_response", "filtered_documents_response"}) {
        const auto text = demoDocumentsBundle().contents(name, "json");
        // A missing answer is passed over without a failure here; the minimum of ten documents in
        // the first test is what notices when too little was found.
        if (!text)
            continue;
        const auto response = decoded<DocumentsResponse>(*text);
        collectDemoDocuments(response.documents.value_or(std::vector<DocumentsResponse::Document>{}), found);
        // Documents stand either directly in the answer or inside its groups, so both are
        // collected. value_or returns a copy, which the loop keeps alive until it ends.
        for (const auto& group :
             response.documentGroups.value_or(std::vector<DocumentsResponse::DocumentGroup>{}))
            collectDemoDocuments(group.documents.value_or(std::vector<DocumentsResponse::Document>{}), found);
    }
    return found;
}

// An empty result means that the bundle has no file of this name; the caller decides whether that
// is a failure.
std::optional<DocumentDownloadResponse> demoAnswer(const std::string& name) {
    const auto text = demoDocumentsBundle().contents(name, "json");
    if (!text)
        return std::nullopt;
    return decoded<DocumentDownloadResponse>(*text);
}

std::string demoLastComponent(const std::string& href) {
    // For "files/77" this gives "77". Without a slash, find_last_of returns npos, adding 1 wraps
    // to 0, and the whole text is returned.
    return href.substr(href.find_last_of('/') + 1);
}

/// The PDF of a download file, or why there is none.
std::variant<std::shared_ptr<PDFDocument>, std::string> demoPDF(const std::string& file) {
    const auto text = demoDocumentsBundle().contents(file, "txt");
    if (!text)
        return file + ".txt is missing";
    // Line breaks and other white space are taken out before decoding. The cast to unsigned char
    // is needed because isspace is undefined for negative values, which a plain char can hold.
    std::string joined;
    for (const char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            joined += c;
    const auto bytes = base64Decoded(joined);
    if (!bytes)
        return file + ".txt is no Base64";
    auto read = PDFDocument::read(*bytes);
    // The reader returns either a document or a failure; the failure becomes a text with the
    // file's name, so a test can print it as it is.
    if (auto* failure = std::get_if<PDFReadFailure>(&read))
        return file + ".txt: " + describe(*failure);
    return std::get<std::shared_ptr<PDFDocument>>(read);
}

TEST(DemoDocumentFiles, EveryListedDocumentLeadsToAReadablePDF) {
    const auto documents = demoListedDocuments();
    ASSERT_GE(documents.size(), 10u) << "the demo lists the documents of several months";
    int statements = 0;
    for (const auto& [id, document] : documents) {
        auto prepared = demoAnswer("prepare_document_for_download_" + id + "_response");
        // This report's answer is still below 100 percent and its file may not have been built, so
        // the checks below don't apply to it.
        if (id == demoLargeReportId)
            continue; // below
        ASSERT_TRUE(prepared) << id << " has no preparation answer of its own";
        ASSERT_EQ(prepared->progress, 100) << id;
        ASSERT_TRUE(prepared->links && prepared->links->downloadUrl.href) << id;
        // The file name is derived from the answer: an address ending in "/77" leads to
        // download_document_77_response.
        const auto file =
            "download_document_" + demoLastComponent(*prepared->links->downloadUrl.href) + "_response";
        const auto pdf = demoPDF(file);
        // The text after << is evaluated only when the assertion fails. Only then does the variant
        // hold a string; otherwise std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<PDFDocument>>(pdf))
            << id << ": " << std::get<std::string>(pdf);
        const auto pages = std::get<std::shared_ptr<PDFDocument>>(pdf)->pageCount();
        // The search respects case: "Kontoauszug" counts as a statement, "Auszug" with a capital
        // would not.
        if (document.documentName.find("auszug") != std::string::npos) {
            ++statements;
            EXPECT_GE(pages, 2) << id << ": a statement of several pages";
        }
    }
    // Without this, a change of the document names could leave the page check above unused and the
    // test would still pass.
    EXPECT_GT(statements, 0);
    // Any other id gets the shared answer, which leads to a readable document too.
    const auto shared = demoAnswer("prepare_document_for_download_response");
    ASSERT_TRUE(shared && shared->progress == 100 && shared->links && shared->links->downloadUrl.href);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<PDFDocument>>(demoPDF("download_document_response")));
}

TEST(DemoDocumentFiles, TheLargeReportIsPolledOnceAndIsAboutTenMegabytes) {
    const auto id = std::string(demoLargeReportId);
    const auto prepared = demoAnswer("prepare_document_for_download_" + id + "_response");
    ASSERT_TRUE(prepared) << "the large report is in the demo";
    // Below 100 the document is not ready, so the chain is one step longer here: this answer, then
    // the state answer, then the file.
    EXPECT_LT(prepared->progress, 100) << "its preparation takes a while";
    ASSERT_TRUE(prepared->links && prepared->links->downloadUrl.href)
        << "an answer without an address ends the sequence";
    // The state answer is found by the downloadId of the first answer, not by the document's id.
    const auto state = demoAnswer("download_state_" + prepared->downloadId + "_response");
    ASSERT_TRUE(state && state->progress == 100 && state->links && state->links->downloadUrl.href);
    const auto file = "download_document_" + demoLastComponent(*state->links->downloadUrl.href) + "_response";
    // The build writes this file, so its absence skips the test instead of failing it. The check
    // must come first, because the next step dereferences the path.
    if (!demoDocumentsBundle().path(file, "txt"))
        GTEST_SKIP() << "the build has not written the large report (needs node and npm ci in tests/Offline)";
    // Base64 uses four characters for three bytes, so three quarters of the text size is about the
    // size of the PDF: 12,582,912 characters give 9,437,184 bytes, exactly the lower limit below.
    // Line breaks are counted as well, so the figure can come out slightly high.
    const auto size = std::filesystem::file_size(*demoDocumentsBundle().path(file, "txt")) * 3 / 4;
    EXPECT_GE(size, 9u * 1024 * 1024);
    const auto pdf = demoPDF(file);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<PDFDocument>>(pdf)) << std::get<std::string>(pdf);
}

} // namespace
} // namespace hvk
