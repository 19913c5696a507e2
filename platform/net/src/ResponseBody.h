#pragma once
// The body of an answer as it arrives. In one vector, handed on as it is, while the answer is small
// or its length was announced; an answer without a length that outgrows a mebibyte moves into
// pages mapped for it alone, room for its whole cap of which only the pages written become
// resident. Those pages go straight back to the system when the answer is cut or handed on: freed
// through the allocator, a block of tens of mebibytes stayed resident beyond the memory budget
// (the sanitizers poison and quarantine it, an eighth of its size in shadow), and a use after it is
// given back still faults.
#include "foundation/Data.h"

#include <cstddef>
#include <cstdint>

namespace hvk::detail {

class ResponseBody {
public:
    /// The pieces in which mapped pages are copied into the vector handed on and given back:
    /// at most one piece is held twice at once.
    static constexpr std::size_t handOverPiece = 64 * 1024;

    ResponseBody() = default;
    ResponseBody(const ResponseBody&) = delete;
    ResponseBody& operator=(const ResponseBody&) = delete;
    ~ResponseBody() { release(); }

    std::size_t size() const { return mapping_ ? mappedSize_ : vector_.size(); }
    /// The bytes it can hold without moving.
    std::size_t capacity() const { return mapping_ ? mappedRoom_ : vector_.capacity(); }
    bool empty() const { return size() == 0; }
    bool isMapped() const { return mapping_ != nullptr; }

    /// Moves what it holds into room for `room` bytes (at least its size): pages of its own when
    /// `mapped`, else a vector. False, keeping what it holds, when no pages could be mapped.
    bool grow(std::size_t room, bool mapped);
    /// Appends `length` bytes; the room must be there.
    void append(const std::uint8_t* bytes, std::size_t length);
    /// Empties it; the room stays.
    void clear();
    /// What it holds, as one vector of exactly its bytes when it was mapped; it is then empty and
    /// holds no room.
    Data take();
    /// Gives every page back to the system.
    void release();

private:
    void unmap();

    Data vector_;
    std::uint8_t* mapping_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::size_t mappedRoom_ = 0; // whole pages
};

} // namespace hvk::detail
