/*
 * Builds small PDF files in memory so that tests can choose pages, texts, images, encryption and
 * deliberate oddities. Object bodies are first collected in a list whose order fixes their
 * numbers, then written out one after the other while their byte offsets are noted for the
 * cross-reference table and trailer. References between objects are worked out from the page count
 * before their targets exist, so the order of the pushes and the number formulas have to change
 * together. The same arithmetic is offered to callers, who need it to point at objects they add
 * themselves.
 */
#include "pdf/testing/SamplePDF.h"

#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

namespace hvk::fixtures {

namespace {

// A literal string: parentheses and backslashes escaped, everything else as it stands.
std::string pdfString(const std::string& text) {
    std::string out = "(";
    for (char c : text) {
        // An unescaped closing parenthesis could end the string early: Terms (2026) becomes (Terms
        // \(2026\)).
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Fixed notation with two decimals, as PDF has no exponent form: 300 becomes 300.00.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string compressed(const std::string& text) {
    // On entry size is the room available, on return the bytes used, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    out.resize(size);
    return out;
}

} // namespace

// The reversed Decode array makes 0xFF samples black. The dictionary brackets and /Length are left
// to samplePDF.
std::string sampleImageEntries(unsigned long long width, unsigned long long height) {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
           " /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]";
}

// Has to mirror the order of pushes in samplePDF. One page with an image and no password:
// information 6, image 7, first extra 8.
int firstExtraObject(const SamplePDFOptions& options) {
    const int pages = options.pages < 0 ? 0 : options.pages;
    return 5 + 2 * pages + (options.passwordProtected ? 1 : 0) + (options.imageEntries ? 1 : 0);
}

Data samplePDF(const SamplePDFOptions& options) {
    const int pages = options.pages < 0 ? 0 : options.pages;
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page, then the
    // document information.
    std::vector<std::string> objects;
    std::string kids;
    // Pages and contents alternate, so pages are objects 4, 6, 8 and their contents 5, 7, 9.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        // Pages beyond the given texts fall back to their one-based number.
        const auto text = static_cast<std::size_t>(i) < options.pageTexts.size()
                              ? options.pageTexts[static_cast<std::size_t>(i)]
                              : "Page " + std::to_string(i + 1);
        // The blue part runs 0.20, 0.40, 0.60, 0.80 and then repeats, so neighbouring pages
        // differ.
        const double shade = 0.2 + 0.6 * (i % 4) / 3.0;
        const auto imageNumber = 5 + 2 * pages + (options.passwordProtected ? 1 : 0);
        const bool image = i == 0 && options.imageEntries;
        // PDF measures from the bottom left: on a 200 x 400 page the block is 128 x 100 points
        // with its corner at 36, 36.
        std::string content = "0.1 0.3 " + number(shade) + " rg 36 36 " + number(options.width - 72) + " " +
                              number(options.height / 4) + " re f\nBT /F1 28 Tf 0 0 0 rg 48 " +
                              number(options.height - 96) + " Td " + pdfString(text) + " Tj ET\n";
        if (image)
            content += "q 200 0 0 200 100 400 cm /Im1 Do Q\n";
        if (i == 0 && options.inlineImageEntries)
            content += "q 200 0 0 200 100 400 cm BI " + *options.inlineImageEntries + " ID " +
                       std::string(4096, '\xFF') + " EI Q\n";
        if (options.compressedContents) {
            // Letters that do not repeat, so the instructions compress about as much as real ones.
            std::string noise = "% ";
            // The leading percent sign makes the noise a PDF comment, so it draws nothing. The
            // seed differs by page, unsigned overflow wraps, and the upper bits are taken because
            // the low ones of such a generator repeat quickly.
            for (unsigned state = 1u + static_cast<unsigned>(i); noise.size() < 1024;) {
                state = state * 1103515245u + 12345u;
                noise += static_cast<char>('a' + (state >> 16) % 26);
            }
            content = compressed(content + noise + "\n");
        }
        // The contents reference names the object pushed next.
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(options.width) + " " +
                          number(options.height) + "] /Rotate " + std::to_string(options.rotate) +
                          " /Resources << /Font << /F1 3 0 R >>" +
                          (image ? " /XObject << /Im1 " + std::to_string(imageNumber) + " 0 R >>" : std::string()) +
                          " >> /Contents " + std::to_string(5 + 2 * i) +
                          " 0 R >>");
        // The length counts the bytes as stored, after compression. Plain contents already end in
        // a line break; compressed ones get one outside the counted length.
        objects.push_back("<< /Length " + std::to_string(content.size()) +
                          (options.compressedContents ? " /Filter /FlateDecode" : "") + " >>\nstream\n" + content +
                          (options.compressedContents ? "\n" : "") + "endstream");
    }
    std::string info = "<< /Producer (HVK tests)";
    // A raw value goes in unescaped and wins over the title, which allows hexadecimal strings and
    // values that are no text.
    if (options.rawTitleValue)
        info += " /Title " + *options.rawTitleValue;
    else if (options.title)
        info += " /Title " + pdfString(*options.title);
    objects.push_back(info + " >>");
    // Numbers start at one, so the list's size right after the push is the number of the object
    // just added.
    const auto infoNumber = objects.size();
    const auto encryptNumber = infoNumber + 1;
    if (options.passwordProtected)
        // The standard handler, revision 2. The empty password matches neither the user nor the
        // owner entry, so the document stays locked; its streams are never decrypted.
        objects.push_back("<< /Filter /Standard /V 1 /R 2 /Length 40 /P -44 /O <" + std::string(64, 'a') +
                          "> /U <" + std::string(64, '5') + "> >>");
    if (options.imageEntries) {
        // A few rows' worth of samples at most: the reader makes up the rest.
        const std::string samples(4096, '\xFF');
        objects.push_back("<< " + *options.imageEntries + " /Length " + std::to_string(samples.size()) +
                          " >>\nstream\n" + samples + "\nendstream");
    }
    for (const auto& extra : options.extraObjects)
        objects.push_back(extra);

    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is written, since the table has to point at its number.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + (options.joinedObjectKeywords ? " 0obj\n" : " 0 obj\n") + objects[i] +
               "\nendobj\n";
    }
    const auto xref = out.size();
    // The extra entry is number 0, the head of the free list.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (auto offset : offsets) {
        char line[32];
        // Entries are exactly 20 bytes, blank and line break included, so that a reader can reach
        // one by its number.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    std::string encryption;
    if (options.passwordProtected)
        encryption = " /Encrypt " + std::to_string(encryptNumber) + " 0 R /ID [<" + std::string(32, '1') + "> <" +
                     std::string(32, '1') + ">]";
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
           std::to_string(infoNumber) + " 0 R" + encryption + " >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return Data(out.begin(), out.end());
}

} // namespace hvk::fixtures
