// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/design_session.h"

#include "app/design_document.h"
#include "app/menu_wiring.h"
#include "design/design_file.h"
#include "geometry/number_text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace flarenwood {

namespace {

constexpr int kRecentDesigns = 5;
const QString kRecentKey = QStringLiteral("recentDesigns");
const QString kFilter = QStringLiteral("Flarenwood designs (*.flarenwood);;All files (*)");
const QString kSuffix = QString::fromLatin1(kDesignSuffix.data(), static_cast<qsizetype>(kDesignSuffix.size()));

QSettings settings()
{
    return QSettings(QStringLiteral("Flarenwood"), QStringLiteral("Flarenwood"));
}

} // namespace

DesignDialogs DesktopDesignDialogs()
{
    DesignDialogs d;
    d.openFileName = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open Design"), folder, kFilter);
    };
    d.saveFileName = [](QWidget* parent, const QString& suggestedPath) {
        QFileDialog dialog(parent, QObject::tr("Save Design As"), suggestedPath, kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the extension itself, so that it also asks before
        // replacing the file of that full name.
        dialog.setDefaultSuffix(kSuffix);
        dialog.selectFile(suggestedPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    d.askToSave = [](QWidget* parent, const QString& name) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Flarenwood"),
                        QObject::tr("Save the changes to %1?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("unsavedChangesBox"));
        box.setInformativeText(QObject::tr("The changes are lost unless they are saved."));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return UnsavedChoice::Save;
        case QMessageBox::Discard:
            return UnsavedChoice::Discard;
        default:
            return UnsavedChoice::Cancel;
        }
    };
    d.problem = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("designProblemBox"));
        box.exec();
    };
    return d;
}

DesignSession::DesignSession(MainWindow& form, MenuWiring& wiring, DesignDialogs dialogs)
    : QObject(&form), m_form(form), m_document(wiring.document()), m_dialogs(std::move(dialogs))
{
    const MainMenu* menu = &form.menu();
    connect(menu, &MainMenu::newDesignAsked, this, &DesignSession::newDesign);
    connect(menu, &MainMenu::openDesignAsked, this, &DesignSession::open);
    connect(menu, &MainMenu::openRecentAsked, this, [this](const QString& path) {
        if (settleChanges())
            openFile(path);
    });
    connect(menu, &MainMenu::saveDesignAsked, this, &DesignSession::save);
    connect(menu, &MainMenu::saveDesignAsAsked, this, &DesignSession::saveAs);
    form.menu().setRecentDesigns(recentDesigns());
    // Undo back to the design as saved clears the mark as well.
    connect(&m_document, &DesignDocument::modifiedChanged, &form, &QWidget::setWindowModified);

    // Closing the main window ends the program: changes are settled first.
    form.installEventFilter(this);
    showTitle();
}

const Design& DesignSession::design() const
{
    return m_document.design();
}

void DesignSession::apply(const Design& d)
{
    // The boxes are locked while a run goes; the new horn wants a new run.
    m_form.stopRun();
    m_document.reset(d);
    showTitle();
}

bool DesignSession::isModified() const
{
    return m_document.isModified();
}

void DesignSession::showTitle()
{
    // "[*]" is where Qt shows the change mark, and nothing without changes.
    m_form.setWindowTitle(m_path.isEmpty() ? QStringLiteral("Flarenwood[*]")
                                           : QStringLiteral("%1[*] - Flarenwood").arg(QFileInfo(m_path).fileName()));
    m_form.setWindowModified(isModified());
}

QString DesignSession::folder() const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).absolutePath();
    const QStringList recent = recentDesigns();
    if (!recent.isEmpty())
        return QFileInfo(recent.constFirst()).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

bool DesignSession::settleChanges()
{
    if (!isModified() || !m_dialogs.askToSave)
        return true;
    const QString name = m_path.isEmpty() ? tr("this design") : QFileInfo(m_path).fileName();
    switch (m_dialogs.askToSave(&m_form, name)) {
    case UnsavedChoice::Save:
        return save();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

bool DesignSession::newDesign()
{
    if (!settleChanges())
        return false;
    const Design fresh = DefaultDesign();
    m_path.clear();
    apply(fresh);
    return true;
}

bool DesignSession::open()
{
    if (!settleChanges() || !m_dialogs.openFileName)
        return false;
    const QString path = m_dialogs.openFileName(&m_form, folder());
    return !path.isEmpty() && openFile(path);
}

bool DesignSession::openFile(const QString& path)
{
    const DesignReading read = ReadDesignFile(QFile::encodeName(path).toStdString());
    if (!read.design) {
        // Nothing of the design on screen changes; a file that is gone or
        // broken leaves the recent list as well.
        forget(path);
        if (m_dialogs.problem)
            m_dialogs.problem(&m_form, tr("Open Design"),
                              tr("%1 was not opened: %2")
                                  .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.problem.message())));
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    apply(*read.design);
    remember(m_path);
    return true;
}

bool DesignSession::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool DesignSession::saveAs()
{
    if (!m_dialogs.saveFileName)
        return false;
    const Design& d = design();
    const QString suggested = m_path.isEmpty()
                                  ? QDir(folder()).filePath(QStringLiteral("horn-%1hz-%2-sides.flarenwood")
                                                                .arg(QString::fromStdString(FormatFixed(d.frequencyHz, 0)))
                                                                .arg(d.sides))
                                  : m_path;
    QString path = m_dialogs.saveFileName(&m_form, suggested);
    if (path.isEmpty())
        return false;
    const QString suffix = QLatin1Char('.') + kSuffix;
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return writeTo(path);
}

bool DesignSession::writeTo(const QString& path)
{
    const std::string error = WriteDesignFile(QFile::encodeName(path).toStdString(), design());
    if (!error.empty()) {
        if (m_dialogs.problem)
            m_dialogs.problem(&m_form, tr("Save Design"),
                              tr("The design was not saved: %1").arg(QString::fromStdString(error)));
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_document.markSaved();
    remember(m_path);
    showTitle();
    return true;
}

QStringList DesignSession::recentDesigns() const
{
    QStringList list = settings().value(kRecentKey).toStringList();
    list.removeAll(QString());
    return list.mid(0, kRecentDesigns);
}

void DesignSession::remember(const QString& path)
{
    QStringList list = recentDesigns();
    list.removeAll(path);
    list.prepend(path);
    list = list.mid(0, kRecentDesigns);
    settings().setValue(kRecentKey, list);
    m_form.menu().setRecentDesigns(list);
}

void DesignSession::forget(const QString& path)
{
    QStringList list = recentDesigns();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) + list.removeAll(path) == 0)
        return;
    settings().setValue(kRecentKey, list);
    m_form.menu().setRecentDesigns(list);
}

bool DesignSession::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_form && event->type() == QEvent::Close && !settleChanges()) {
        event->ignore();
        return true;    // the window stays, and so does the program
    }
    return QObject::eventFilter(watched, event);
}

} // namespace flarenwood
