// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

class QLabel;
class QPushButton;

// "More stuff...": eight pictures of a 12-sided horn and of the quantities
// in the results, "Ok, got it..." and "Show me more!", which opens "How to
// make a segment" over this window.
class PicturesWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit PicturesWindow(QWidget* owner);

    // Controls, in creation and tab order.
    QLabel* frontViewPicture = nullptr;
    QLabel* sideViewPicture = nullptr;
    QLabel* apothemPicture = nullptr;
    QLabel* widthPicture = nullptr;
    QLabel* segmentPicture = nullptr;
    QLabel* xProjPicture = nullptr;
    QLabel* polygonPicture = nullptr;
    QLabel* crossSectionPicture = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* showMoreButton = nullptr;
};

namespace flarenwood {

// Opens "More stuff..." over owner and returns when it has closed.
int OpenPicturesWindow(QWidget* owner);

} // namespace flarenwood
