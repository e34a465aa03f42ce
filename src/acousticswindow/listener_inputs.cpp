// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/listener_inputs.h"

#include "geometry/input_reading.h"
#include "geometry/number_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

namespace flarenwood {

namespace {

// As the driver's boxes read their figures: a comma is a point too, and
// the whole text is the number.
constexpr BoxRules kRules = kPanelBoxRules;

// Each of the four number boxes is built the same way: a narrow line edit whose placeholder shows
// that an empty box stands for no value. The parent passed in owns it.
QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumWidth(110);
    box->setPlaceholderText(QObject::tr("none"));
    return box;
}

// The number in a box, or none; a box that holds something else, or a
// number not above the floor, adds its problem to the notes.
std::optional<double> readNumber(QLineEdit* box, const QString& what, bool zeroAllowed, QStringList& notes)
{
    // An empty box returns none without a note, so leaving a box blank is never reported as a
    // problem. Only text that ReadBox marks Bad gets the "not a number" note.
    const BoxNumber r = ReadBox(box->text().toStdString(), kRules);
    if (r.state == BoxNumber::State::Empty)
        return std::nullopt;
    if (r.state == BoxNumber::State::Bad) {
        notes << QObject::tr("%1 is not a number.").arg(what);
        return std::nullopt;
    }
    // Both tests are negated comparisons, so a NaN fails them as well and gets a note instead of
    // being returned. For example, −2 in the port's length box, the only caller that allows zero,
    // gives "must be 0 or more".
    if (zeroAllowed ? !(r.value >= 0.0) : !(r.value > 0.0)) {
        notes << (zeroAllowed ? QObject::tr("%1 must be 0 or more.") : QObject::tr("%1 must be more than 0.")).arg(what);
        return std::nullopt;
    }
    return r.value;
}

} // namespace

ListenerInputs::ListenerInputs(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* roomGroup = new QGroupBox(tr("Room"), this);
    auto* roomForm = new QFormLayout(roomGroup);
    m_spaceBox = new QComboBox(roomGroup);
    m_spaceBox->setObjectName(QStringLiteral("spaceBox"));
    // read passes the item's data, not its label, to SolidAngleFromName, so the labels can be
    // translated without changing what is read.
    m_spaceBox->addItem(tr("As the mouth radiates"), QString());
    m_spaceBox->addItem(tr("4π, free space"), QStringLiteral("4pi"));
    m_spaceBox->addItem(tr("2π, on a wall"), QStringLiteral("2pi"));
    m_spaceBox->addItem(tr("π, wall and floor"), QStringLiteral("pi"));
    m_spaceBox->addItem(tr("π/2, in a corner"), QStringLiteral("half-pi"));
    roomForm->addRow(tr("Solid an&gle:"), m_spaceBox);
    layout->addWidget(roomGroup);

    auto* limitsGroup = new QGroupBox(tr("Maximum output"), this);
    auto* limitsForm = new QFormLayout(limitsGroup);
    m_xmaxBox = numberBox(limitsGroup, "xmaxBox");
    m_peBox = numberBox(limitsGroup, "peBox");
    limitsForm->addRow(tr("&Xmax (mm, peak):"), m_xmaxBox);
    limitsForm->addRow(tr("&Pe (W):"), m_peBox);
    layout->addWidget(limitsGroup);

    auto* portGroup = new QGroupBox(tr("Port out of the rear chamber"), this);
    auto* portForm = new QFormLayout(portGroup);
    m_portAreaBox = numberBox(portGroup, "portAreaBox");
    m_portLengthBox = numberBox(portGroup, "portLengthBox");
    portForm->addRow(tr("Port &area (cm²):"), m_portAreaBox);
    portForm->addRow(tr("Port le&ngth (cm):"), m_portLengthBox);
    layout->addWidget(portGroup);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("listenerNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    layout->addStretch(1);

    // Any edit emits changed, even a half-typed number. The owner is expected to call read again,
    // which also rewrites the note.
    connect(m_spaceBox, &QComboBox::currentIndexChanged, this, &ListenerInputs::changed);
    for (QLineEdit* box : {m_xmaxBox, m_peBox, m_portAreaBox, m_portLengthBox})
        connect(box, &QLineEdit::textChanged, this, &ListenerInputs::changed);
}

acoustics::OutputOptions ListenerInputs::read(const std::optional<acoustics::DriverInputs>& driver)
{
    acoustics::OutputOptions o;
    QStringList notes;
    // The solid angle is always set, whatever the number boxes hold.
    o.space = acoustics::SolidAngleFromName(m_spaceBox->currentData().toString().toStdString());
    const auto xmax = readNumber(m_xmaxBox, tr("Xmax"), false, notes);
    const auto pe = readNumber(m_peBox, tr("Pe"), false, notes);
    // Xmax and Pe are stored only as a pair. For example, Xmax 5 with Pe empty leaves both unset
    // and adds a note, so the options never hold just one of them.
    if (xmax && pe) {
        o.xmaxMm = xmax;
        o.peW = pe;
    } else if (xmax || pe) {
        notes << tr("The maximum output needs both Xmax and Pe.");
    }
    const auto area = readNumber(m_portAreaBox, tr("The port's area"), false, notes);
    const auto length = readNumber(m_portLengthBox, tr("The port's length"), true, notes);
    if (area && length) {
        // A port is kept only when there is a driver and its rear chamber field is above zero.
        // Otherwise the port's figures are dropped with a note.
        if (driver && (*driver)[acoustics::DriverField::RearChamber] > 0.0)
            o.port = acoustics::RearPort{*area, *length};
        else
            notes << tr("A port needs a driver with a rear chamber.");
    } else if (area || length) {
        notes << tr("The port needs its area and its length.");
    }
    // The tuning note appears only when the port was accepted. It is computed from the port and
    // the driver's rear chamber, and printed with one decimal.
    if (o.port && driver)
        notes << tr("The port tunes the chamber to %1 Hz.")
                     .arg(QString::fromStdString(FormatFixed(
                         acoustics::PortTuningHz(*o.port, (*driver)[acoustics::DriverField::RearChamber]), 1)));
    // The note is replaced on every read, so old messages go. It is left empty when nothing needed
    // saying.
    m_note->setText(notes.join(QLatin1Char('\n')));
    return o;
}

} // namespace flarenwood
