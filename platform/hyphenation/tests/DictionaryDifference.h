/*
 * Compares two HyphenDict structures field by field and puts the first mismatch into words, or
 * returns an empty string. A level's own settings come first, then its states by number, then the
 * next level by recursion. States and transitions are matched by position, so the order in which
 * they were built is part of the comparison. Neither dictionary is changed or freed.
 */
#pragma once
// The first difference between two of libhyphen's dictionaries, for the tests and the fuzz target
// that hold our pattern reader against the library's.
#include <hyphen.h>

#include <cstring>
#include <string>
#include <vector>

namespace hvk {

// nohyphenl is the index of the last item, not a count: the items lie one after another in a
// single block, each ended by a NUL. The bytes b NUL c NUL with nohyphenl 1 give "b" and "c".
inline std::vector<std::string> noHyphenItems(const HyphenDict& dict) {
    std::vector<std::string> items;
    if (!dict.nohyphen)
        return items;
    const char* item = dict.nohyphen;
    for (int i = 0; i <= dict.nohyphenl; ++i) {
        items.emplace_back(item);
        item += std::strlen(item) + 1;
    }
    return items;
}

// A null prints without quotes, so it cannot be mistaken for an empty string or for the text null.
inline std::string shown(const char* text) {
    return text ? '"' + std::string(text) + '"' : std::string("null");
}

// The first difference of two dictionaries, empty when they are the same.
inline std::string difference(const HyphenDict& expected, const HyphenDict& actual, int level = 0) {
    const std::string at = "level " + std::to_string(level) + ": ";
    if (expected.lhmin != actual.lhmin || expected.rhmin != actual.rhmin ||
        expected.clhmin != actual.clhmin || expected.crhmin != actual.crhmin)
        return at + "hyphen minimums differ";
    // memcmp takes in the whole array, so the bytes behind the terminator have to agree too.
    if (expected.utf8 != actual.utf8 || std::memcmp(expected.cset, actual.cset, sizeof expected.cset) != 0)
        return at + "encoding " + std::string(expected.cset) + " against " + std::string(actual.cset);
    if (expected.nohyphenl != actual.nohyphenl || noHyphenItems(expected) != noHyphenItems(actual))
        return at + "NOHYPHEN lists differ";
    // The loop below indexes both state arrays up to expected's count, so unequal counts must
    // return first.
    if (expected.num_states != actual.num_states)
        return at + std::to_string(expected.num_states) + " states against " +
               std::to_string(actual.num_states);
    for (int i = 0; i < expected.num_states; ++i) {
        const HyphenState& e = expected.states[i];
        const HyphenState& a = actual.states[i];
        const std::string state = at + "state " + std::to_string(i) + ": ";
        // Nullness is compared first, so strcmp runs with two strings or not at all.
        if ((e.match == nullptr) != (a.match == nullptr) || (e.match && std::strcmp(e.match, a.match) != 0))
            return state + "match " + shown(e.match) + " against " + shown(a.match);
        if ((e.repl == nullptr) != (a.repl == nullptr) || (e.repl && std::strcmp(e.repl, a.repl) != 0))
            return state + "replacement " + shown(e.repl) + " against " + shown(a.repl);
        // The library sets these only for the states of patterns.
        if (e.match && (e.replindex != a.replindex || e.replcut != a.replcut))
            return state + "replacement index " + std::to_string(e.replindex) + "," +
                   std::to_string(e.replcut) + " against " + std::to_string(a.replindex) + "," +
                   std::to_string(a.replcut);
        if (e.fallback_state != a.fallback_state)
            return state + "fallback " + std::to_string(e.fallback_state) + " against " +
                   std::to_string(a.fallback_state);
        // As with the states, equal counts are what lets the inner loop index both transition
        // arrays.
        if (e.num_trans != a.num_trans)
            return state + std::to_string(e.num_trans) + " transitions against " +
                   std::to_string(a.num_trans);
        for (int t = 0; t < e.num_trans; ++t)
            if (e.trans[t].ch != a.trans[t].ch || e.trans[t].new_state != a.trans[t].new_state)
                return state + "transition " + std::to_string(t) + " differs";
    }
    if ((expected.nextlevel == nullptr) != (actual.nextlevel == nullptr))
        return at + "one has a next level";
    // Past the check above both pointers are null or neither is, so testing one covers the other.
    return expected.nextlevel ? difference(*expected.nextlevel, *actual.nextlevel, level + 1) : std::string();
}

} // namespace hvk
