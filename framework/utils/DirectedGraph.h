// DirectedGraph: nodes with integer ids, each of which lists the ids of its children.
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/logging/Assertions.h"

namespace VeskEngineCore {

struct DirectedGraphNodeBase {
    int Id = 0;
    /// In the order they were added.
    std::vector<int> ChildNodeIds;
};

/// Owns its nodes, which never move. A missing or repeated node fails through Assertions::Verify().
template <std::derived_from<DirectedGraphNodeBase> T>
class DirectedGraph {
public:
    std::optional<int> HeadNodeId() const { return _headNodeId; }

    /// Ids count up from 1.
    T& CreateNewNode() {
        auto node = std::make_unique<T>();
        node->Id = ++_highestNodeIdUsed;
        return AddNewNode(std::move(node));
    }

    /// Null when there is none.
    T* GetNodeById(int id) const {
        const auto node = std::ranges::find(_nodes, id, &T::Id);
        return node == _nodes.end() ? nullptr : node->get();
    }

    T& AddNewNode(std::unique_ptr<T> newNode) {
        Assertions::Verify(newNode != nullptr, "New node should not be null");
        Assertions::Verify(!GetNodeById(newNode->Id),
                           "New node shouldn't already exist. Node id: " + std::to_string(newNode->Id));
        return *_nodes.emplace_back(std::move(newNode));
    }

    T& AddNewNodeAsChildOf(std::unique_ptr<T> newNode, T* parentNode) {
        T& child = AddNewNode(std::move(newNode));
        Assertions::Verify(parentNode != nullptr, "Parent node should not be null");
        Assertions::Verify(GetNodeById(parentNode->Id) != nullptr,
                           "Parent node should already exist. Parent node id: " + std::to_string(parentNode->Id));
        parentNode->ChildNodeIds.push_back(child.Id);
        return child;
    }

    T& AddNewNodeAsChildOf(std::unique_ptr<T> newNode, int parentNodeId) {
        return AddNewNodeAsChildOf(std::move(newNode), GetNodeById(parentNodeId));
    }

    /// Takes the place of the opposite relationship: no two nodes are each other's child.
    void DefineParentChildRelationship(int parentNodeId, int childNodeId) {
        VerifyBothExist(parentNodeId, childNodeId);
        auto& children = GetNodeById(parentNodeId)->ChildNodeIds;
        if (std::ranges::find(children, childNodeId) == children.end()) children.push_back(childNodeId);
        RemoveChild(*GetNodeById(childNodeId), parentNodeId);
    }

    void RemoveParentChildRelationship(int parentNodeId, int childNodeId) {
        VerifyBothExist(parentNodeId, childNodeId);
        RemoveChild(*GetNodeById(parentNodeId), childNodeId);
    }

    void RemoveAllParentRelationshipsOfChild(int nodeId) {
        for (const auto& node : _nodes) RemoveChild(*node, nodeId);
    }

private:
    void VerifyBothExist(int parentNodeId, int childNodeId) const {
        Assertions::Verify(GetNodeById(parentNodeId) != nullptr, "Parent node should exist");
        Assertions::Verify(GetNodeById(childNodeId) != nullptr, "Child  node should exist");
    }

    static void RemoveChild(T& parent, int childId) {
        auto& children = parent.ChildNodeIds;
        if (const auto child = std::ranges::find(children, childId); child != children.end()) children.erase(child);
    }

    std::vector<std::unique_ptr<T>> _nodes;
    std::optional<int> _headNodeId;
    int _highestNodeIdUsed = 0;
};

}  // namespace VeskEngineCore
