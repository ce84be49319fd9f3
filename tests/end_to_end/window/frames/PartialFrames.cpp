// Draws a scene in a real window with the painter, which, where the window holds the last frame, draws again only what
// changed; and draws each of its frames again, whole, with a new painter on the same renderer. The two pictures must
// be the same to the pixel. Prints what differs, and the count of frames compared and of pixels that differed.
//
//   partial_frames      with DISPLAY set. Exits with 0 when every frame is the same, 1 when one is not, and
//                       kSoftwareOnly when SDL has nothing but its software renderer, which always draws whole.

#include <cstdio>
#include <exception>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/process/Global.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SdlHandles.h"

namespace {

using namespace engine;

constexpr int kSoftwareOnly = 77;
constexpr int kFrames = 64;
/// The window's trial of whether it keeps the last frame marks a pixel of the second frame, which the third reads (see
/// BackBuffer): those two are not drawn over, nor compared.
constexpr int kTrialFrames = 2;
/// Once this frame is shown, a mark is painted where nothing changes. The next frame, drawn in part, keeps it.
constexpr int kMarkedAfter = 20;
/// The screen lies in the window beside bars, as on a display of another shape.
/// Not a whole number of tiles, so that the painter's last tiles are cut by the screen's edges.
constexpr glm::ivec2 kWindow{134, 216};
constexpr SDL_Rect kScreen{5, 7, 123, 203};
/// In the window's pixels from its top left corner, on the screen where only the background lies.
constexpr SDL_Rect kMark{kScreen.x + 3, kScreen.y + 4, 5, 5};
constexpr Color32 kMarkColor{255, 0, 255, 255};

/// Of the window, row by row from the top. What the window shows, so its alpha is left out.
struct Picture {
    glm::ivec2 size;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size.x + x)]; }
};

/// Runs `use` with no viewport, and so in the window's pixels, and then sets the screen's again.
template <typename Use>
auto InWindow(SDL_Renderer& renderer, Use use) {
    SDL_RenderSetViewport(&renderer, nullptr);
    auto result = use();
    SDL_RenderSetViewport(&renderer, &kScreen);
    return result;
}

/// All of the window, with the bars beside the screen.
Picture Read(SDL_Renderer& renderer, glm::ivec2 size) {
    Picture picture{size, std::vector<Color32>(static_cast<std::size_t>(size.x * size.y))};
    const SDL_Rect all{0, 0, size.x, size.y};
    if (InWindow(renderer, [&] {
            return SDL_RenderReadPixels(&renderer, &all, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                                        size.x * static_cast<int>(sizeof(Color32)));
        }) != 0)
        throw base::Exception(std::string("The window cannot be read: ") + SDL_GetError());
    for (Color32& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

bool InMark(int x, int y) {
    return x >= kMark.x && x < kMark.x + kMark.w && y >= kMark.y && y < kMark.y + kMark.h;
}

/// Prints where the two differ, leaving out the mark if asked to. Returns the count of pixels that differ.
int Compare(int frame, const Picture& partial, const Picture& whole, bool leaveOutMark) {
    int count = 0;
    glm::ivec2 min(partial.size), max(-1), first(0);
    for (int y = 0; y < partial.size.y; ++y)
        for (int x = 0; x < partial.size.x; ++x) {
            if (partial.At(x, y) == whole.At(x, y) || (leaveOutMark && InMark(x, y))) continue;
            if (count++ == 0) first = {x, y};
            min = glm::min(min, {x, y});
            max = glm::max(max, {x, y});
        }
    if (count > 0) {
        const Color32 a = partial.At(first.x, first.y), b = whole.At(first.x, first.y);
        std::printf(
            "Frame %d: %d pixels differ, from (%d, %d) to (%d, %d) counted from the top left. The first, at "
            "(%d, %d), is %d %d %d drawn in part and %d %d %d drawn whole.\n",
            frame, count, min.x, min.y, max.x, max.y, first.x, first.y, a.r, a.g, a.b, b.r, b.g, b.b);
    }
    return count;
}

/// A disc, opaque inside a translucent rim, and clear around it.
std::shared_ptr<Texture> Disc(Color color) {
    constexpr int kSize = 16;
    auto texture = Texture::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float distance = glm::length(glm::vec2(x, y) + 0.5f - kSize / 2.0f);
            texture->SetPixel(x, y, color.WithAlpha(distance < 5 ? 1 : distance < 7 ? 0.5f : 0));
        }
    return texture;
}

std::shared_ptr<Texture> Checks() {
    auto texture = Texture::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Color::Hex(0x306030) : Color::Hex(0xe0e0a0));
    return texture;
}

/// Of that size in world units, with a colour at each corner in the order of Rect::Corners().
MeshRenderer& AddPanel(const std::string& name, glm::vec3 at, glm::vec2 size, const std::array<Color, 4>& colors) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().localPosition = at;
    auto& renderer = object.AddComponent<MeshRenderer>();
    const auto corners = Rect::Around(size).Corners();
    std::array<MeshVertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i) vertices[i] = {corners[i], colors[i].ToColor32()};
    renderer.mesh.AddQuad(vertices);
    return renderer;
}

/// A picture one world unit across for each `units`.
SpriteRenderer& AddPicture(const std::string& name, glm::vec3 at, const std::shared_ptr<Texture>& texture,
                           float units) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().localPosition = at;
    const float scale = units * Sprite::kPixelsPerUnit / static_cast<float>(texture->Width());
    object.GetTransform().localScale = {scale, scale, 1};
    return object.AddComponent<SpriteRenderer>(Sprite{texture});
}

/// Over the world, in the screen's pixels: a frame, and inside it a bar and a disc that slide under a clip.
class Gauge final : public Overlay {
public:
    explicit Gauge(Sprite disc) : _disc(std::move(disc)) {}

    void Draw(Painter& painter) override {
        painter.DrawRect({{8, 168}, {112, 184}}, {}, Color::Hex(0xd0d0d0));
        painter.SetClip(Rect{{12, 171}, {108, 181}});
        painter.DrawRect({{12 + shift, 171}, {52 + shift, 181}}, {}, Color{0.9f, 0.5f, 0.1f, 0.8f});
        painter.DrawSprite(_disc, {{70 - shift, 168}, {86 - shift, 184}}, {}, kWhite);
        painter.SetClip(std::nullopt);
    }

    /// In pixels.
    float shift = 0;

private:
    Sprite _disc;
};

/// With the screen of about 6 by 10 world units that the camera sees.
struct Scene {
    Scene() {
        // The camera's background stays black, as in the game, so that only the clear lies under what is drawn.
        // Next to one another in depth, and kept by the painter once they have stood still for long enough.
        ground.still = true;
        sign.order = 1;
        sign.still = true;
    }

    /// Moves what moves by fractions of a pixel, of which there are 20 to a world unit.
    void Place(int frame) {
        const auto f = static_cast<float>(frame);
        drifter.GetTransform().localPosition.x = -2 + f * 0.37f / 20;
        rising.GetTransform().localPosition.y = -2 + f * 0.29f / 20;
        spinner.GetTransform().localRotation = RotationZ(f * 7);
        blinker.SetEnabled(frame / 5 % 2 == 0);
        gauge.shift = f * 0.45f;
    }

    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    MeshRenderer& ground =
        AddPanel("Ground", {0, -4, 0}, {6, 2},
                 {Color::Hex(0x402010), Color::Hex(0x806040), Color::Hex(0x806040), Color::Hex(0x402010)});
    SpriteRenderer& sign = AddPicture("Sign", {1.5f, -4, 0}, Checks(), 1);
    std::shared_ptr<Texture> disc = Disc(Color::Hex(0xf0c040));
    SpriteRenderer& drifter = AddPicture("Drifter", {-2, 0, 1}, disc, 1.5f);
    MeshRenderer& rising = AddPanel("Rising", {-1.5f, -2, 0.25f}, {1, 1},
                                    {Color{1, 0, 0, 0.6f}, Color{0, 1, 0, 0.6f}, Color{0, 0, 1, 0.6f}, kWhite});
    SpriteRenderer& spinner = AddPicture("Spinner", {1.5f, 2.5f, 0.5f}, Checks(), 1.5f);
    MeshRenderer& blinker = AddPanel("Blinker", {-2, 3, 0.25f}, {0.5f, 0.5f}, {kWhite, kWhite, kWhite, kWhite});
    Gauge& gauge = GameObject::Create("Gauge").AddComponent<Gauge>(Sprite{disc});
};

int Run() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw base::Exception(std::string("The display cannot be used: ") + SDL_GetError());
    const auto window = Own(SDL_CreateWindow("Partial frames", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             kWindow.x, kWindow.y, SDL_WINDOW_SHOWN),
                            "The window cannot be opened");
    const auto renderer = Own(SDL_CreateRenderer(window.get(), -1, 0), "There is nothing to draw with");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        std::printf("SDL has only its software renderer here, which draws every frame whole.\n");
        return kSoftwareOnly;
    }
    glm::ivec2 size;
    SDL_GetRendererOutputSize(renderer.get(), &size.x, &size.y);
    if (size != kWindow) throw base::Exception("The window has another size than was asked for");
    SDL_RenderSetViewport(renderer.get(), &kScreen);
    Screen::SetSize({kScreen.w, kScreen.h});

    Scene scene;
    Painter painter(*renderer);
    int compared = 0, differing = 0;
    bool marked = true;
    for (int frame = 1; frame <= kFrames; ++frame) {
        scene.Place(frame);
        painter.DrawFrame();
        if (frame > kTrialFrames) {
            const Picture partial = Read(*renderer, size);
            Painter(*renderer).DrawFrame();
            const bool afterMark = frame == kMarkedAfter + 1;
            differing += Compare(frame, partial, Read(*renderer, size), afterMark);
            ++compared;
            for (int y = kMark.y; afterMark && y < kMark.y + kMark.h; ++y)
                for (int x = kMark.x; x < kMark.x + kMark.w; ++x) marked = marked && partial.At(x, y) == kMarkColor;
        }
        SDL_RenderPresent(renderer.get());
        if (frame == kMarkedAfter) {
            SDL_SetRenderDrawColor(renderer.get(), kMarkColor.r, kMarkColor.g, kMarkColor.b, kMarkColor.a);
            InWindow(*renderer, [&] { return SDL_RenderFillRect(renderer.get(), &kMark); });
        }
    }
    std::printf("%d frames of %d x %d pixels compared with the %s renderer; %d pixels differed.\n", compared, size.x,
                size.y, info.name, differing);
    if (!marked)
        std::printf("The mark painted after frame %d was gone after the next, which was drawn whole.\n", kMarkedAfter);
    return differing == 0 && marked ? 0 : 1;
}

}  // namespace

int main() {
    const base::GlobalsScope globals;
    int code = 2;
    try {
        code = Run();
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
    }
    SDL_Quit();
    return code;
}
