// AudioClip: a sound that can be played. Cheap to copy.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    /// The WAV resource at a path such as "Audio/Click", made ready to play. A path with no sound gives an empty clip
    /// and a warning.
    static AudioClip Load(std::string_view path);

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;

    /// The last part of its path.
    std::string name;
    float seconds = 0;
    std::string file;
};

}  // namespace engine
