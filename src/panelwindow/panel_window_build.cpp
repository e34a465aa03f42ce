// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's controls and where they sit; what they do is in
// panel_window.cpp, the way onto paper in panel_window_output.cpp.

#include "panelwindow/panel_window.h"

#include "panelwindow/board_bending.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_controls.h"
#include "panelwindow/panel_paper.h"
#include "panelwindow/panel_preview.h"
#include "panelwindow/plates_group.h"
#include "panelwindow/profile_group.h"
#include "ui/note_room.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace flarenwood {

void PanelWindow::buildControls()
{
    // Left: the panel over the side view. Right: inputs, figures, buttons.
    // Below both, along the window's bottom edge, the status line: what an
    // export wrote, or why it did not, is in sight at every window size.
    QHBoxLayout* root = ui::LayOutOverStatusLine(this, m_statusLabel);

    auto* left = new QVBoxLayout;
    // How the main window's boxes were read where not as typed: the panel
    // is made of what was read, and says so. Its line is kept when empty.
    m_hornNote = new QLabel(this);
    m_hornNote->setObjectName(QStringLiteral("hornNote"));
    m_hornNote->setAccessibleName(tr("About the horn's inputs"));
    m_hornNote->setWordWrap(true);
    ui::KeepRoomForLines(m_hornNote, 2, Qt::AlignLeft | Qt::AlignBottom);
    m_hornNote->setStyleSheet(QStringLiteral("QLabel { color: rgb(160, 90, 0); }"));
    left->addWidget(m_hornNote);
    m_preview = new PanelPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(tr("Panel drawn to scale"));
    m_preview->setMinimumSize(260, 150);
    auto* viewRow = new QHBoxLayout;
    m_fitButton = MakePanelButton(tr("Fit"), "fitButton", this);
    m_actualSizeButton = MakePanelButton(tr("1:1"), "actualSizeButton", this);
    m_actualSizeButton->setAccessibleName(tr("Real size"));
    m_actualSizeButton->setToolTip(tr("Show the panel at its real size on this screen"));
    m_zoomLabel = MakePanelValue("zoomLabel", tr("Zoom"), this);
    viewRow->addWidget(m_fitButton);
    viewRow->addWidget(m_actualSizeButton);
    viewRow->addWidget(m_zoomLabel, 1);
    m_sideView = new HornSideView(this);
    m_sideView->setObjectName(QStringLiteral("sideView"));
    m_sideView->setAccessibleName(tr("Side view of the horn"));
    left->addWidget(m_preview, 3);
    left->addLayout(viewRow);
    left->addWidget(m_sideView, 2);
    m_comparedBox = new QCheckBox(tr("Dra&w the profiles kept in the acoustics window"), this);
    m_comparedBox->setObjectName(QStringLiteral("comparedBox"));
    m_comparedBox->setChecked(true);
    m_comparedBox->setEnabled(false);
    m_comparedBox->setToolTip(tr("Keep curves for comparison in the acoustics window to draw their profiles here"));
    left->addWidget(m_comparedBox);
    root->addLayout(left, 1);

    // The right column keeps one width and its notes keep their room, so
    // that nothing moves when a message comes or goes.
    auto* rightColumn = new QWidget(this);
    rightColumn->setObjectName(QStringLiteral("rightColumn"));
    rightColumn->setFixedWidth(fontMetrics().averageCharWidth() * 56);
    auto* right = new QVBoxLayout(rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    // The profile first: everything below is worked out on it.
    m_profileGroup = new ProfileGroup(this);
    right->addWidget(m_profileGroup);
    auto* inputs = new QGroupBox(tr("Board and paper"), this);
    inputs->setObjectName(QStringLiteral("inputsGroup"));
    auto* inputForm = new QFormLayout(inputs);
    m_thicknessLabel = new QLabel(inputs);
    m_thicknessBox = new QLineEdit(inputs);
    m_thicknessBox->setObjectName(QStringLiteral("thicknessBox"));
    m_thicknessBox->setPlaceholderText(QStringLiteral("0"));
    m_throatLabel = new QLabel(inputs);
    m_throatBox = new QLineEdit(inputs);
    m_throatBox->setObjectName(QStringLiteral("throatBox"));
    m_throatBox->setPlaceholderText(tr("none"));
    m_paperBox = new QComboBox(inputs);
    m_paperBox->setObjectName(QStringLiteral("paperBox"));
    m_paperBox->setAccessibleName(tr("Paper for PDF and print"));
    for (templ::Paper p : kPapers)
        m_paperBox->addItem(PaperTitle(p), static_cast<int>(p));
    m_thicknessLabel->setBuddy(m_thicknessBox);
    m_throatLabel->setBuddy(m_throatBox);
    inputForm->addRow(m_thicknessLabel, m_thicknessBox);
    inputForm->addRow(m_throatLabel, m_throatBox);
    auto* paperLabel = new QLabel(tr("&Paper:"), inputs);
    paperLabel->setBuddy(m_paperBox);
    inputForm->addRow(paperLabel, m_paperBox);
    m_inputNote = new QLabel(inputs);
    m_inputNote->setObjectName(QStringLiteral("inputNote"));
    m_inputNote->setAccessibleName(tr("About the inputs"));
    m_inputNote->setWordWrap(true);
    ui::KeepRoomForLines(m_inputNote, 7);
    inputForm->addRow(m_inputNote);
    right->addWidget(inputs);
    m_boardBending = new BoardBendingGroup(this);
    right->addWidget(m_boardBending);

    auto* figures = new QGroupBox(tr("Panel"), this);
    figures->setObjectName(QStringLiteral("figuresGroup"));
    auto* form = new QFormLayout(figures);
    const auto addFigure = [&](QLabel*& value, const char* name, const QString& title) {
        value = MakePanelValue(name, title, figures);
        // An inch figure carries its fraction too, and a figure its place:
        // a long one goes on to a second line rather than past the column.
        value->setWordWrap(true);
        form->addRow(title + QLatin1Char(':'), value);
    };
    addFigure(m_lengthValue, "lengthValue", tr("Length s"));
    addFigure(m_xProjValue, "xProjValue", tr("Table's x proj"));
    addFigure(m_differenceValue, "differenceValue", tr("x proj - s"));
    addFigure(m_widthValue, "widthValue", tr("Widest width"));
    addFigure(m_bevelMouthValue, "bevelMouthValue", tr("Bevel at mouth"));
    addFigure(m_bevelMiddleValue, "bevelMiddleValue", tr("Bevel at middle"));
    addFigure(m_bevelEndValue, "bevelEndValue", tr("Bevel at end"));
    addFigure(m_bendValue, "bendValue", tr("Tightest bend"));
    addFigure(m_boardValue, "boardValue", tr("Board per panel"));
    addFigure(m_panelsValue, "panelsValue", tr("Panels"));
    right->addWidget(figures);
    m_plates = new PlatesGroup(this);
    right->addWidget(m_plates);

    right->addStretch(1);

    m_pdfButton = MakePanelButton(tr("Export PDF..."), "pdfButton", this);
    m_svgButton = MakePanelButton(tr("Export SVG..."), "svgButton", this);
    m_dxfButton = MakePanelButton(tr("Export DXF..."), "dxfButton", this);
    m_printButton = MakePanelButton(tr("Print..."), "printButton", this);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_pdfButton, 0, 0);
    buttons->addWidget(m_svgButton, 0, 1);
    buttons->addWidget(m_dxfButton, 1, 0);
    buttons->addWidget(m_printButton, 1, 1);
    // On a screen too low for every group the column scrolls rather than
    // squeezing its notes until their lines are cut; the export and print
    // buttons stay in sight below it.
    auto* rightScroll = new QScrollArea(this);
    rightScroll->setObjectName(QStringLiteral("rightScroll"));
    rightScroll->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for Tab: the controls in it are, and it scrolls
    // each one into sight as Tab reaches it.
    rightScroll->setFocusPolicy(Qt::NoFocus);
    rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightScroll->setWidgetResizable(true);
    rightScroll->setWidget(rightColumn);
    rightScroll->setFixedWidth(rightColumn->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // Whichever way the keyboard comes into the column (Shift+Tab from the
    // export buttons, too), the control it reaches is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, rightScroll, [rightScroll, rightColumn](QWidget*, QWidget* now) {
        if (now && rightColumn->isAncestorOf(now))
            rightScroll->ensureWidgetVisible(now);
    });
    auto* rightSide = new QVBoxLayout;
    rightSide->addWidget(rightScroll, 1);
    rightSide->addLayout(buttons);
    root->addLayout(rightSide, 0);

    // Tab goes in reading order: down the left column (the panel and its
    // zoom), then down the right one (the boxes, group by group, the plates'
    // buttons, the export and print buttons). The window opens with the
    // board's thickness, the first thing typed, in focus.
    const QList<QWidget*> chain = QList<QWidget*>{m_preview, m_fitButton, m_actualSizeButton, m_comparedBox}
                                  + m_profileGroup->tabStops() + QList<QWidget*>{m_thicknessBox, m_throatBox, m_paperBox}
                                  + m_boardBending->tabStops() + m_plates->tabStops()
                                  + QList<QWidget*>{m_pdfButton, m_svgButton, m_dxfButton, m_printButton};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    m_thicknessBox->setFocus();

    // A size that shows the panel well, on the screen it opens on.
    QSize size(980, 880);
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size();
        size = size.boundedTo(room * 9 / 10);
    }
    resize(size.expandedTo(minimumSizeHint()));
}

} // namespace flarenwood
