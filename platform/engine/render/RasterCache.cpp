#include "platform/engine/render/RasterCache.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>
#include <utility>

#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

constexpr int kFramesToSettle = 10;
constexpr int kLowestLevel = -2, kHighestLevel = 3;
constexpr int kPixelLevel = kLowestLevel - 1;
/// In levels: art may be enlarged by about a sixth before it is rasterised anew, which spares short pops a raster.
constexpr float kTolerance = 0.22f;
constexpr float kLargestSide = 4096;
/// The side of the square cells in which clear texels are looked for. Finer cells fill fewer clear pixels, but make
/// more triangles.
constexpr int kCell = 32;
/// Few, since each picture being rasterised holds its texels twice for a moment, and the peak of memory counts.
constexpr unsigned kMostThreads = 2;

/// What filtering can take from the texels of a cell and of the texel round it.
enum class Cell : char { kClear, kMixed, kOpaque };

/// The runs of cells of each row that are of the `kind`. Rows with the same runs as the row above extend its parts.
std::vector<Rect> PartsOf(Cell kind, const std::vector<Cell>& cells, int columns, glm::ivec2 size) {
    const int cellRows = static_cast<int>(cells.size()) / columns;
    std::vector<Rect> parts;
    std::vector<std::pair<int, int>> runs, runsAbove;
    std::size_t partsAbove = 0;
    for (int row = 0; row < cellRows; ++row) {
        runs.clear();
        for (int column = 0; column < columns; ++column) {
            if (cells[static_cast<std::size_t>(row * columns + column)] != kind) continue;
            if (!runs.empty() && runs.back().second == column)
                ++runs.back().second;
            else
                runs.emplace_back(column, column + 1);
        }
        const float bottom = static_cast<float>(std::min((row + 1) * kCell, size.y)) / size.y;
        if (row > 0 && runs == runsAbove) {
            for (std::size_t part = partsAbove; part < parts.size(); ++part) parts[part].max.y = bottom;
            continue;
        }
        partsAbove = parts.size();
        for (const auto& [first, end] : runs)
            parts.push_back({{static_cast<float>(first * kCell) / size.x, static_cast<float>(row * kCell) / size.y},
                             {static_cast<float>(std::min(end * kCell, size.x)) / size.x, bottom}});
        std::swap(runs, runsAbove);
    }
    return parts;
}

/// The power of two by which vector art is rasterised larger than the screen's `scale`, or kPixelLevel for a picture
/// of pixels.
int LevelFor(const Texture& texture, float magnification, float scale) {
    const float wanted = std::ceil(std::log2(magnification / scale) - kTolerance);
    return !texture.IsVectorArt()  ? kPixelLevel
           : wanted > kLowestLevel ? static_cast<int>(std::min<float>(wanted, kHighestLevel))
                                   : kLowestLevel;
}

glm::ivec2 SizeAt(const Texture& texture, float scale) {
    scale = std::min(scale, kLargestSide / std::max(texture.Width(), texture.Height()));
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {scaled(texture.Width()), scaled(texture.Height())};
}

}  // namespace

glm::ivec2 RasterCache::SizeFor(const Texture& texture, float magnification) {
    const float scale = Screen::Scale();
    return SizeAt(texture, std::ldexp(scale, LevelFor(texture, magnification, scale)));
}

void RasterCache::FindParts(Raster& raster, int width, int height, const std::function<const Color32*(int y)>& row) {
    const int columns = (width + kCell - 1) / kCell, cellRows = (height + kCell - 1) / kCell;
    std::vector<char> coloured(static_cast<std::size_t>(columns * cellRows)), seeThrough(coloured.size());
    // Linear filtering blends a texel into the pixels up to one texel away, so a texel on a cell's edge counts for
    // its neighbour too.
    const auto neighbours = [](int at, int cells) {
        const int cell = at / kCell, within = at % kCell;
        return std::pair{within == 0 ? std::max(cell - 1, 0) : cell,
                         within == kCell - 1 ? std::min(cell + 1, cells - 1) : cell};
    };
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = neighbours(y, cellRows);
        const Color32* texels = row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = texels[x].a;
            const auto [left, right] = neighbours(x, columns);
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column) {
                    const auto cell = static_cast<std::size_t>(row * columns + column);
                    if (alpha != 0) coloured[cell] = 1;
                    if (alpha != 255) seeThrough[cell] = 1;
                }
        }
    }
    std::vector<Cell> cells(coloured.size());
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        cells[cell] = !coloured[cell] ? Cell::kClear : seeThrough[cell] ? Cell::kMixed : Cell::kOpaque;

    raster.filled = PartsOf(Cell::kMixed, cells, columns, {width, height});
    raster.opaque = PartsOf(Cell::kOpaque, cells, columns, {width, height});
    if (raster.opaque.empty() && raster.filled.size() == 1 && raster.filled[0] == Rect{{0, 0}, {1, 1}})
        raster.filled.clear();
}

RasterCache::RasterCache(SDL_Renderer& renderer) : _renderer(renderer), _scale(Screen::Scale()), _nextScale(_scale) {}

void RasterCache::BeginFrame() {
    const float scale = Screen::Scale();
    if (scale != std::exchange(_nextScale, scale)) _steadyFrames = 0;
    if (_scale != _nextScale && ++_steadyFrames >= kFramesToSettle) {
        _scale = _nextScale;
        _rasters.clear();
    }
    // Art still pending was asked for by a frame that was not finished; the next one asks for it again.
    _pending.clear();
    std::erase_if(_rasters, [](const auto& entry) { return !entry.second.copy || entry.second.source.expired(); });
}

const RasterCache::Raster& RasterCache::Get(const Texture& texture, float magnification) {
    const int level = LevelFor(texture, magnification, _nextScale);
    const auto [entry, added] = _rasters.try_emplace({&texture, level});
    Raster& raster = entry->second;
    if (added) {
        raster.source = texture.weak_from_this();
        raster.version = texture.Version();
        if (level == kPixelLevel)
            raster.copy = Upload(texture.Rows(), texture.Width(), texture.Height());
        else
            _pending.emplace_back(&raster, level);
    } else if (level == kPixelLevel && std::exchange(raster.version, texture.Version()) != texture.Version()) {
        _changed[&texture] = raster.copy.get();
    }
    return raster;
}

bool RasterCache::RasterizePending() {
    if (_pending.empty()) return false;
    struct Job {
        Raster* raster;
        std::shared_ptr<const Texture> texture;
        glm::ivec2 size;
        std::vector<Color32> rows;
        std::promise<void> done;
    };
    std::vector<Job> jobs;
    jobs.reserve(_pending.size());
    for (const auto& [raster, level] : _pending)
        if (auto texture = raster->source.lock()) jobs.push_back({raster, texture, ArtSize(*texture, level), {}, {}});
    _pending.clear();
    // The largest first, so that the small ones fill the threads' time round them.
    std::ranges::stable_sort(jobs, std::greater{}, [](const Job& job) { return job.size.x * job.size.y; });

    std::vector<std::future<void>> done;
    for (Job& job : jobs) done.push_back(job.done.get_future());
    std::atomic<std::size_t> next = 0;
    const auto work = [&jobs, &next] {
        for (std::size_t at; (at = next++) < jobs.size();) {
            Job& job = jobs[at];
            try {
                job.rows = job.texture->Rasterize(job.size.x, job.size.y);
                FindParts(*job.raster, job.size.x, job.size.y,
                          [&job](int y) { return job.rows.data() + static_cast<std::size_t>(y * job.size.x); });
                job.done.set_value();
            } catch (...) {
                job.done.set_exception(std::current_exception());
            }
        }
    };
    // The main thread uploads each picture as soon as it is made, which frees its rows.
    const unsigned threads = std::min<unsigned>(
        {kMostThreads, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned>(jobs.size())});
    std::vector<std::jthread> helpers;
    for (unsigned i = 0; i < threads; ++i) helpers.emplace_back(work);
    for (std::size_t at = 0; at < jobs.size(); ++at) {
        done[at].get();
        Job& job = jobs[at];
        job.raster->copy = Upload(job.rows, job.size.x, job.size.y);
        std::vector<Color32>().swap(job.rows);
    }
    // Parsing and rasterising leave free pages all over the heap, which would stay resident.
    malloc_trim(0);
    return true;
}

void RasterCache::Forget() {
    _changed.clear();
    _pending.clear();
    _rasters.clear();
}

void RasterCache::UploadChanges() {
    for (const auto& [texture, copy] : _changed) {
        SDL_UpdateTexture(copy, nullptr, texture->Rows().data(), texture->Width() * sizeof(Color32));
        ++_uploads;
    }
    _changed.clear();
}

SdlPtr<SDL_Texture> RasterCache::Upload(const std::vector<Color32>& rows, int width, int height) {
    ++_uploads;
    auto copy = Own(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                    "A texture cannot be made");
    SDL_UpdateTexture(copy.get(), nullptr, rows.data(), width * sizeof(Color32));
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

glm::ivec2 RasterCache::ArtSize(const Texture& texture, int level) const {
    return SizeAt(texture, std::ldexp(_scale, level));
}

}  // namespace engine
