/*
 * Tests lookups, conformance and accept text against fixed expectations, then compares the MIME
 * types with the media types table installed on the system. The tests only read the constant type
 * table, so they do not depend on each other's order. The comparison is skipped on a machine
 * without that file.
 */
#include "filetypes/UTType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace hvk {
namespace {

TEST(UTTypeTests, extensionsGiveTheirTypeAndPreferredMimeTypeInAnyLetterCase) {
    struct Case {
        const char* extension;
        const char* identifier;
        const char* mime;
    };
    // Covers secondary extensions and upper case: "jpg" is not the first extension of its type,
    // yet it must report the preferred "image/jpeg".
    const Case cases[] = {
        {"pdf", "com.adobe.pdf", "application/pdf"},
        {"PDF", "com.adobe.pdf", "application/pdf"},
        {"jpg", "public.jpeg", "image/jpeg"},
        {"JPEG", "public.jpeg", "image/jpeg"},
        {"png", "public.png", "image/png"},
        {"txt", "public.plain-text", "text/plain"},
        {"docx", "org.openxmlformats.wordprocessingml.document",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"heic", "public.heic", "image/heic"},
    };
    for (const auto& c : cases) {
        auto type = UTType::fromFilenameExtension(c.extension);
        // Stops the test on an empty result, because the next checks dereference it.
        ASSERT_TRUE(type) << c.extension;
        EXPECT_EQ(type->identifier(), c.identifier) << c.extension;
        EXPECT_EQ(type->preferredMIMEType(), std::optional<std::string>(c.mime)) << c.extension;
    }
}

TEST(UTTypeTests, unknownOrEmptyExtensionsHaveNoType) {
    // Near misses must fail too: the dot, the trailing space and the embedded newline are compared
    // literally, not trimmed.
    for (const char* extension : {"", "xyz", "exe1", ".pdf", "pdf ", "p\ndf"})
        EXPECT_FALSE(UTType::fromFilenameExtension(extension)) << extension;
}

TEST(UTTypeTests, conformanceFollowsTheHierarchy) {
    auto jpeg = UTType::jpeg();
    EXPECT_TRUE(jpeg.conforms(UTType::image()));
    EXPECT_TRUE(jpeg.conforms(UTType::data()));
    EXPECT_TRUE(jpeg.conforms(UTType::item()));
    EXPECT_FALSE(jpeg.conforms(UTType::pdf()));
    // Conformance goes upwards only, so a base type does not conform to the types below it.
    EXPECT_FALSE(UTType::data().conforms(UTType::image()));
    // Asking for a type that conforms to something else gives none.
    EXPECT_FALSE(UTType::fromFilenameExtension("pdf", UTType::image()));
    EXPECT_TRUE(UTType::fromFilenameExtension("png", UTType::image()));
    // Abstract types have no MIME type or extension of their own.
    EXPECT_FALSE(UTType::image().preferredMIMEType());
    EXPECT_FALSE(UTType::data().preferredFilenameExtension());
}

TEST(UTTypeTests, mimeTypesAreMatchedWithoutParametersOrLetterCase) {
    // Comparing the optional with a type makes an empty result fail the check without
    // dereferencing it.
    EXPECT_EQ(UTType::fromMIMEType("Image/JPEG"), UTType::jpeg());
    EXPECT_EQ(UTType::fromMIMEType(" text/plain; charset=utf-8"), UTType::plainText());
    EXPECT_FALSE(UTType::fromMIMEType("application/x-unknown"));
    EXPECT_FALSE(UTType::fromMIMEType(""));
}

TEST(UTTypeTests, acceptTextOffersExtensionsAndMimeTypes) {
    // Parts follow the order of the list, and each type's extensions come before its MIME types.
    EXPECT_EQ(fileInputAccept({UTType::pdf(), UTType::png()}), ".pdf,application/pdf,.png,image/png");
    // The unrestricted type comes second here, so the PDF parts collected before it must vanish.
    EXPECT_EQ(fileInputAccept({UTType::pdf(), UTType::data()}), "");
    auto images = fileInputAccept({UTType::image()});
    // Looks for single parts instead of the whole text, so adding a picture format to the table
    // does not break the test.
    EXPECT_NE(images.find(".jpg"), std::string::npos);
    EXPECT_NE(images.find("image/*"), std::string::npos);
    EXPECT_EQ(images.find(".pdf"), std::string::npos);
}

// Debian's table of media types (written by others): every extension we know maps to a MIME type
// that table gives for it, where the table knows the extension.
TEST(UTTypeTests, agreesWithTheSystemMediaTypesTable) {
    std::ifstream file("/etc/mime.types");
    if (!file)
        GTEST_SKIP() << "/etc/mime.types is not installed";
    // Holds a set because the file may list one extension under several MIME types.
    std::map<std::string, std::set<std::string>> mimesByExtension;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // A line is a MIME type followed by its extensions, separated by blanks: "image/jpeg jpeg
        // jpg" adds two entries, and a line with no extension adds none.
        std::istringstream words(line);
        std::string mime, extension;
        words >> mime;
        while (words >> extension)
            mimesByExtension[extension].insert(mime);
    }
    ASSERT_FALSE(mimesByExtension.empty());
    std::size_t checked = 0;
    for (const char* extension :
         {"pdf", "jpg",  "jpeg", "png",  "gif", "txt", "csv", "html", "rtf", "doc", "docx",
          "xls", "xlsx", "ppt",  "pptx", "odt", "ods", "zip", "mp3",  "mp4", "mov", "tiff",
          "bmp", "webp", "svg",  "json", "xml", "ics", "vcf", "wav",  "heic"}) {
        auto type = UTType::fromFilenameExtension(extension);
        ASSERT_TRUE(type) << extension;
        auto known = mimesByExtension.find(extension);
        // An extension the system does not list proves nothing either way, so it is neither failed
        // nor counted.
        if (known == mimesByExtension.end())
            continue;
        // One MIME type in common is enough, since both sides may list aliases: for "xml", either
        // application/xml or text/xml will do.
        bool agrees = false;
        for (const auto& mime : type->mimeTypes())
            agrees = agrees || known->second.count(mime);
        EXPECT_TRUE(agrees) << extension << ": " << *type->preferredMIMEType();
        ++checked;
    }
    // Keeps the test from passing with hardly anything compared. Of the 31 extensions above, at
    // most ten may be absent from the system's table.
    EXPECT_GT(checked, 20u);
}

} // namespace
} // namespace hvk
