#pragma once
// Image objects that declare more pixels than a page is allowed to cost are never decoded: the
// renderer walks every row an image declares, so one small stream declaring 60000 x 60000 pixels
// holds a page for many seconds. They are rewritten in place, keeping every byte offset of the
// file, into a drawing of a grey crossed box over the image's area.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hvk::pdf_detail {

/// Rewrites the image objects of `bytes` whose width times height exceeds `maxPixels`, or whose
/// size cannot be told without reading more than the file's plain objects; the count of images
/// left out. None when the file's structure costs more to check than a few passes over it (only
/// a file made to be slow does): such a file is not drawn at all.
std::optional<std::size_t> leaveOutOversizedImages(std::vector<char>& bytes, std::uint64_t maxPixels);

} // namespace hvk::pdf_detail
