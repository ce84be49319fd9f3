// The screen's size in pixels, and its density. A failure is logged, and gives 0.
#pragma once

namespace Qorva::ScreenInfo {

int Width();
int Height();
float Dpi();

}  // namespace Qorva::ScreenInfo
