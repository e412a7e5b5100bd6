#pragma once

#include "engine/render/DrawBackend.h"

struct SDL_Surface;

namespace engine {

// RGBA pixels of an SDL surface in any format; an empty image when it cannot be converted.
Image image_from_surface(SDL_Surface* surface);

}  // namespace engine
