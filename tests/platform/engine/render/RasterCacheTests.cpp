/*
 * Has a RasterCache turn SVG art into textures on a software renderer and compares the result with
 * pixels rasterised directly. Get returns an entry at once and, while that has no copy, notes the
 * art as pending; RasterizePending then makes all that is pending, and BeginFrame drops what an
 * earlier frame asked for. The tests check the parts marked for drawing with and without blending,
 * the use of art prepared beforehand, and this cycle of asking and making.
 */
#include "platform/engine/render/RasterCache.h"

#include <gtest/gtest.h>

#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

/// The parts that a raster leaves out must be those that no pixel could take colour from, and those that it draws
/// without blending those where no pixel could take anything but an opaque colour.
class Rasters : public testing::Test {
protected:
    // SDL borrows this memory instead of copying it. Members are destroyed in reverse order, so
    // the cache goes before its renderer, the renderer before the surface, and the surface before
    // its pixels; keep them declared in this order.
    std::vector<Color32> surfaceRows = std::vector<Color32>(64 * 64);
    SdlPtr<SDL_Surface> surface =
        Own(SDL_CreateRGBSurfaceWithFormatFrom(surfaceRows.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32), "");
    SdlPtr<SDL_Renderer> renderer = Own(SDL_CreateSoftwareRenderer(surface.get()), "");
    RasterCache cache{*renderer};
};

TEST_F(Rasters, LeaveOutOnlyWhatIsClearAndSkipBlendingOnlyWhatIsOpaqueWithItsNeighbours) {
    // In a wide clear picture, rasterised at half its size: a disc, lines one texel thick on the first and last
    // texels of cells 32 texels wide and high, and a block wide enough to hold opaque cells, with a hole in it.
    const auto sparse = Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="900" height="300"><circle cx="200" cy="150" r="60"/>)"
        R"(<rect x="384" y="20" width="2" height="100"/><rect x="446" y="200" width="2" height="60"/>)"
        R"(<rect x="500" y="128" width="300" height="2"/><rect x="600" y="62" width="200" height="2"/>)"
        R"(<rect x="560" y="160" width="200" height="120"/><rect x="700" y="200" width="2" height="2" fill="#fff8"/>)"
        R"(</svg>)",
        900, 300);
    const auto full = Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"><rect width="300" height="200"/></svg>)",
        300, 200);
    // Both references are read after another Get and after RasterizePending, so the cache has to
    // keep its entries in place and fill them in there.
    const RasterCache::Raster& whole = cache.Get(*full, Screen::Scale());
    const RasterCache::Raster& raster = cache.Get(*sparse, Screen::Scale());
    EXPECT_TRUE(cache.HasPending());
    EXPECT_TRUE(cache.RasterizePending());
    EXPECT_FALSE(cache.HasPending());
    ASSERT_TRUE(whole.copy && raster.copy);
    // A picture that is opaque to its edges leaves nothing to be blended.
    EXPECT_TRUE(whole.filled.empty());

    int width = 0, height = 0;
    SDL_QueryTexture(raster.copy.get(), nullptr, nullptr, &width, &height);
    // Rasterised at the size of the texture, so that each pixel here stands for one texel of the
    // copy.
    const std::vector<Color32> rows = sparse->Rasterize(width, height);
    // Parts are given in fractions of the picture, from 0 to 1, so a pixel is looked up by its
    // centre: in a width of 450, pixel 0 lies at 0.5 / 450.
    const auto within = [&](const std::vector<Rect>& parts, int x, int y) {
        const glm::vec2 center((x + 0.5f) / width, (y + 0.5f) / height);
        return std::ranges::any_of(parts, [&](const Rect& part) { return part.Contains(center); });
    };
    const auto covered = [&](int x, int y) { return within(raster.filled, x, y) || within(raster.opaque, x, y); };
    float area = 0, opaqueArea = 0;
    for (const Rect& part : raster.filled) area += part.Width() * part.Height();
    for (const Rect& part : raster.opaque) opaqueArea += part.Width() * part.Height();
    // Without these bounds, a raster that marks the whole picture as filled would pass the checks
    // below.
    EXPECT_LT(area + opaqueArea, 0.65f);
    EXPECT_GT(opaqueArea, 0.02f);

    int coloured = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = rows[y * width + x].a;
            coloured += alpha != 0;
            // Filtered drawing mixes a pixel with its neighbours. So all nine pixels around one
            // with any colour must be drawn, and none of the nine around one that is not fully
            // opaque may skip blending. At the border the neighbours are clamped to the picture.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
                    ASSERT_TRUE(alpha == 0 || covered(nx, ny)) << "at " << nx << ", " << ny;
                    ASSERT_TRUE(alpha == 255 || !within(raster.opaque, nx, ny)) << "at " << nx << ", " << ny;
                }
        }
    // A raster that came out clear would meet the first check without testing anything.
    EXPECT_GT(coloured, 0);
}

TEST_F(Rasters, TakeArtPreparedAtTheSizeThatTheyMakeAndRasteriseAnewAtAnother) {
    constexpr char kArt[] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60"><circle cx="45" cy="30" r="25" fill="#c84"/>)"
        R"(<rect width="30" height="20" fill="#48c8"/></svg>)";
    const auto plain = Texture::FromSvg(kArt, 90, 60);
    for (const float magnification : {0.3f, 1.0f, 3.0f}) {
        const auto art = Texture::FromSvg(kArt, 90, 60);
        // Art is prepared before the cache sees it, so SizeFor must give exactly the size that Get
        // leads to, also where the magnification makes it fractional.
        const glm::ivec2 size = RasterCache::SizeFor(*art, magnification);
        art->Prepare(size.x, size.y);
        const RasterCache::Raster& raster = cache.Get(*art, magnification);
        ASSERT_TRUE(cache.RasterizePending());
        glm::ivec2 made{0};
        SDL_QueryTexture(raster.copy.get(), nullptr, nullptr, &made.x, &made.y);
        EXPECT_EQ(made, size) << "at " << magnification;
    }

    const auto art = Texture::FromSvg(kArt, 90, 60);
    art->Prepare(45, 30);
    // The plain texture is never prepared and shows what the pixels should be.
    EXPECT_EQ(art->Rasterize(45, 30), plain->Rasterize(45, 30));
    art->Prepare(45, 30);
    // Pixels prepared at 45 by 30 must not be handed out for 90 by 60, and asking for the other
    // size must not spoil the next answer at 45 by 30.
    EXPECT_EQ(art->Rasterize(90, 60), plain->Rasterize(90, 60));
    EXPECT_EQ(art->Rasterize(45, 30), plain->Rasterize(45, 30));
}

TEST_F(Rasters, MakeTheArtOfAFrameTogetherAndAskAgainForWhatAnUnfinishedFrameLeft) {
    const auto art = Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>)", 40,
        20);
    EXPECT_FALSE(cache.Get(*art, Screen::Scale()).copy);
    cache.BeginFrame();  // The frame that asked was not finished.
    EXPECT_FALSE(cache.HasPending());
    // The art must be noted anew: if the entry still counted as asked for, it would never be made.
    EXPECT_FALSE(cache.Get(*art, Screen::Scale()).copy);
    EXPECT_TRUE(cache.HasPending());

    ASSERT_TRUE(cache.RasterizePending());
    EXPECT_TRUE(cache.Get(*art, Screen::Scale()).copy);
    // Art that has its copy is not noted again, so there is nothing left to make and
    // RasterizePending returns false.
    EXPECT_FALSE(cache.HasPending());
    EXPECT_FALSE(cache.RasterizePending());
}

}  // namespace
}  // namespace engine
