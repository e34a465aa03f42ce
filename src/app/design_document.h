// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design_state.h"

#include <QObject>
#include <QString>

#include <optional>

class QUndoStack;

namespace flarenwood {

// The design being worked on: the one store every window edits and shows.
// A window sends each edit as a change of one field; the document reads it
// (through the pure functions of the design state), keeps it as one step
// of its undo history and hands the new state to every window. Typing in one
// box is one step until the focus leaves the box. Opening a design or
// starting a new one sets the whole design at once and clears the history.
class DesignDocument : public QObject {
    Q_OBJECT

public:
    explicit DesignDocument(QObject* parent = nullptr);
    ~DesignDocument() override;

    const DesignState& state() const { return m_state; }
    const Design& design() const { return m_state.design; }
    QUndoStack& undoStack() const { return *m_undo; }

    // Edits, each one step (typing merges into the step before while the
    // same box keeps the focus).
    void editText(FieldId field, const QString& text);
    void editUnits(UnitSystem units);
    void editZones(AccuracyZones zones);
    void editPaper(const QString& paper);
    void editMouth(MouthModel mouth);
    void editProfile(const DesignProfile& profile);
    // The box being typed in lost the focus: the next keystroke is a step of its own.
    void endTyping() { ++m_typing; }

    // A design opened, or a new one: the whole design at once, no history,
    // and saved as it is.
    void reset(const Design& design);
    // The design was written: what is shown now is the saved design.
    void markSaved();
    bool isModified() const { return m_state.design != m_saved; }

    // Sets the state without a step: what undo and redo do.
    void setState(const DesignState& state);

signals:
    // The state changed, by an edit, undo, redo or reset. field: the one
    // edited, none for a reset, undo or redo.
    void changed(const DesignState& state);
    void modifiedChanged(bool modified);

private:
    void push(const DesignState& after, FieldId field, bool typing);

    DesignState m_state;
    Design m_saved;
    QUndoStack* m_undo = nullptr;
    quint64 m_typing = 0;       // the typing session; a step merges only within one
    bool m_wasModified = false;
};

} // namespace flarenwood
