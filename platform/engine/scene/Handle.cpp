/*
 * Raises the error for a handle that leads nowhere, telling a destroyed object from a handle never
 * set.
 */
#include "platform/engine/scene/Handle.h"

#include "base/errors/Exception.h"

namespace engine {

void detail::ThrowMissingObject(bool wasDestroyed) {
    throw base::NullReferenceException(wasDestroyed ? "The object has been destroyed, but is still being used."
                                                    : "The handle refers to no object.");
}

}  // namespace engine
