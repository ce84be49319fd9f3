// Kerning: the pair adjustments of an OpenType font. FreeType itself only reads the older "kern" table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Kerning {
public:
    Kerning() = default;
    /// From the bytes of the "GPOS" table. Whatever lies outside them reads as zero.
    explicit Kerning(std::string table);

    /// What is added to the advance of the glyph `left` before the glyph `right`, in font units.
    int Between(unsigned left, unsigned right) const;

private:
    using Offset = std::size_t;

    unsigned Word(Offset at) const;
    /// Where the offset that is stored `field` bytes into `table` leads.
    Offset Follow(Offset table, Offset field) const { return table + Word(table + field); }
    std::vector<Offset> PairSubtables(Offset lookup) const;
    std::optional<unsigned> CoverageIndex(Offset coverage, unsigned glyph) const;
    unsigned ClassOf(Offset classes, unsigned glyph) const;
    std::optional<int> Adjustment(Offset subtable, unsigned left, unsigned right) const;

    std::string _table;
    std::vector<std::vector<Offset>> _lookups;
};

}  // namespace engine
