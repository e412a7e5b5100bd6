/*
 * Copies what is sent to the backend into public lists, in call order, so that tests can inspect a
 * frame's geometry afterwards. The three drawing and target calls also go on to NullBackend.
 * Nothing here empties the lists, so they grow from frame to frame until a test clears them.
 */
#pragma once

#include <vector>

#include "engine/render/NullBackend.h"

// Keeps every vertex, texture destination and target switch a frame sends, for checks on
// geometry.
class RecordingBackend : public engine::NullBackend {
  public:
    struct Batch {
        engine::TextureId texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    // The spans only refer to the caller's memory, so the batch takes copies that outlast the
    // call.
    void draw_triangles(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                        std::span<const int> indices) override {
        NullBackend::draw_triangles(texture, vertices, indices);
        batches.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void draw_texture(engine::TextureId texture, const engine::ScreenRect& dest, engine::Color tint,
                      engine::UvRect uv) override {
        NullBackend::draw_texture(texture, dest, tint, uv);
        textures.push_back(dest);
        texture_uvs.push_back(uv);
    }
    void set_target(engine::TextureId target) override {
        NullBackend::set_target(target);
        targets.push_back(target);
    }
    // Only recorded, not passed on to NullBackend. An empty value means that no clip applies.
    void set_clip(std::optional<engine::ScreenRect> clip) override { clips.push_back(clip); }

    std::vector<Batch> batches;
    std::vector<engine::ScreenRect> textures;
    std::vector<engine::UvRect> texture_uvs;
    std::vector<engine::TextureId> targets;
    std::vector<std::optional<engine::ScreenRect>> clips;
};
