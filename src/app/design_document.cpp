// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/design_document.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace flarenwood {

namespace {

QString labelOf(FieldId field)
{
    const std::string_view label = FieldOf(field).label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

// One edit of one field: the states before and after it, whole, so that
// undo gives back every box as it was, typed texts and exact values alike.
class FieldEdit : public QUndoCommand {
public:
    FieldEdit(DesignDocument& document, DesignState before, DesignState after, FieldId field, bool typing,
              quint64 session)
        : QUndoCommand(labelOf(field)), m_document(document), m_before(std::move(before)), m_after(std::move(after)),
          m_field(field), m_typing(typing), m_session(session)
    {
    }

    void undo() override { m_document.setState(m_before); }
    void redo() override { m_document.setState(m_after); }

    // Steps merge only when they are of one field: the zones' two ends are one ruler.
    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const FieldEdit*>(other);
        if (!m_typing || !next->m_typing || next->m_field != m_field || next->m_session != m_session)
            return false;
        m_after = next->m_after;
        // Typed back to what it was: no step at all.
        setObsolete(m_after == m_before);
        return true;
    }

private:
    DesignDocument& m_document;
    DesignState m_before;
    DesignState m_after;
    FieldId m_field;
    bool m_typing;
    quint64 m_session;
};

// The profile changed: its states before and after, as a child of the step
// that names it.
class ProfileStep : public QUndoCommand {
public:
    ProfileStep(DesignDocument& document, DesignState before, DesignState after, QUndoCommand* parent)
        : QUndoCommand(parent), m_document(document), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_document.setState(m_before); }
    void redo() override { m_document.setState(m_after); }

private:
    DesignDocument& m_document;
    DesignState m_before;
    DesignState m_after;
};

} // namespace

DesignDocument::DesignDocument(QObject* parent)
    : QObject(parent), m_state(StateOf(DefaultDesign())), m_saved(m_state.design), m_undo(new QUndoStack(this))
{
}

DesignDocument::~DesignDocument() = default;

void DesignDocument::setState(const DesignState& state)
{
    m_state = state;
    emit changed(m_state);
    if (isModified() != m_wasModified) {
        m_wasModified = isModified();
        emit modifiedChanged(m_wasModified);
    }
}

void DesignDocument::push(const DesignState& after, FieldId field, bool typing)
{
    if (after == m_state)
        return;
    // The stack applies the step through redo().
    m_undo->push(new FieldEdit(*this, m_state, after, field, typing, m_typing));
}

void DesignDocument::editText(FieldId field, const QString& text)
{
    push(WithText(m_state, field, text.toStdString()), field, true);
}

void DesignDocument::editUnits(UnitSystem units)
{
    endTyping();
    push(WithUnits(m_state, units), FieldId::Units, false);
}

void DesignDocument::editZones(AccuracyZones zones)
{
    // A drag of the ruler is many small moves: one step while it lasts.
    push(WithZones(m_state, zones), FieldId::ZoneHigh, true);
}

void DesignDocument::editPaper(const QString& paper)
{
    endTyping();
    push(WithPaper(m_state, paper.toStdString()), FieldId::Paper, false);
}

void DesignDocument::editMouth(MouthModel mouth)
{
    endTyping();
    push(WithMouth(m_state, mouth), FieldId::Mouth, false);
}

void DesignDocument::editProfile(const DesignProfile& profile)
{
    endTyping();
    const DesignState after = WithProfile(m_state, profile);
    if (after == m_state)
        return;
    // A step of its own, outside the field table: the profile is no box.
    auto* step = new QUndoCommand(tr("Profile"));
    new ProfileStep(*this, m_state, after, step);
    m_undo->push(step);
}

void DesignDocument::reset(const Design& design)
{
    m_undo->clear();
    endTyping();
    m_saved = design;
    setState(StateOf(design));
    m_undo->setClean();
}

void DesignDocument::markSaved()
{
    m_saved = m_state.design;
    m_undo->setClean();
    if (m_wasModified) {
        m_wasModified = false;
        emit modifiedChanged(false);
    }
}

} // namespace flarenwood
