// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/picture_box.h"

#include "ui/pictures.h"

#include <QLabel>

namespace flarenwood {

void ShowPictures(QWidget* window, std::span<const PictureOf> pictures)
{
    for (const PictureOf& p : pictures) {
        auto* box = window->findChild<QLabel*>(QLatin1String(p.box));
        const QPixmap picture = box ? ui::Picture(p.picture, box->devicePixelRatioF()) : QPixmap();
        if (!box || picture.isNull())
            continue;   // an empty box rather than a broken window
        box->setPixmap(picture);
        box->resize(picture.deviceIndependentSize().toSize());
    }
}

} // namespace flarenwood
