// Mesh: triangles with a colour at each vertex.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/render/Color.h"

namespace engine {

struct MeshVertex {
    glm::vec2 position{0};
    Color32 color;

    bool operator==(const MeshVertex&) const = default;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    /// Three for each triangle.
    std::vector<int> indices;

    /// Four vertices n to n + 3, and the triangles (n, n + 1, n + 2) and (n + 2, n + 3, n).
    void AddQuad(const std::array<MeshVertex, 4>& corners) {
        const int n = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        indices.insert(indices.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
    }

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace engine
