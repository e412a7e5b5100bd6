/*
 * Measures a mesh in local space, before any object transform.
 */
#include "engine/render/Mesh.h"

namespace engine {

Bounds Mesh::bounds() const {
    return Bounds::enclosing(vertices);
}

}  // namespace engine
