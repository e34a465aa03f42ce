// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "template/panel_template.h"

#include <QGraphicsView>

class QGraphicsScene;

namespace flarenwood {

class PanelItem;

// The panel drawn to scale by the same painting as the paper templates, in
// a scene whose units are millimetres. The wheel zooms about the pointer,
// dragging pans, fit() shows the whole panel and actualSize() shows it at
// its real size on this screen.
class PanelPreview : public QGraphicsView {
    Q_OBJECT

public:
    explicit PanelPreview(QWidget* parent = nullptr);

    // A new panel; the view keeps the user's zoom unless it was fitted.
    void setDrawing(const templ::PanelDrawing& drawing);
    void clearDrawing();
    bool hasDrawing() const;

    void fit();
    void actualSize();
    // Zooms by factor, keeping the scene point under viewPos where it is.
    void zoomAbout(const QPoint& viewPos, double factor);

    // Screen pixels per millimetre of the panel, and that as a share of the
    // panel's real size on this screen (1 at real size).
    double pixelsPerMm() const;
    double realSizeShare() const;

signals:
    void zoomChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double screenPixelsPerMm() const;
    void setScale(double pixelsPerMm);
    void updateScrollRoom();

    QGraphicsScene* m_scene = nullptr;
    PanelItem* m_item = nullptr;
    bool m_fitted = true;
};

} // namespace flarenwood
