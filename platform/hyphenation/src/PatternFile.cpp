/*
 * Turns the bytes of a pattern file into the linked HyphenDict structures that libhyphen walks and
 * frees itself. Pieces cuts the bytes into lines, and Level stores the pattern words as states of
 * a prefix tree, with transitions in a flat list. Level::finish then moves the tree into malloc
 * blocks, and putFallbacks links the states once their transitions are in place. loadPatterns runs
 * this for two levels and chains them. A state's number is the same in Prefixes, in Level and in
 * the finished array, so the three must grow in step.
 */
#include "PatternFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// Memory the library frees: every block comes from malloc.
void* allocate(std::size_t size) {
    // malloc may answer a size of 0 with null, which would pass for a failure here, so at least
    // one byte is asked for.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

char* duplicate(const char* text) {
    const std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(allocate(length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The blocks come from malloc, so the default deleter of unique_ptr, which calls delete, would not
// match them.
struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using Owned = std::unique_ptr<char, FreeDeleter>;

// atoi as glibc has it, without its undefined overflow.
int number(const char* text) {
    // Leading blanks are skipped and reading stops at the first byte that is no digit, so " 2\n"
    // gives 2 and text without a number gives 0.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// The file as the library's fgets cuts it: pieces of at most size - 1 bytes, each through the
// first newline; a longer line comes as several pieces.
class Pieces {
public:
    explicit Pieces(std::string_view bytes)
        : bytes_(bytes) {}

    // Copies the next piece with a terminator and advances past it; false once the bytes are used
    // up. With a size of 100, a line of 120 bytes comes as 99 and then 21. The size must be at
    // least 2, since 1 leaves no room for a byte and the position would never advance.
    bool next(char* buffer, std::size_t size) {
        if (at_ >= bytes_.size())
            return false;
        const std::size_t limit = std::min(size - 1, bytes_.size() - at_);
        const auto* start = bytes_.data() + at_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', limit));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - start) + 1 : limit;
        std::memcpy(buffer, start, length);
        buffer[length] = '\0';
        at_ += length;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Goes byte by byte, so the hash of a prefix becomes that of the next longer one in a single step.
// loadPattern repeats this step with the same constants; were the two to differ, find would miss
// prefixes that are already stored.
std::uint64_t hashOf(const char* text, std::size_t length) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001b3u;
    return hash;
}

// Storage of the prefixes: blocks that never move, so views into them stay valid.
class Arena {
public:
    // Copies the text without a terminator, so the caller has to keep its length. Text that does
    // not fit the rest of the last block starts a new one, and text longer than blockSize gets a
    // block of its own length.
    const char* store(const char* text, std::size_t length) {
        if (blocks_.empty() || length > capacity_ - used_) {
            capacity_ = std::max(blockSize, length);
            blocks_.push_back(std::make_unique<char[]>(capacity_));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        std::memcpy(at, text, length);
        used_ += length;
        return at;
    }

private:
    static constexpr std::size_t blockSize = 1 << 16;
    std::vector<std::unique_ptr<char[]>> blocks_;
    // Both describe the last block only; what was left over in earlier blocks is not used again.
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// The pattern prefixes of one level, each the key of a state: state n has key n.
class Prefixes {
public:
    // The state of the key; -1 when it has none.
    int find(const char* text, std::size_t length, std::uint64_t hash) const {
        // Before the first add there is no table, and the initial shift of 64 would be undefined
        // in slotOf.
        if (slots_.empty())
            return -1;
        // Linear probing ends at a free slot, and there is one because add keeps at least half of
        // the table free.
        for (std::size_t slot = slotOf(hash);; slot = (slot + 1) & mask_) {
            const std::uint32_t entry = slots_[slot];
            if (entry == 0)
                return -1;
            const auto state = entry - 1;
            // The stored hash is compared first, which spares most comparisons of the text; equal
            // hashes alone do not prove equal keys.
            if (hashes_[state] == hash && keys_[state].size() == length &&
                std::memcmp(keys_[state].data(), text, length) == 0)
                return static_cast<int>(state);
        }
    }

    // Adds the key (whose text must outlive this map) as the next state.
    void add(std::string_view key, std::uint64_t hash) {
        // Grows before the table is more than half full: 1024 slots take 512 keys, and the 513th
        // doubles them. The key is not looked up here, so the caller must have had -1 from find,
        // or one key would own two states.
        if ((keys_.size() + 1) * 2 > slots_.size())
            grow();
        keys_.push_back(key);
        hashes_.push_back(hash);
        // The size after the push is the new state's number plus one, the form in which slots hold
        // it.
        place(static_cast<std::uint32_t>(keys_.size()), hash);
    }

    std::size_t size() const { return keys_.size(); }
    std::string_view key(std::size_t state) const { return keys_[state]; }

private:
    std::size_t slotOf(std::uint64_t hash) const {
        // The multiplication mixes the hash into its high bits, and the shift keeps just enough of
        // them: 1024 slots give a shift of 54, so 10 bits and an index from 0 to 1023.
        return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15u) >> shift_);
    }

    void place(std::uint32_t entry, std::uint64_t hash) {
        std::size_t slot = slotOf(hash);
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask_;
        slots_[slot] = entry;
    }

    void grow() {
        // The size stays a power of two, which both the wrap-around mask and the shift depend on.
        // Every key is placed anew from its kept hash, because its slot depends on the shift.
        const std::size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
        for (std::size_t state = 0; state < keys_.size(); ++state)
            place(static_cast<std::uint32_t>(state + 1), hashes_[state]);
    }

    std::vector<std::uint32_t> slots_; // state + 1; 0 is a free slot
    std::vector<std::string_view> keys_;
    std::vector<std::uint64_t> hashes_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
};

// One edge of the prefix tree. It stands for a byte, not a character, so a two-byte UTF-8 letter
// takes two of them.
struct Transition {
    int from;
    int to;
    char ch;
};

// Removes one line ending, LF, CR or CR LF. The second test uses the length measured before the
// first cut: in "ab\r\n" the byte at 3 goes, then the CR at 2.
void chomp(char* text) {
    const std::size_t length = std::strlen(text);
    if (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        text[length - 1] = '\0';
    if (length > 1 && text[length - 2] == '\r')
        text[length - 2] = '\0';
}

// Each state's fallback: the state of the longest proper suffix of its prefix, as the library
// finds it by looking every suffix up. The prefixes form a tree, so it follows from the parent's
// fallback (Aho and Corasick), one level of the tree after the other.
void putFallbacks(HyphenDict& dict) {
    // The root keeps this -1; the other states get their fallback when the walk below reaches
    // them.
    for (int i = 0; i < dict.num_states; ++i)
        dict.states[i].fallback_state = -1;
    auto child = [&dict](int state, char ch) {
        const HyphenState& from = dict.states[state];
        for (int t = 0; t < from.num_trans; ++t)
            if (from.trans[t].ch == ch)
                return from.trans[t].new_state;
        return -1;
    };
    // The queue visits states by the length of their prefix, so the fallbacks of all shorter
    // prefixes are set when a state needs them. A state has one parent and so enters once. The
    // loop goes by index because the queue grows under it.
    std::vector<int> queue{0};
    queue.reserve(static_cast<std::size_t>(dict.num_states));
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int parent = queue[next];
        const HyphenState& state = dict.states[parent];
        for (int t = 0; t < state.num_trans; ++t) {
            const char ch = state.trans[t].ch;
            const int target = state.trans[t].new_state;
            int fallback = 0;
            // Steps to the fallback before looking for the child, as the parent's own child is the
            // target itself. With the prefixes a, ab, abc, b and bc, the state abc starts at ab,
            // whose fallback is b; b has a child for c, so abc falls back to bc. For children of
            // the root the loop does not run and the fallback is the root.
            for (int suffix = parent; suffix != 0;) {
                suffix = dict.states[suffix].fallback_state;
                if (const int found = child(suffix, ch); found >= 0) {
                    fallback = found;
                    break;
                }
            }
            dict.states[target].fallback_state = fallback;
            queue.push_back(target);
        }
    }
}

// One level of the dictionary while it is read; the same steps as the library's line reader.
class Level {
public:
    Level() {
        // The empty prefix must come first: state 0 is the root, where the chains of loadPattern
        // end and putFallbacks starts.
        addState("", 0, hashOf("", 0));
        std::memset(cset, 0, sizeof cset);
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    // Frees what finish did not hand over; after it the pointers are null and this does nothing.
    ~Level() {
        for (auto& state : states_) {
            std::free(state.match);
            std::free(state.repl);
        }
        std::free(nohyphen_);
    }

    // The four minimums stay 0 when the file does not set them, which loadPatterns takes as not
    // given.
    char lhmin = 0;
    char rhmin = 0;
    char clhmin = 0;
    char crhmin = 0;
    char cset[MAX_NAME];
    int utf8 = 0;
    bool refused = false; // a pattern the library's hyphenation cannot use safely

    void loadLine(char* buf) {
        // The hyphen minimums a line may set.
        static constexpr std::pair<std::string_view, char Level::*> minimums[] = {
            {"LEFTHYPHENMIN", &Level::lhmin},
            {"RIGHTHYPHENMIN", &Level::rhmin},
            {"COMPOUNDLEFTHYPHENMIN", &Level::clhmin},
            {"COMPOUNDRIGHTHYPHENMIN", &Level::crhmin},
        };
        // No name is the beginning of another, and the comparison starts at the line's first byte,
        // so the order of the table does not matter.
        for (const auto& [name, field] : minimums)
            if (std::strncmp(buf, name.data(), name.size()) == 0) {
                this->*field = static_cast<char>(number(buf + name.size()));
                return;
            }
        if (std::strncmp(buf, "NOHYPHEN", 8) == 0) {
            loadNoHyphen(buf + 8);
            return;
        }
        // Whatever is no keyword counts as a pattern, even a blank line: its word is empty, so it
        // lands on the root with an empty match.
        loadPattern(buf);
    }

    // The level in the library's own blocks; this level keeps nothing.
    HyphenDict* finish() {
        auto* dict = static_cast<HyphenDict*>(allocate(sizeof(HyphenDict)));
        std::memset(dict, 0, sizeof(HyphenDict));
        // Counting first lets each state's array be allocated once at its final size.
        std::vector<int> count(states_.size(), 0);
        for (const auto& transition : transitions_)
            ++count[static_cast<std::size_t>(transition.from)];
        try {
            dict->states = static_cast<HyphenState*>(allocate(states_.size() * sizeof(HyphenState)));
            // hnj_hyphen_free goes through num_states states, so they are zeroed before that
            // number is set; if an allocation below fails, it finds null where nothing was
            // allocated yet.
            std::memset(dict->states, 0, states_.size() * sizeof(HyphenState));
            dict->num_states = static_cast<int>(states_.size());
            for (std::size_t i = 0; i < states_.size(); ++i)
                if (count[i] > 0)
                    dict->states[i].trans = static_cast<HyphenTrans*>(
                        allocate(static_cast<std::size_t>(count[i]) * sizeof(HyphenTrans)));
        } catch (...) {
            hnj_hyphen_free(dict);
            throw;
        }
        // Each state's transitions in the order they were made.
        for (const auto& transition : transitions_) {
            auto& state = dict->states[transition.from];
            // num_trans starts at 0 from the memset and ends at the counted size.
            state.trans[state.num_trans++] = HyphenTrans{transition.ch, transition.to};
        }
        for (std::size_t i = 0; i < states_.size(); ++i) {
            auto& target = dict->states[i];
            auto& source = states_[i];
            // Ownership moves to the dictionary. The null left behind keeps this level's
            // destructor from freeing the same block.
            target.match = std::exchange(source.match, nullptr);
            target.repl = std::exchange(source.repl, nullptr);
            target.replindex = source.replindex;
            target.replcut = source.replcut;
        }
        dict->lhmin = lhmin;
        dict->rhmin = rhmin;
        dict->clhmin = clhmin;
        dict->crhmin = crhmin;
        dict->nohyphen = std::exchange(nohyphen_, nullptr);
        dict->nohyphenl = nohyphenl_;
        std::memcpy(dict->cset, cset, sizeof cset);
        dict->utf8 = utf8;
        dict->nextlevel = nullptr;
        // Needs the finished transitions, since it finds the states by walking them.
        putFallbacks(*dict);
        return dict;
    }

private:
    // The digits and the replacement of the pattern that ends here. Both pointers stay null in a
    // state that is only the beginning of longer words.
    struct State {
        char* match = nullptr;
        char* repl = nullptr;
        signed char replindex = 0;
        signed char replcut = 0;
    };

    // Gives the key the next number in prefixes_ and states_ together. The key is copied because
    // callers pass a local array. Growing states_ can move its elements, so a reference into it
    // does not survive this call.
    int addState(const char* key, std::size_t length, std::uint64_t hash) {
        const char* stored = length ? arena_.store(key, length) : "";
        prefixes_.add(std::string_view(stored, length), hash);
        states_.emplace_back();
        return static_cast<int>(states_.size() - 1);
    }

    // The list of letters after which, and before which, no break goes: the library keeps the
    // text but its last byte, cut at the commas after its first byte. Empty items would make the
    // library's hyphenation run outside the word, so they are left out; a later list replaces an
    // earlier one.
    void loadNoHyphen(const char* text) {
        while (*text == ' ' || *text == '\t')
            ++text;
        std::string kept(text);
        if (!kept.empty())
            kept.pop_back();
        std::vector<std::string> items;
        std::size_t begin = 0;
        // The end of the text closes the last item like a comma. From "',-\n" the newline is
        // dropped, and the commas cut "'" and "-"; they are stored as two terminated strings in 4
        // bytes, with nohyphenl_ at 1.
        for (std::size_t i = 1; i <= kept.size(); ++i)
            if (i == kept.size() || kept[i] == ',') {
                if (i > begin)
                    items.push_back(kept.substr(begin, i - begin));
                begin = i + 1;
            }
        // Cleared before the test for items, so a later list without any also removes the earlier
        // one.
        std::free(std::exchange(nohyphen_, nullptr));
        nohyphenl_ = 0;
        if (items.empty())
            return;
        std::string joined;
        for (const auto& item : items)
            joined.append(item).push_back('\0');
        nohyphen_ = static_cast<char*>(allocate(joined.size()));
        std::memcpy(nohyphen_, joined.data(), joined.size());
        nohyphenl_ = static_cast<int>(items.size()) - 1;
    }

    // Splits a line into the word and the digits between its letters, then hangs the word into the
    // prefix tree. The line "a1bc2" gives the word "abc" and the digits "0102", one before each
    // letter and one at the end; without its leading zero the match is "102". A slash may follow
    // with a replacement, its place and its length. The buffer is cut up in the process.
    void loadPattern(char* buf) {
        // One byte more than the library's arrays: a piece of 99 letters overruns those.
        char word[MAX_CHARS + 1];
        char pattern[MAX_CHARS + 2];
        int j = 0;
        pattern[j] = '0';
        char* slash = std::strchr(buf, '/');
        signed char replindex = 0;
        signed char replcut = 0;
        Owned repl;
        if (slash) {
            char* index = std::strchr(slash + 1, ',');
            *slash = '\0';
            if (index) {
                char* index2 = std::strchr(index + 1, ',');
                *index = '\0';
                if (index2) {
                    *index2 = '\0';
                    // The file counts the place from 1, the library from 0: "schif1fahrt/ff=f,5,2"
                    // gives index 4 and cut 2, the two letters "ff" of "schiffahrt".
                    replindex = static_cast<signed char>(static_cast<signed char>(number(index + 1)) - 1);
                    replcut = static_cast<signed char>(number(index2 + 1));
                }
            } else {
                // Without a comma to end it, the replacement still carries the line ending.
                chomp(slash + 1);
                replindex = 0;
                replcut = static_cast<signed char>(std::strlen(buf));
            }
            repl.reset(duplicate(slash + 1));
        }
        // Ends at the first blank, control character or terminator, which includes the cut made at
        // the slash. Bytes of 0x80 and above are negative as signed char and belong to the word.
        for (int i = 0; static_cast<signed char>(buf[i]) > ' ' || static_cast<signed char>(buf[i]) < 0; ++i) {
            if (buf[i] >= '0' && buf[i] <= '9') {
                // Replaces the 0 put there for this gap; of several digits in a row the last one
                // stays.
                pattern[j] = buf[i];
            } else {
                word[j] = buf[i];
                pattern[++j] = '0';
            }
        }
        word[j] = '\0';
        pattern[j + 1] = '\0';

        int start = 0;
        if (!repl) {
            // Leading zeroes carry nothing.
            while (pattern[start] == '0')
                ++start;
            // A weight before a word's leading dot would be put before the hyphenated word.
            if (word[0] == '.' && pattern[0] != '0')
                refused = true;
        } else {
            if (*word == '.')
                ++start;
            // The replacement's place counted in bytes rather than UTF-8 characters.
            if (utf8) {
                // pu numbers the characters and ps remembers the character at which the
                // replacement starts. In a word of two two-byte letters and a "c", index 1 and cut
                // 1 become 2 and 2.
                int pu = -1;
                int ps = -1;
                const std::size_t length = std::strlen(word);
                // Runs on to the terminator, which counts as the start of a character, so that a
                // cut reaching the end of the word is found too.
                for (std::size_t pc = (*word == '.') ? 1 : 0; pc < length + 1; ++pc) {
                    if ((static_cast<unsigned char>(word[pc]) >> 6) != 2)
                        ++pu;
                    // The test of ps keeps the index from being converted again once it counts
                    // bytes.
                    if (ps < 0 && replindex == pu) {
                        ps = replindex;
                        replindex = static_cast<signed char>(pc);
                    }
                    if (ps >= 0 && pu - ps == replcut) {
                        replcut = static_cast<signed char>(static_cast<int>(pc) - replindex);
                        break;
                    }
                }
                if (*word == '.')
                    --replindex;
            }
        }

        // Entry i is the hash of the word's first i bytes, so the lookups below do not hash each
        // prefix from its beginning.
        std::uint64_t prefixHash[MAX_CHARS + 1];
        prefixHash[0] = hashOf("", 0);
        for (int i = 0; i < j; ++i)
            prefixHash[i + 1] = (prefixHash[i] ^ static_cast<unsigned char>(word[i])) * 0x100000001b3u;

        int state = prefixes_.find(word, static_cast<std::size_t>(j), prefixHash[j]);
        // A known word has its whole chain to the root already, so the loop at the end is skipped.
        bool found = state >= 0;
        if (!found)
            state = addState(word, static_cast<std::size_t>(j), prefixHash[j]);
        auto& target = states_[static_cast<std::size_t>(state)];
        std::free(target.match);
        std::free(target.repl);
        // A word that comes again takes the digits and replacement of its latest line.
        target.match = duplicate(pattern + start);
        target.repl = repl.release();
        target.replindex = replindex;
        // A cut of 0, as when none was given, stands for the whole word.
        target.replcut = replcut ? replcut : static_cast<signed char>(std::strlen(word));
        // The library's hyphenation indexes its buffers with these.
        if (target.repl && (target.replindex < 0 || target.replindex >= j || target.replcut < 1))
            refused = true;

        // The prefixes up to the first one already known, each a state with its transition.
        for (; !found && j > 0; --j) {
            // Works from the whole word back towards the root. In an empty level "abc" becomes
            // state 1, "ab" 2 and "a" 3, with transitions 2 to 1, 3 to 2 and 0 to 3. A later "abd"
            // becomes state 4 and needs only the one from 2, since "ab" is known and every known
            // prefix is already linked to the root.
            const int last = state;
            const char ch = word[j - 1];
            state = prefixes_.find(word, static_cast<std::size_t>(j - 1), prefixHash[j - 1]);
            found = state >= 0;
            if (!found)
                state = addState(word, static_cast<std::size_t>(j - 1), prefixHash[j - 1]);
            transitions_.push_back({state, last, ch});
        }
    }

    // Holds the bytes that the views in prefixes_ point to.
    Arena arena_;
    Prefixes prefixes_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    char* nohyphen_ = nullptr;
    // The number of items less one, and 0 also when there is no list.
    int nohyphenl_ = 0;
};

// Stops after the NEXTLEVEL line and leaves the pieces there, so that a second call goes on with
// the next level's lines.
void loadLines(Pieces& pieces, Level& level, bool& nextLevel) {
    char buf[MAX_CHARS];
    while (pieces.next(buf, sizeof buf)) {
        if (std::strncmp(buf, "NEXTLEVEL", 9) == 0) {
            nextLevel = true;
            return;
        }
        if (buf[0] != '%')
            level.loadLine(buf);
    }
}

// Copied because loadLine writes into its buffer. The line must be shorter than MAX_CHARS; the
// zeroes after it are its terminator.
void loadLiteral(Level& level, std::string_view line) {
    std::array<char, MAX_CHARS> buf{};
    std::copy(line.begin(), line.end(), buf.begin());
    level.loadLine(buf.data());
}

struct FreeDictionary {
    void operator()(HyphenDict* dict) const { hnj_hyphen_free(dict); }
};

} // namespace

// The first line names the encoding and the rest are patterns. Null means a refused pattern or a
// lack of memory, and the caller cannot tell which. Empty input still gives a dictionary, with the
// built-in level over an empty one.
HyphenDict* loadPatterns(std::string_view bytes) {
    try {
        Pieces pieces(bytes);
        Level first;
        Level second;
        if (pieces.next(first.cset, sizeof first.cset)) {
            for (char& c : first.cset)
                if (c == '\r' || c == '\n')
                    c = '\0';
        } else {
            first.cset[0] = '\0';
        }
        // Only this exact spelling selects UTF-8; under any other name a byte counts as a letter.
        first.utf8 = std::strcmp(first.cset, "UTF-8") == 0;
        bool nextLevel = false;
        loadLines(pieces, first, nextLevel);

        std::strncpy(second.cset, first.cset, sizeof second.cset - 1);
        second.cset[sizeof second.cset - 1] = '\0';
        // Set before the second level reads a line, because loadPattern converts replacement
        // places according to it.
        second.utf8 = first.utf8;
        if (nextLevel) {
            bool again = false;
            loadLines(pieces, second, again);
        } else {
            // Without a second level the library puts one above the file's: breaks at hyphens
            // and apostrophes.
            if (!first.utf8)
                loadLiteral(second, "NOHYPHEN ',-\n");
            else
                loadLiteral(second, "NOHYPHEN ',\xe2\x80\x93,\xe2\x80\x99,-\n");
            // The word is "-" and its digits are "11": an odd digit on either side allows a break
            // there.
            loadLiteral(second, "1-1\n");
            loadLiteral(second, "1'1\n");
            if (first.utf8) {
                // The literal is split because the hex escape would otherwise take the digit 1 as
                // part of itself.
                loadLiteral(second, "1\xe2\x80\x93"
                                    "1\n");
                loadLiteral(second, "1\xe2\x80\x99"
                                    "1\n");
            }
        }
        if (first.refused || second.refused)
            return nullptr;

        // Held by owners from here, so the first dictionary is freed if finishing the second
        // throws.
        std::unique_ptr<HyphenDict, FreeDictionary> top(first.finish());
        std::unique_ptr<HyphenDict, FreeDictionary> below(second.finish());
        if (nextLevel) {
            top->nextlevel = below.release();
            return top.release();
        }
        // Here the built-in level goes on top and the file's own hangs under it, the reverse of
        // the case above. The top level therefore takes over the file's minimums. A missing
        // compound minimum falls back to the plain one, then to 3: a file with only LEFTHYPHENMIN
        // 2 gets 2 on the left and 3 on the right.
        below->lhmin = top->lhmin;
        below->rhmin = top->rhmin;
        below->clhmin = top->clhmin ? top->clhmin : (top->lhmin ? top->lhmin : 3);
        below->crhmin = top->crhmin ? top->crhmin : (top->rhmin ? top->rhmin : 3);
        below->nextlevel = top.release();
        return below.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HyphenDict* loadPatternFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return nullptr;
    std::string bytes;
    char block[1 << 16];
    // The last block usually comes up short, which makes the read fail although bytes arrived;
    // gcount keeps them.
    while (stream.read(block, sizeof block) || stream.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(stream.gcount()));
    // Reaching the end sets only the end and fail bits. The bad bit marks a read error, after
    // which the bytes may be incomplete.
    if (stream.bad())
        return nullptr;
    return loadPatterns(bytes);
}

} // namespace hvk
