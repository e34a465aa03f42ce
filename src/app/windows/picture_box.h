#pragma once

#include <span>
#include <vector>

class QWidget;

namespace flarenwood {

// Which of the program's pictures a picture box shows.
struct PictureOf {
    const char* box;
    int picture;
};

// Puts each picture into its box at the picture's own pixel size, from the
// box's top-left corner: never stretched, never cropped.
void ShowPictures(const std::vector<QWidget*>& built, std::span<const PictureOf> pictures);

} // namespace flarenwood
