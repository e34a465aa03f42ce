// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/profile_group.h"

#include "geometry/number_text.h"
#include "geometry/profile_csv.h"
#include "panelwindow/panel_controls.h"
#include "ui/note_room.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <variant>

namespace flarenwood {

namespace {

// The box's whole text as a number, a comma taken as the point; none for
// anything else.
std::optional<double> boxNumber(const QString& text)
{
    std::string t = text.trimmed().toStdString();
    for (char& c : t)
        if (c == ',')
            c = '.';
    const NumberReading n = ReadNumberPrefix(t);
    if (t.empty() || n.consumed != t.size() || n.outOfRange)
        return std::nullopt;
    return n.value;
}

QString shortest(double v)
{
    return QString::fromStdString(FormatShortest(v));
}

} // namespace

ProfileGroup::ProfileGroup(QWidget* parent) : QGroupBox(tr("Profile"), parent)
{
    setObjectName(QStringLiteral("profileGroup"));
    auto* form = new QFormLayout(this);
    m_profileBox = new QComboBox(this);
    m_profileBox->setObjectName(QStringLiteral("profileBox"));
    m_profileBox->addItem(tr("Tractrix"), int(ProfileKind::Tractrix));
    m_profileBox->addItem(tr("Exponential"), int(ProfileKind::Exponential));
    m_profileBox->addItem(tr("Hyperbolic-exponential"), int(ProfileKind::Hypex));
    m_profileBox->addItem(tr("Conical"), int(ProfileKind::Conical));
    m_profileBox->addItem(tr("Waveguide"), int(ProfileKind::Waveguide));
    m_profileBox->addItem(tr("From a file"), int(ProfileKind::File));
    auto* profileLabel = new QLabel(tr("Pr&ofile:"), this);
    profileLabel->setBuddy(m_profileBox);
    form->addRow(profileLabel, m_profileBox);
    m_profileBox->setAccessibleName(tr("Profile of the horn"));

    const auto box = [&](QLabel*& label, QLineEdit*& edit, const char* name) {
        label = new QLabel(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { readBox(edit); });
    };
    box(m_hypexTLabel, m_hypexTBox, "hypexTBox");
    box(m_mouthRadiusLabel, m_mouthRadiusBox, "mouthRadiusBox");
    box(m_coverageAngleLabel, m_coverageAngleBox, "coverageAngleBox");
    m_hypexTLabel->setText(tr("Hype&x T:"));
    m_coverageAngleLabel->setText(tr("Co&verage half-angle (°):"));
    m_mouthRadiusBox->setPlaceholderText(tr("the tractrix's"));
    m_hypexTBox->setAccessibleName(tr("Hypex T, 0 or more"));
    m_coverageAngleBox->setAccessibleName(tr("Coverage half-angle in degrees"));
    m_openProfileButton = MakePanelButton(tr("Open profile file..."), "openProfileButton", this);
    m_openProfileButton->setAccessibleName(tr("Open profile file"));
    m_openProfileButton->setToolTip(tr("A CSV of x from the mouth and r, one pair a line, in the horn's unit"));
    form->addRow(m_openProfileButton);
    m_profileNote = new QLabel(this);
    m_profileNote->setObjectName(QStringLiteral("profileNote"));
    m_profileNote->setAccessibleName(tr("About the profile"));
    m_profileNote->setWordWrap(true);
    // Room kept for the note, so that nothing below moves as it changes.
    ui::KeepRoomForLines(m_profileNote, 2);
    form->addRow(m_profileNote);

    m_askFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, tr("Open profile file"), QString(),
                                            tr("Profile points (*.csv *.txt);;All files (*)"));
    };
    connect(m_profileBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_setting)
            return;
        m_profile.kind = static_cast<ProfileKind>(m_profileBox->currentData().toInt());
        showInputs();
        emit profileEdited(m_profile);
    });
    connect(m_openProfileButton, &QPushButton::clicked, this, &ProfileGroup::openFile);
    setUnits(UnitSystem::Metric);
    setProfile(DesignProfile{});
}

QList<QWidget*> ProfileGroup::tabStops() const
{
    return {m_profileBox, m_hypexTBox, m_mouthRadiusBox, m_coverageAngleBox, m_openProfileButton};
}

void ProfileGroup::setUnits(UnitSystem units)
{
    m_units = units;
    m_mouthRadiusLabel->setText(tr("Conical mouth &radius (%1):").arg(QString::fromUtf8(UnitAbbreviation(units))));
    m_mouthRadiusBox->setAccessibleName(tr("Conical mouth radius in %1, empty for the tractrix's")
                                            .arg(QString::fromUtf8(UnitAbbreviation(units))));
}

void ProfileGroup::setProfile(const DesignProfile& profile)
{
    m_setting = true;
    m_profile = profile;
    m_profileBox->setCurrentIndex(m_profileBox->findData(int(profile.kind)));
    m_hypexTBox->setText(shortest(profile.hypexT));
    m_mouthRadiusBox->setText(profile.mouthRadius ? shortest(*profile.mouthRadius) : QString());
    m_coverageAngleBox->setText(shortest(profile.coverageDeg));
    m_setting = false;
    showInputs();
}

void ProfileGroup::showInputs()
{
    const ProfileKind kind = m_profile.kind;
    for (auto [label, box, shown] : {std::tuple{m_hypexTLabel, m_hypexTBox, kind == ProfileKind::Hypex},
                                     std::tuple{m_mouthRadiusLabel, m_mouthRadiusBox, kind == ProfileKind::Conical},
                                     std::tuple{m_coverageAngleLabel, m_coverageAngleBox,
                                                kind == ProfileKind::Waveguide}}) {
        // In view whatever the profile, so that the window does not jump;
        // only the chosen profile's own inputs can be typed in.
        label->setEnabled(shown);
        box->setEnabled(shown);
    }
    m_openProfileButton->setEnabled(kind == ProfileKind::File);
}

void ProfileGroup::showReadout(const QString& text)
{
    m_profileNote->setText(text);
}

void ProfileGroup::readBox(QLineEdit* box)
{
    if (m_setting)
        return;
    const auto v = boxNumber(box->text());
    DesignProfile next = m_profile;
    if (box == m_mouthRadiusBox && box->text().trimmed().isEmpty()) {
        next.mouthRadius.reset();
    } else if (!v) {
        return;         // the readout keeps saying what the profile is
    } else if (box == m_hypexTBox) {
        next.hypexT = *v;
    } else if (box == m_mouthRadiusBox) {
        next.mouthRadius = *v;
    } else {
        next.coverageDeg = *v;
    }
    if (next == m_profile)
        return;
    m_profile = next;
    emit profileEdited(m_profile);
}

void ProfileGroup::openFile()
{
    const QString path = m_askFile(this);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showReadout(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    auto read = ReadProfileCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), 1.0);
    if (const auto* why = std::get_if<std::string>(&read)) {
        showReadout(tr("%1: %2").arg(QFileInfo(path).fileName(), QString::fromStdString(*why)));
        return;
    }
    m_profile.points = std::get<std::vector<ProfileFilePoint>>(std::move(read));
    emit profileEdited(m_profile);
}

} // namespace flarenwood
