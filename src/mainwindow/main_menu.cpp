// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/main_menu.h"

#include "results/results_model.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace flarenwood {

MainMenu::MainMenu(QWidget& window) : QObject(&window)
{
    m_bar = new QMenuBar(&window);
    m_bar->setObjectName(QStringLiteral("menuBar"));
    m_bar->setAccessibleName(tr("Menu bar"));

    QMenu* fileMenu = m_bar->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    addItem(fileMenu, tr("&New"), "newDesign", QKeySequence(Qt::CTRL | Qt::Key_N),
            &MainMenu::newDesignAsked);
    addItem(fileMenu, tr("&Open..."), "openDesign", QKeySequence(Qt::CTRL | Qt::Key_O),
            &MainMenu::openDesignAsked);
    m_recentMenu = fileMenu->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    addItem(fileMenu, tr("&Save"), "saveDesign", QKeySequence(Qt::CTRL | Qt::Key_S),
            &MainMenu::saveDesignAsked);
    addItem(fileMenu, tr("Save &As..."), "saveDesignAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            &MainMenu::saveDesignAsAsked);
    fileMenu->addSeparator();
    // Ctrl+S saves the design; the table has no keys of its own.
    m_saveTableAs = addItem(fileMenu, tr("Save &Table As..."), "saveTableAs", {}, &MainMenu::saveTableAsAsked);
    fileMenu->addSeparator();
    addItem(fileMenu, tr("&Panel..."), "panel", QKeySequence(Qt::CTRL | Qt::Key_T), &MainMenu::panelAsked);
    addItem(fileMenu, tr("A&coustics..."), "acoustics", QKeySequence(Qt::CTRL | Qt::Key_K),
            &MainMenu::acousticsAsked);
    addItem(fileMenu, tr("Pr&int Panel..."), "printPanel", QKeySequence(Qt::CTRL | Qt::Key_P),
            &MainMenu::printPanelAsked);
    addItem(fileMenu, tr("Export &Build Book..."), "exportBuildBook", {}, &MainMenu::exportBuildBookAsked);
    fileMenu->addSeparator();
    addItem(fileMenu, tr("&Quit"), "quit", QKeySequence(Qt::CTRL | Qt::Key_Q), &MainMenu::quitAsked);

    // Its items come from whoever keeps the history: setEditActions.
    m_editMenu = m_bar->addMenu(tr("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));

    QMenu* helpMenu = m_bar->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    addItem(helpMenu, tr("&Definition of Terms"), "terms", QKeySequence(Qt::Key_F1), &MainMenu::termsAsked);
    addItem(helpMenu, tr("&Comments"), "comments", {}, &MainMenu::commentsAsked);
    addItem(helpMenu, tr("&Pictures"), "pictures", {}, &MainMenu::picturesAsked);
    addItem(helpMenu, tr("&Info"), "info", {}, &MainMenu::infoAsked);

    m_saveTableAs->setEnabled(false);
    setRecentDesigns({});
}

void MainMenu::setEditActions(QAction* undo, QAction* redo)
{
    m_editMenu->clear();
    m_editMenu->addAction(undo);
    m_editMenu->addAction(redo);
}

QAction* MainMenu::addItem(QMenu* menu, const QString& text, const char* name, const QKeySequence& keys,
                           void (MainMenu::*asked)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // The keys work from the program's other windows too (F1 from the panel
    // window, Ctrl+Q from the results); Qt holds them back, as it holds the
    // bar, while a modal window is open.
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, [this, asked] {
        // A modal window has the user's attention: the menu waits for it.
        if (QApplication::activeModalWidget())
            return;
        emit(this->*asked)();
    });
    return action;
}

void MainMenu::placeAbove(QLayout& layout) const
{
    layout.setMenuBar(m_bar);
}

void MainMenu::setRecentDesigns(const QStringList& paths)
{
    m_recentMenu->clear();
    int n = 0;
    for (const QString& path : paths) {
        ++n;
        // "&1 horn.flarenwood": the number picks it from the keyboard; the
        // whole path shows where a name alone would not tell two apart.
        QAction* item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(n).arg(QFileInfo(path).fileName()));
        item->setObjectName(QStringLiteral("recentDesign%1").arg(n));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] {
            if (QApplication::activeModalWidget())
                return;
            emit openRecentAsked(path);
        });
    }
    m_recentMenu->setToolTipsVisible(true);
    m_recentMenu->setEnabled(!paths.isEmpty());
}

void MainMenu::followRows(const ResultsModel& model)
{
    // Rows are filled from the top: a table with a finished row has row 0.
    const auto update = [this, &model] {
        m_saveTableAs->setEnabled(model.rowCount() > 0 && !model.cellText(0, 0).isEmpty());
    };
    connect(&model, &QAbstractItemModel::dataChanged, this, update);
    connect(&model, &QAbstractItemModel::modelReset, this, update);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, update);
    connect(&model, &QAbstractItemModel::rowsInserted, this, update);
    update();
}

} // namespace flarenwood
