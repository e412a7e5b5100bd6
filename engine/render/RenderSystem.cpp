/*
 * Works out which renderers the cameras can see, tells their objects when that changes, and draws
 * each camera's picture followed by the overlay. Two phase hooks drive it, one for visibility and
 * one for drawing, and each does its own culling: the first across all cameras together, the
 * second for one camera at a time. The backend is owned here, and the sprite library and Gui are
 * built on it, so replacing it means rebuilding both.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

constexpr PixelSize kReferenceSize{1280, 720};

// Failing to open a window is not fatal: the error is logged and the run goes on with the null
// backend at the same size.
std::unique_ptr<DrawBackend> make_backend(const EngineConfig& config, bool& has_window) {
    has_window = false;
    if (!config.headless) {
        if (auto sdl = SdlBackend::open("dinosea", kReferenceSize)) {
            has_window = true;
            return sdl;
        }
        Log::error("Running without a window");
    }
    return std::make_unique<NullBackend>(kReferenceSize);
}

// Every component on the renderer's object is told, not just the renderer itself.
void notify(Renderer& r, bool visible) {
    // Held by Ref: a handler may destroy a sibling component.
    std::vector<Ref<Component>> targets;
    for (Component* c : r.game_object().components()) targets.emplace_back(c);
    for (auto& c : targets) {
        if (!c) continue;
        if (visible)
            c->on_became_visible();
        else
            c->on_became_invisible();
    }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    set_backend(make_backend(engine.config(), has_window_));
    engine.add_phase_hook(Phase::Visibility, 0, [this] { update_visibility(); });
    engine.add_phase_hook(Phase::Draw, 0, [this] { draw_frame(); });
}

RenderSystem::~RenderSystem() {
    // Reverse order of construction: the Gui is built on the sprites, and both on the backend.
    gui_.reset();
    sprites_.reset();
    backend_.reset();
}

void RenderSystem::set_backend(std::unique_ptr<DrawBackend> backend) {
    gui_.reset();
    sprites_.reset();
    // The old id belongs to the backend being replaced. Resetting it makes prepare_effect_target
    // create a new target when one is next needed.
    effect_target_ = kNoTexture;
    backend_ = std::move(backend);
    std::vector<std::filesystem::path> dirs{engine_.config().assets_dir,
                                            engine_.config().generated_dir};
    sprites_ = std::make_unique<SpriteLibrary>(*backend_, dirs);
    gui_ = std::make_unique<Gui>(*backend_, *sprites_);
}

void RenderSystem::set_headless_screen_size(PixelSize size) {
    // Has no effect on a windowed backend.
    if (auto* null = dynamic_cast<NullBackend*>(backend_.get())) null->set_screen_size(size);
}

bool RenderSystem::save_last_frame(const std::filesystem::path& path) const {
    // Needs an earlier draw_frame with capture_ on. The null backend reads no pixels, so a
    // headless run ends up here.
    if (last_frame_.width <= 0) {
        Log::error("No frame was captured to write to " + path.string());
        return false;
    }
    if (!save_png(last_frame_, path)) {
        Log::error("Cannot write the screenshot " + path.string());
        return false;
    }
    return true;
}

std::vector<Renderer*> RenderSystem::live_renderers() {
    std::vector<Renderer*> out;
    for (Renderer* r : renderers_.in(engine_))
        if (r->is_active_and_enabled()) out.push_back(r);
    return out;
}

void RenderSystem::update_visibility() {
    std::vector<std::pair<const Camera*, ViewProjection>> views;
    for (Camera* c : Camera::all_by_depth()) views.emplace_back(c, c->view());
    // Finds the largest scale among the cameras at the z = 0 plane, which is 10 away from a camera
    // at z -10. Without cameras it stays 0 and the sprite library keeps its earlier setting.
    float most_pixels_per_unit = 0;
    for (const auto& v : views)
        most_pixels_per_unit =
            std::max(most_pixels_per_unit, v.second.pixels_per_unit(-v.second.position.z));
    if (most_pixels_per_unit > 0) sprites_->set_screen_pixels_per_unit(most_pixels_per_unit);
    // A new number each pass marks the renderers seen in it, so those that left are found by
    // comparison, with no old marks to clear.
    std::uint64_t stamp = ++visibility_stamp_;
    std::vector<Renderer*> now_visible;
    for (Renderer* r : live_renderers()) {
        int layer = r->game_object().layer();
        auto seen_by_any = [&](const Bounds& b) {
            return std::any_of(views.begin(), views.end(), [&](const auto& v) {
                return v.first->sees_layer(layer) && v.second.sees(b);
            });
        };
        // The outer box, where there is one, is tried first to spare the cost of bounds(), which
        // for a particle system visits every particle. It must enclose bounds(), or something in
        // view would be skipped.
        std::optional<Bounds> outer = r->outer_bounds();
        if (outer && !seen_by_any(*outer)) continue;
        if (!seen_by_any(r->bounds())) continue;
        r->seen_stamp_ = stamp;
        now_visible.push_back(r);
    }
    std::vector<Ref<Renderer>> entered, left;
    for (Renderer* r : now_visible)
        if (!r->visible_) entered.emplace_back(r);
    // Disabled renderers are not in the live list, so they miss the stamp and count as having
    // left. Destroyed ones drop out here.
    for (auto& ref : visible_)
        if (ref && ref->seen_stamp_ != stamp) left.push_back(ref);
    // Mark first, then notify, so handlers that move or hide things see a settled state.
    for (auto& ref : left) ref->visible_ = false;
    visible_.clear();
    for (Renderer* r : now_visible) {
        r->visible_ = true;
        visible_.emplace_back(r);
    }
    // Each ref is tested again because an earlier handler may have destroyed its renderer.
    for (auto& ref : left)
        if (ref) notify(*ref, false);
    for (auto& ref : entered)
        if (ref) notify(*ref, true);
}

void RenderSystem::draw_camera(Camera& camera, const std::vector<Renderer*>& renderers) {
    ViewProjection view = camera.view();
    struct Entry {
        Renderer* renderer;
        float distance;
    };
    std::vector<Entry> seen;
    for (Renderer* r : renderers) {
        if (!camera.sees_layer(r->game_object().layer())) continue;
        std::optional<Bounds> outer = r->outer_bounds();
        if (outer && !view.sees(*outer)) continue;
        Bounds b = r->bounds();
        if (!view.sees(b)) continue;
        seen.push_back({r, b.center().z - view.position.z});
    }
    // Sorts by layer, then order, then far to near, so nearer things paint over farther ones. Ties
    // keep their order from the list.
    std::stable_sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sorting_layer() != b.renderer->sorting_layer())
            return a.renderer->sorting_layer() < b.renderer->sorting_layer();
        if (a.renderer->sorting_order() != b.renderer->sorting_order())
            return a.renderer->sorting_order() < b.renderer->sorting_order();
        return a.distance > b.distance;
    });

    auto* effect = camera.game_object().get_component<ImageEffect>();
    // The target is prepared last, so it is made only for an active effect. If that fails, the
    // camera draws straight to the screen.
    bool through_effect = effect && effect->is_active_and_enabled() && prepare_effect_target();
    if (through_effect) {
        backend_->set_target(effect_target_);
        // Cameras with effects share this one target, so the previous picture has to be wiped.
        backend_->clear(Color::clear());
    }
    if (camera.clear) backend_->fill_rect(view.viewport, camera.background);
    DrawContext context(*backend_, view);
    for (const Entry& e : seen) e.renderer->draw(context);
    renderers_drawn_ += static_cast<int>(seen.size());
    if (through_effect) {
        // Back to the screen first, or the grid would be drawn into the texture it samples.
        backend_->set_target(kNoTexture);
        effect->draw_through(*backend_, effect_target_, view.viewport, backend_->screen_size());
    }
}

// Keeps the target while its size matches the screen and replaces it after a resize. A failed
// creation leaves kNoTexture, so the next call tries again.
bool RenderSystem::prepare_effect_target() {
    PixelSize screen = backend_->screen_size();
    if (effect_target_ != kNoTexture && backend_->texture_size(effect_target_) == screen)
        return true;
    if (effect_target_ != kNoTexture) backend_->destroy_texture(effect_target_);
    effect_target_ = backend_->create_target(screen);
    return effect_target_ != kNoTexture;
}

void RenderSystem::draw_overlay() {
    gui_->begin_frame();
    engine_.for_each_live_component([](Component& c) {
        if (c.is_active_and_enabled()) c.on_overlay_gui();
    });
    gui_->end_frame();
}

// The live list is gathered once and shared by all cameras. The overlay comes after them, so it
// lies on top.
void RenderSystem::draw_frame() {
    renderers_drawn_ = 0;
    backend_->set_target(kNoTexture);
    backend_->clear(Color::black());
    auto renderers = live_renderers();
    for (Camera* camera : Camera::all_by_depth()) draw_camera(*camera, renderers);
    draw_overlay();
    // Read before present, after which a backend need not keep the picture.
    if (capture_) backend_->read_pixels(last_frame_);
    backend_->present();
    ++frames_drawn_;
}

}  // namespace engine
