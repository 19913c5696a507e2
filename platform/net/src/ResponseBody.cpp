#include "ResponseBody.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define HVK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HVK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(HVK_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace hvk::detail {
namespace {

std::size_t pageSize() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t wholePages(std::size_t bytes) {
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

// Frees a vector's memory with its written pages given back to the system first: the allocator
// would keep them resident once freed (jemalloc until they decay, the sanitizers in their
// quarantine), beyond the budget that no longer counts them. Only whole pages inside the block, so
// the allocator's own words beside it stay as they are.
void discard(Data& vector) {
    const auto page = static_cast<std::uintptr_t>(pageSize());
    const auto start = reinterpret_cast<std::uintptr_t>(vector.data());
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + vector.capacity()) / page * page;
    if (vector.data() && end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    Data().swap(vector);
}

// The address sanitizer of this compiler does not see mappings made past the allocator: the shadow
// of an address range it mapped and gave back for its own use stays poisoned, and a new mapping
// there would read as its memory. Cleared only where it is poisoned, and only for the bytes about
// to be written: clearing all of a mapping's shadow would make an eighth of its room resident.
void makeWritable([[maybe_unused]] std::uint8_t* bytes, [[maybe_unused]] std::size_t length) {
#if defined(HVK_ADDRESS_SANITIZER)
    std::uint8_t* const end = bytes + length;
    for (auto* at = bytes; at < end;) {
        at = static_cast<std::uint8_t*>(__asan_region_is_poisoned(at, static_cast<std::size_t>(end - at)));
        if (!at)
            return;
        const std::size_t run = std::min<std::size_t>(64 * 1024, static_cast<std::size_t>(end - at));
        ASAN_UNPOISON_MEMORY_REGION(at, run);
        at += run;
    }
#endif
}

} // namespace

bool ResponseBody::grow(std::size_t room, bool mapped) {
    room = std::max(room, size());
    if (!mapped) {
        Data grown;
        grown.reserve(room);
        if (mapping_)
            grown.insert(grown.end(), mapping_, mapping_ + mappedSize_);
        else
            grown.insert(grown.end(), vector_.begin(), vector_.end());
        release();
        vector_ = std::move(grown);
        return true;
    }
    const std::size_t pages = wholePages(room);
    // Reserves no swap: only the pages written count, and the budget bounds those.
    void* block =
        ::mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return false;
    auto* bytes = static_cast<std::uint8_t*>(block);
    const std::size_t held = size();
    makeWritable(bytes, held);
    if (held > 0)
        std::memcpy(bytes, mapping_ ? mapping_ : vector_.data(), held);
    release();
    mapping_ = bytes;
    mappedSize_ = held;
    mappedRoom_ = pages;
    return true;
}

void ResponseBody::append(const std::uint8_t* bytes, std::size_t length) {
    if (length == 0)
        return;
    if (!mapping_) {
        vector_.insert(vector_.end(), bytes, bytes + length);
        return;
    }
    makeWritable(mapping_ + mappedSize_, length);
    std::memcpy(mapping_ + mappedSize_, bytes, length);
    mappedSize_ += length;
}

void ResponseBody::clear() {
    if (mapping_)
        mappedSize_ = 0;
    else
        vector_.clear();
}

Data ResponseBody::take() {
    Data taken;
    if (!mapping_) {
        taken.swap(vector_);
        return taken;
    }
    // Reserved, not filled: the vector's pages become resident only as each piece is copied in,
    // and the piece's own pages go as soon as it is.
    taken.reserve(mappedSize_);
    for (std::size_t offset = 0; offset < mappedSize_; offset += handOverPiece) {
        const std::size_t length = std::min(handOverPiece, mappedSize_ - offset);
        taken.insert(taken.end(), mapping_ + offset, mapping_ + offset + length);
        ::madvise(mapping_ + offset, wholePages(length), MADV_DONTNEED);
    }
    unmap();
    return taken;
}

void ResponseBody::release() {
    if (mapping_)
        unmap();
    else
        discard(vector_);
}

void ResponseBody::unmap() {
    ::munmap(mapping_, mappedRoom_);
    mapping_ = nullptr;
    mappedSize_ = 0;
    mappedRoom_ = 0;
}

} // namespace hvk::detail
