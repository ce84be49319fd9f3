/*
 * Finds a font file with Fontconfig, opens it with FreeType, and gives glyph metrics, kerning and
 * bitmaps from it. Metrics and kerning come from the unscaled outlines, in ems, and are cached for
 * each character and pair, so they hold for every size. Bitmaps are made anew at each call. All of
 * them share one face, whose size and glyph slot are overwritten by the next use.
 */
#include "platform/engine/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <algorithm>
#include <cmath>

#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "base/errors/Exception.h"
#include "base/process/Global.h"

namespace engine {
namespace {

// A unique_ptr that releases a C library's object with that library's own function, and skips
// null.
template <typename TPointer, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<TPointer>, decltype([](TPointer pointer) { Release(pointer); })>;

std::string FindFontFile() {
    const Owned<FcConfig*, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern*, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>("Comfortaa:bold")));
    // Both substitutions have to come before the match, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Owned<FcPattern*, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (match) FcPatternGetString(match.get(), FC_FILE, 0, &file);
    // The name belongs to `match`, so it is copied into the result before `match` is released.
    return file ? reinterpret_cast<const char*>(file) : "";
}

std::string ReadTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    // Given no buffer and a length of 0, the call only reports the table's length; the second call
    // fills the text.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) return {};
    std::string table(length, '\0');
    FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length);
    return table;
}

// FreeType counts in 64ths of a pixel: 1.5 becomes 96.
FT_F26Dot6 Fixed(float pixels) {
    return std::lround(pixels * 64);
}

}  // namespace

struct Font::Face {
    Face() {
        if (FT_Init_FreeType(&library) != 0) throw base::Exception("The font library cannot start.");
        if (FT_New_Face(library, FindFontFile().c_str(), 0, &face) == 0) return;
        // The destructor does not run when the constructor throws, so the library is released
        // here.
        FT_Done_FreeType(library);
        throw base::Exception("There is no font: install the package fonts-comfortaa.");
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // This closes the library's faces too, so `face` needs no release of its own.
    ~Face() { FT_Done_FreeType(library); }

    /// Grows `glyph` by `radius` in all directions.
    void Stroke(FT_Glyph& glyph, float radius) const {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library, &stroker) != 0) return;
        FT_Stroker_Set(stroker, Fixed(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The first flag picks the outer border, the second frees the old glyph and puts the new
        // one in its place. On failure the glyph stays as it was.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font& Font::Get() {
    return base::Global<Font>();
}

// Relies on _face being declared before _kerning, since the table is read through the open face.
Font::Font() : _face(std::make_unique<Face>()), _kerning(ReadTable(_face->face, TTAG_GPOS)) {}

Font::~Font() = default;

const GlyphMetrics& Font::Metrics(char32_t character) {
    const auto [entry, isNew] = _metrics.try_emplace(character);
    GlyphMetrics& metrics = entry->second;
    if (!isNew) return metrics;

    const FT_Face face = _face->face;
    metrics.index = FT_Get_Char_Index(face, character);
    // A failed load leaves an advance of 0 in the cache, so it is not tried again. The reference
    // given out stays valid as the map grows.
    if (FT_Load_Glyph(face, metrics.index, FT_LOAD_NO_SCALE) != 0) return metrics;
    const FT_Glyph_Metrics& glyph = face->glyph->metrics;
    const float em = face->units_per_EM;
    // The bearing is the top edge above the baseline: 700 with a height of 720 puts the bottom at
    // -20, or -0.02 with 1000 units to the em.
    const glm::vec2 bottomLeft(glyph.horiBearingX, glyph.horiBearingY - glyph.height);
    metrics.advance = glyph.horiAdvance / em;
    metrics.ink = {bottomLeft / em, (bottomLeft + glm::vec2(glyph.width, glyph.height)) / em};
    return metrics;
}

float Font::KerningBetween(char32_t left, char32_t right) {
    // The left character fills the upper 32 bits, so AV and VA are different keys.
    const auto [pair, isNew] = _pairs.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew)
        pair->second =
            static_cast<float>(_kerning.Between(Metrics(left).index, Metrics(right).index)) / _face->face->units_per_EM;
    return pair->second;
}

GlyphBitmap Font::Rasterize(const GlyphShape& shape) {
    // Asked for first, because Metrics() may load an unscaled glyph into the slot that is used
    // below.
    const unsigned index = Metrics(shape.character).index;
    const FT_Face face = _face->face;
    FT_Glyph glyph = nullptr;
    // At 72 dots per inch a point is a pixel, so the size is in pixels. FT_Get_Glyph copies the
    // outline out of the shared slot.
    if (FT_Set_Char_Size(face, 0, Fixed(shape.size), 72, 72) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0)
        return {};
    if (shape.spread > 0) _face->Stroke(glyph, shape.spread);

    GlyphBitmap result;
    // On success the bitmap replaces the outline in `glyph`; on failure the outline stays and the
    // result is empty. Either way one glyph is left to release.
    if (FT_Vector shift{Fixed(shape.shift), 0}; FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, true) == 0) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        result.size = {drawn.bitmap.width, drawn.bitmap.rows};
        // FreeType gives the top edge: a top of 10 with 12 rows puts the bottom at -2.
        result.offset = {drawn.left, drawn.top - result.size.y};
        for (int row = 0; row < result.size.y; ++row)
            std::copy_n(drawn.bitmap.buffer + static_cast<std::ptrdiff_t>(row) * drawn.bitmap.pitch, result.size.x,
                        std::back_inserter(result.coverage));
    }
    FT_Done_Glyph(glyph);
    return result;
}

}  // namespace engine
