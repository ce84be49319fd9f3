// A scene that uses every control and every kind of drawing.
#pragma once

namespace test {

void OpenGallery();

}  // namespace test
