// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

class QWidget;

namespace flarenwood {

// Which of the program's pictures a picture box shows.
struct PictureOf {
    const char* box;
    int picture;
};

// Puts each picture into its box (a QLabel of the window, by name) at the picture's own pixel size, from the
// box's top-left corner: never stretched, never cropped.
void ShowPictures(QWidget* window, std::span<const PictureOf> pictures);

} // namespace flarenwood
