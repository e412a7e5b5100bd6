#pragma once

#include "engine/render/DrawBackend.h"
#include "engine/ui/Widget.h"

namespace engine {

// A texture made at run time, such as a downloaded picture. A width or height of 0 takes the
// texture's own size in pixels.
class TextureWidget : public Widget {
  public:
    TextureWidget() = default;
    ~TextureWidget() override;

    // Shows a texture someone else owns and frees.
    void set_texture(TextureId texture);
    // Makes a texture of its own from pixels; it is freed with the widget or the next image.
    void set_image(const Image& image);
    TextureId texture() const { return texture_; }

    void draw(WidgetDrawContext& context) override;

  protected:
    Vec2 size() const override;

  private:
    void release_owned();
    TextureId texture_ = kNoTexture;
    bool owned_ = false;
};

}  // namespace engine
