#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/AttachedComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawBackend.h"

namespace engine {

class Camera;
class Gui;
class Renderer;
class SpriteLibrary;

// The drawing of a run. It uses the window backend unless the engine is headless, then the null
// backend. Each frame it works out which renderers some camera sees (Visibility phase, also
// headless) and draws the cameras by depth, then the overlay pass (Draw phase).
class RenderSystem : public Service {
  public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    DrawBackend& backend() { return *backend_; }
    // Replaces the backend (tests and benchmarks); textures made so far are forgotten.
    void set_backend(std::unique_ptr<DrawBackend> backend);
    PixelSize screen_size() const { return backend_->screen_size(); }
    // The screen size of a run without a window (1280x720 unless set); a window keeps its own.
    void set_headless_screen_size(PixelSize size);
    bool has_window() const { return has_window_; }

    SpriteLibrary& sprites() { return *sprites_; }
    Gui& gui() { return *gui_; }

    // While on, each frame's pixels are kept before they are shown, for save_last_frame.
    void set_capture(bool capture) { capture_ = capture; }
    const Image& last_frame() const { return last_frame_; }
    // Writes the last captured frame as PNG; false (with an error logged) when it cannot.
    bool save_last_frame(const std::filesystem::path& path) const;

    // Frames drawn so far, and how many renderers the last one drew (once per camera).
    long frames_drawn() const { return frames_drawn_; }
    int renderers_drawn() const { return renderers_drawn_; }

    // Works out visibility and sends became-visible / became-invisible notifications.
    void update_visibility();
    // Draws every camera and the overlay, then shows the frame.
    void draw_frame();

  private:
    std::vector<Renderer*> live_renderers();
    void draw_camera(Camera& camera, const std::vector<Renderer*>& renderers);
    void draw_overlay();
    // The screen-sized texture cameras with an image effect draw into; false if none can be made.
    bool prepare_effect_target();

    Engine& engine_;
    std::unique_ptr<DrawBackend> backend_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<Gui> gui_;
    AttachedComponents<Renderer> renderers_;
    std::vector<Ref<Renderer>> visible_;
    TextureId effect_target_ = kNoTexture;
    Image last_frame_;
    bool capture_ = false;
    bool has_window_ = false;
    std::uint64_t visibility_stamp_ = 0;
    long frames_drawn_ = 0;
    int renderers_drawn_ = 0;
};

}  // namespace engine
