// What the widgets share.
#pragma once

#include "platform/engine/ui/Layout.h"

namespace VeskEngineCore::UITypes {

using Orientation = engine::Axis;

}  // namespace VeskEngineCore::UITypes
