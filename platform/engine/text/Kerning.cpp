/*
 * Reads kerning between pairs of glyphs straight from the bytes of a font's GPOS table. The
 * constructor gathers the pair subtables of every lookup that a "kern" feature names, and
 * Between() searches them for each pair. Word() gives 0 past the end of the table, so a count that
 * lies there reads as empty and its loop does not run.
 */
#include "platform/engine/text/Kerning.h"

#include <bit>
#include <cstdint>
#include <set>

namespace engine {
namespace {

constexpr unsigned kPairLookup = 2, kExtensionLookup = 9;
constexpr unsigned kXAdvanceFlag = 4;

/// As an offset, so that the sums of offsets below are made in its width.
std::size_t BitsSet(unsigned word) {
    return std::popcount(word);
}

}  // namespace

Kerning::Kerning(std::string table) : _table(std::move(table)) {
    if (_table.empty()) return;
    const Offset features = Follow(0, 6), lookups = Follow(0, 8);
    // Features of several scripts often name the same lookup. The set keeps each once, so that it
    // is not added twice, and in the table's order.
    std::set<Offset> indices;
    for (Offset i = 0; i < Word(features); ++i) {
        const Offset record = 2 + 6 * i, feature = Follow(features, record + 4);
        // The bounds are tested first, since compare() throws for a position past the end.
        if (features + record >= _table.size() || _table.compare(features + record, 4, "kern") != 0) continue;
        for (Offset j = 0; j < Word(feature + 2); ++j) indices.insert(Word(feature + 4 + 2 * j));
    }
    for (const Offset index : indices) _lookups.push_back(PairSubtables(Follow(lookups, 2 + 2 * index)));
}

int Kerning::Between(unsigned left, unsigned right) const {
    int total = 0;
    for (const auto& subtables : _lookups) {
        for (const Offset subtable : subtables) {
            const auto adjustment = Adjustment(subtable, left, right);
            total += adjustment.value_or(0);
            // Within a lookup the first subtable with an answer decides, even if that is 0, while
            // separate lookups add up: -40 and 10 give -30.
            if (adjustment) break;
        }
    }
    return total;
}

unsigned Kerning::Word(Offset at) const {
    if (at + 2 > _table.size()) return 0;
    // The high byte comes first: 0x01 0x2C is 300.
    return static_cast<unsigned char>(_table[at]) << 8 | static_cast<unsigned char>(_table[at + 1]);
}

std::vector<Kerning::Offset> Kerning::PairSubtables(Offset lookup) const {
    std::vector<Offset> subtables;
    for (Offset i = 0; i < Word(lookup + 4); ++i) {
        const Offset subtable = Follow(lookup, 6 + 2 * i);
        if (Word(lookup) == kPairLookup) subtables.push_back(subtable);
        // An extension wraps a subtable that lies too far for a 16-bit offset. Its own offset has
        // 32 bits and counts from the extension: the words 1 and 16 mean 65552.
        if (Word(lookup) == kExtensionLookup && Word(subtable + 2) == kPairLookup)
            subtables.push_back(subtable + (Word(subtable + 4) << 16 | Word(subtable + 6)));
    }
    return subtables;
}

std::optional<unsigned> Kerning::CoverageIndex(Offset coverage, unsigned glyph) const {
    const bool listsGlyphs = Word(coverage) == 1;
    for (Offset i = 0; i < Word(coverage + 2); ++i) {
        const Offset range = coverage + 4 + 6 * i;
        if (listsGlyphs && Word(coverage + 4 + 2 * i) == glyph) return static_cast<unsigned>(i);
        // A range holds its first glyph, its last, and the index of the first: in 10 to 20 with
        // index 5, glyph 12 has index 7.
        if (!listsGlyphs && glyph >= Word(range) && glyph <= Word(range + 2))
            return Word(range + 4) + glyph - Word(range);
    }
    return std::nullopt;
}

unsigned Kerning::ClassOf(Offset classes, unsigned glyph) const {
    if (Word(classes) == 1) {
        // Unsigned on purpose: a glyph below the first wraps to a huge index, fails the test and
        // gets class 0, as unlisted glyphs do.
        const Offset index = glyph - Word(classes + 2);
        return index < Word(classes + 4) ? Word(classes + 6 + 2 * index) : 0;
    }
    for (Offset i = 0; i < Word(classes + 2); ++i)
        if (const Offset range = classes + 4 + 6 * i; glyph >= Word(range) && glyph <= Word(range + 2))
            return Word(range + 4);
    return 0;
}

// No value means that the next subtable is to be asked; 0 is an answer.
std::optional<int> Kerning::Adjustment(Offset subtable, unsigned left, unsigned right) const {
    const auto covered = CoverageIndex(Follow(subtable, 2), left);
    if (!covered) return std::nullopt;

    // A value has one word for each flag of its format.
    const unsigned format = Word(subtable + 4);
    const Offset valuesSize = 2 * (BitsSet(format) + BitsSet(Word(subtable + 6)));
    const auto advanceAt = [&](Offset values) {
        // The words before the advance are as many as the flags below its own: format 5 has one,
        // so the advance is 2 bytes in. The cast restores the sign, 0xFFD8 being -40.
        return format & kXAdvanceFlag
                   ? static_cast<std::int16_t>(Word(values + 2 * BitsSet(format & (kXAdvanceFlag - 1))))
                   : 0;
    };

    if (const bool byClasses = Word(subtable) == 2; byClasses) {
        // The cells form a table with a row for each left class: left 2 and right 3 with 5 right
        // classes is cell 13. As every cell holds an answer, a covered left glyph ends the search
        // of its lookup here.
        const unsigned cell =
            ClassOf(Follow(subtable, 8), left) * Word(subtable + 14) + ClassOf(Follow(subtable, 10), right);
        return advanceAt(subtable + 16 + cell * valuesSize);
    }
    // The coverage index picks the left glyph's list, where each record is a right glyph followed
    // by both values.
    const Offset pairs = Follow(subtable, 10 + 2 * *covered);
    for (unsigned i = 0; i < Word(pairs); ++i)
        if (const Offset pair = pairs + 2 + i * (2 + valuesSize); Word(pair) == right) return advanceAt(pair + 2);
    return std::nullopt;
}

}  // namespace engine
