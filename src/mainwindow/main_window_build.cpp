// SPDX-License-Identifier: GPL-3.0-or-later
// Building the main window: the controls from the window's template, the
// accuracy ruler, the menu bar above them, the tab order, the starting
// texts and the connections to the handlers in main_window.cpp.
#include "mainwindow/main_window.h"

#include "geometry/number_text.h"
#include "mainwindow/main_menu.h"
#include "mainwindow/main_window_template.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "ui/input_mark.h"
#include "ui/header_captions.h"
#include "ui/pictures.h"
#include "ui/screen_place.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace flarenwood;

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Flarenwood"));
    // A fixed dialog frame: a caption with the close box, nothing to resize,
    // minimize or maximize it with.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(ui::FontFromDescription(QString::fromLatin1(ui::kWindowFont)));
    setWindowIcon(ui::ProgramIcon());
    buildControls();
    connectHandlers();
    setUpResultsAndDefaults();
    m_menu = new MainMenu(*this);
    m_menu->followRows(m_results->model());
    connect(m_menu, &MainMenu::quitAsked, this, &QWidget::close);
    placeMenuAndControls();
}

void MainWindow::placeMenuAndControls()
{
    // The bar takes the top strip, whatever its height in this font and on
    // this screen; the controls keep their dialog-unit places in the area
    // below it, and the window is as large as both together.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menu->placeAbove(*layout);
    layout->addWidget(m_controls);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();

    // The template's place, counted from the screen's corner, as far as the
    // window then still lies on the screen: with large fonts or a scaled
    // desktop it would reach beyond the right edge.
    const ui::DialogUnits units(font());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QPoint place(units.toPixelsX(kMainWindowRect.x), units.toPixelsY(kMainWindowRect.y));
    move(ui::KeepOnScreen(QRect(origin + place, size()), screen));
    ui::KeepOnScreenWhenShown(this);
}

void MainWindow::buildControls()
{
    const ui::DialogUnits units(font());
    // The controls' own area, below the menu bar: the template's client size.
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("controls"));
    m_controls->setFixedSize(units.toPixels(kMainWindowRect.w, kMainWindowRect.h));
    ui::BuildControls(m_controls, kMainWindowControls, units);
    m_frequencyBox = findChild<QLineEdit*>(QStringLiteral("frequencyBox"));
    m_frequencyLabel = findChild<QLabel*>(QStringLiteral("frequencyLabel"));
    m_calculateButton = findChild<QPushButton*>(QStringLiteral("calculateButton"));
    m_radiusFromXButton = findChild<QPushButton*>(QStringLiteral("radiusFromXButton"));
    m_xBox = findChild<QLineEdit*>(QStringLiteral("xBox"));
    m_radiusBox = findChild<QLineEdit*>(QStringLiteral("radiusBox"));
    m_xFromRadiusButton = findChild<QPushButton*>(QStringLiteral("xFromRadiusButton"));
    m_xLabel = findChild<QLabel*>(QStringLiteral("xLabel"));
    m_radiusLabel = findChild<QLabel*>(QStringLiteral("radiusLabel"));
    m_apothemBox = findChild<QLineEdit*>(QStringLiteral("apothemBox"));
    m_widthBox = findChild<QLineEdit*>(QStringLiteral("widthBox"));
    m_widthLabel = findChild<QLabel*>(QStringLiteral("widthLabel"));
    m_apothemLabel = findChild<QLabel*>(QStringLiteral("apothemLabel"));
    m_progressBar = findChild<QProgressBar*>(QStringLiteral("progressBar"));
    m_logoPicture = findChild<QLabel*>(QStringLiteral("logoPicture"));
    m_metricCheck = findChild<QCheckBox*>(QStringLiteral("metricCheck"));
    m_copyButton = findChild<QPushButton*>(QStringLiteral("copyButton"));
    m_lengthBox = findChild<QLineEdit*>(QStringLiteral("lengthBox"));
    m_lengthLabel = findChild<QLabel*>(QStringLiteral("lengthLabel"));
    m_picturesButton = findChild<QPushButton*>(QStringLiteral("picturesButton"));
    m_infoButton = findChild<QPushButton*>(QStringLiteral("infoButton"));
    m_commentsButton = findChild<QPushButton*>(QStringLiteral("commentsButton"));
    m_showCalculationsCheck = findChild<QCheckBox*>(QStringLiteral("showCalculationsCheck"));
    m_accuracyRuler = findChild<QHeaderView*>(QStringLiteral("accuracyRuler"));
    m_progressLabel = findChild<QLabel*>(QStringLiteral("progressLabel"));
    m_sidesLabel = findChild<QLabel*>(QStringLiteral("sidesLabel"));
    m_sidesBox = findChild<QLineEdit*>(QStringLiteral("sidesBox"));
    m_termsButton = findChild<QPushButton*>(QStringLiteral("termsButton"));
    m_minLengthValue = findChild<QLabel*>(QStringLiteral("minLengthValue"));
    m_stopButton = findChild<QPushButton*>(QStringLiteral("stopButton"));

    // The picture shows at its own size, whatever the box in the table says.
    const QPixmap picture = ui::Picture(109, m_logoPicture->devicePixelRatioF());
    if (!picture.isNull()) {
        m_logoPicture->setPixmap(picture);
        m_logoPicture->resize(picture.deviceIndependentSize().toSize());
    }

    // The ruler: three sections over the whole width, none with a minimum.
    m_rulerModel = new QStandardItemModel(0, 3, this);
    m_rulerModel->setHorizontalHeaderLabels({QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")});
    m_accuracyRuler->setModel(m_rulerModel);
    m_accuracyRuler->setMinimumSectionSize(0);
    m_accuracyRuler->setStretchLastSection(false);
    m_accuracyRuler->setCascadingSectionResizes(false);
    m_accuracyRuler->setSectionResizeMode(QHeaderView::Interactive);
    m_accuracyRuler->setSectionsClickable(false);
    m_accuracyRuler->setSectionsMovable(false);
    m_accuracyRuler->setHighlightSections(false);
    m_accuracyRuler->setDefaultAlignment(Qt::AlignCenter);
    // Tab reaches the ruler too: Left and Right move its first divider,
    // with Shift its second one.
    m_accuracyRuler->setFocusPolicy(Qt::TabFocus);
    m_accuracyRuler->setAccessibleName(QStringLiteral("Projected x accuracy"));
    m_accuracyRuler->setAccessibleDescription(
        QStringLiteral("Left and Right move the High to Med divider, Shift+Left and Shift+Right the Med to Low one"));
    m_accuracyRuler->installEventFilter(this);
    ui::FitCaptionsToHeight(m_accuracyRuler);
    setTabOrderByReading();

    // Screen readers find each input by the words of its label.
    m_frequencyBox->setAccessibleName(m_frequencyLabel->text());
    m_lengthBox->setAccessibleName(m_lengthLabel->text());
    m_sidesBox->setAccessibleName(m_sidesLabel->text());
    m_xBox->setAccessibleName(m_xLabel->text());
    m_radiusBox->setAccessibleName(m_radiusLabel->text());
    m_apothemBox->setAccessibleName(m_apothemLabel->text());
    m_widthBox->setAccessibleName(m_widthLabel->text());
}

void MainWindow::connectHandlers()
{
    connect(m_frequencyBox, &QLineEdit::textChanged, this, &MainWindow::showMinimumLength);
    connect(m_calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_radiusFromXButton, &QPushButton::clicked, this, &MainWindow::convertXToR);
    connect(m_xFromRadiusButton, &QPushButton::clicked, this, &MainWindow::convertRToX);
    connect(m_metricCheck, &QCheckBox::clicked, this, &MainWindow::unitToggle);
    connect(m_copyButton, &QPushButton::clicked, this, &MainWindow::copyToClipboard);
    connect(m_showCalculationsCheck, &QCheckBox::clicked, this, &MainWindow::showCalculations);
    connect(m_accuracyRuler, &QHeaderView::sectionResized, this, &MainWindow::rulerChanged);
    connect(m_sidesBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sides = SidesFromText(text.toStdString()); });
    connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::stop);
    // Only a real change of an input clears the progress display; a key
    // that changes nothing (Tab, Ctrl+A, an arrow) leaves it.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox}) {
        connect(box, &QLineEdit::textEdited, this, &MainWindow::resetProgress);
        // Enter in an input is a click on Calculate, which is enabled only
        // while no run is going.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (m_calculateButton->isEnabled())
                m_calculateButton->click();
        });
    }
    // A box whose text is not used as it stands carries a quiet mark.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox, m_xBox, m_radiusBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::markInputs);
    connect(m_metricCheck, &QCheckBox::clicked, this, &MainWindow::markInputs);
    connect(m_xBox, &QLineEdit::returnPressed, this, &MainWindow::convertXToR);
    connect(m_radiusBox, &QLineEdit::returnPressed, this, &MainWindow::convertRToX);

    // Whoever follows the horn hears of a change after the window's own
    // handlers, so that it reads the zones the ruler has just set.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::hornChanged);
    connect(m_metricCheck, &QCheckBox::toggled, this, &MainWindow::hornChanged);
    connect(m_accuracyRuler, &QHeaderView::sectionResized, this, &MainWindow::hornChanged);
    // The edits a person makes, each of one field, for the design they go to.
    const std::pair<QLineEdit*, FieldId> hornFields[] = {
        {m_frequencyBox, FieldId::Frequency}, {m_lengthBox, FieldId::Length}, {m_sidesBox, FieldId::Sides}};
    for (const auto& [box, field] : hornFields) {
        ui::MarkAsDesignBox(box);
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!m_settingTexts)
                emit fieldEdited(field, text);
        });
    }
    connect(m_metricCheck, &QCheckBox::clicked, this, [this] {
        if (!m_settingUnits)
            emit unitsEdited(units());
    });
    connect(m_picturesButton, &QPushButton::clicked, this, &MainWindow::picturesAsked);
    connect(m_infoButton, &QPushButton::clicked, this, &MainWindow::infoAsked);
    connect(m_commentsButton, &QPushButton::clicked, this, &MainWindow::commentsAsked);
    connect(m_termsButton, &QPushButton::clicked, this, &MainWindow::termsAsked);

    connect(&m_worker, &CalculationWorker::rowReady, this, &MainWindow::acceptRow);
    connect(&m_worker, &CalculationWorker::runEnded, this, &MainWindow::runEnded);
}

void MainWindow::setUpResultsAndDefaults()
{
    m_results = std::make_unique<ResultsWindow>();
    // Queued: the box is unticked once the hiding has finished.
    connect(
        m_results.get(), &ResultsWindow::hiddenByItself, this, [this] { m_showCalculationsCheck->setChecked(false); },
        Qt::QueuedConnection);
    m_results->hide();
    layOutRuler();
    m_sidesBox->setText(QStringLiteral("12"));
    m_frequencyBox->setText(QStringLiteral("150"));
    m_lengthBox->setText(QStringLiteral("100"));
    setColumnTitles();
}

void MainWindow::setTabOrderByReading()
{
    // The creation order of the controls is that of the window's template;
    // Tab goes the way the window reads instead: the horn, what is done
    // with it, the ruler, the Stuff controls, the calculator row by row,
    // and help last.
    QWidget* const order[] = {m_frequencyBox, m_lengthBox, m_sidesBox, m_calculateButton, m_stopButton,
                              m_accuracyRuler, m_metricCheck, m_copyButton, m_picturesButton,
                              m_showCalculationsCheck, m_commentsButton, m_infoButton, m_xBox, m_radiusBox,
                              m_apothemBox, m_xFromRadiusButton, m_radiusFromXButton, m_widthBox, m_termsButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}
