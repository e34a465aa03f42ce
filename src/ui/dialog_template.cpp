// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_template.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace flarenwood::ui {

QFont FontFromDescription(const QString& description)
{
    const QStringList parts = description.split(QLatin1Char('.'));
    QFont font;
    const QString face = parts.value(1).trimmed();
    if (!face.isEmpty()) {
        if (QFontDatabase::hasFamily(face)) {
            font.setFamily(face);
        } else {
            // The Windows faces the windows were drawn with are rarely on a
            // Linux desktop; take the generic family of the same look.
            const bool serif = face.contains(QLatin1String("Times"), Qt::CaseInsensitive)
                               || face.contains(QLatin1String("Calisto"), Qt::CaseInsensitive);
            font.setFamily(serif ? QStringLiteral("serif") : QStringLiteral("sans-serif"));
            font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        }
    }
    bool ok = false;
    const int points = parts.value(0).toInt(&ok);
    if (ok && points > 0)
        font.setPointSize(points);
    const QString style = parts.value(2).trimmed();
    if (style.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
        font.setBold(true);
    else if (style.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
        font.setItalic(true);
    return font;
}

QColor ColourOf(Colour colour, QRgb custom)
{
    switch (colour) {
    case Colour::Default:
        return {};
    case Colour::Caption:
        return QPalette().color(QPalette::Active, QPalette::Highlight);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::Blue:
        return QColor(0, 0, 255);
    case Colour::DarkGreen:
        return QColor(0, 128, 0);
    case Colour::Teal:
        return QColor(0, 128, 128);
    case Colour::Custom:
        return QColor(custom);
    }
    return {};
}

DialogUnits::DialogUnits(const QFont& windowFont)
{
    // The average width is taken over the alphabet, as dialog units always
    // have been, rather than the font's own notion of an average character.
    const QFontMetricsF fm(windowFont);
    m_baseX = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    m_baseY = fm.height();
}

int DialogUnits::toPixelsX(int units) const
{
    return static_cast<int>(std::lround(units * m_baseX / 4.0));
}

int DialogUnits::toPixelsY(int units) const
{
    return static_cast<int>(std::lround(units * m_baseY / 8.0));
}

QRect DialogUnits::toPixels(const DialogRect& r) const
{
    const int left = toPixelsX(r.x);
    const int top = toPixelsY(r.y);
    // Right and bottom edges are converted as edges, so that neighbouring
    // controls stay flush after rounding.
    return QRect(QPoint(left, top), QPoint(toPixelsX(r.x + r.w) - 1, toPixelsY(r.y + r.h) - 1));
}

DialogUnits DialogUnits::atLeast(double pixelsPerUnit) const
{
    DialogUnits scaled = *this;
    scaled.m_baseX = std::max(m_baseX, 4.0 * pixelsPerUnit);
    scaled.m_baseY = std::max(m_baseY, 8.0 * pixelsPerUnit);
    return scaled;
}

QSize DialogUnits::toPixels(int w, int h) const
{
    return {toPixelsX(w), toPixelsY(h)};
}

namespace {

Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
    case Align::Default:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void setTextColour(QWidget* w, const QColor& c)
{
    if (!c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QWidget* makeControl(QWidget* parent, const ControlTemplate& t)
{
    const QString text = QString::fromLatin1(t.text ? t.text : "");
    const Settings& s = t.settings;
    switch (t.kind) {
    case Kind::TextBox: {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(s.readOnly);
        return e;
    }
    case Kind::Label: {
        auto* l = new QLabel(text, parent);
        l->setAlignment(alignmentOf(s.align));
        l->setWordWrap(false);
        if (s.sunken)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
    case Kind::Button: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        b->setDefault(s.defaultButton);
        return b;
    }
    case Kind::CheckBox: {
        auto* c = new QCheckBox(text, parent);
        c->setChecked(s.checked);
        return c;
    }
    case Kind::GroupBox: {
        auto* g = new QGroupBox(text, parent);
        if (s.align == Align::Centre)
            g->setAlignment(Qt::AlignHCenter);
        // A frame with a caption: it owns nothing and must not catch the
        // clicks meant for the controls drawn inside it.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    case Kind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 255);
        p->setValue(0);
        p->setTextVisible(false);
        p->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                        "QProgressBar::chunk { background: rgb(255, 0, 0); }"));
        return p;
    }
    case Kind::PictureBox: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
    case Kind::Header:
        return new QHeaderView(Qt::Horizontal, parent);
    case Kind::Grid:
        return new QTableView(parent);
    case Kind::RichText: {
        auto* r = new QTextEdit(parent);
        r->setAcceptRichText(false);
        r->setReadOnly(s.readOnly);
        r->setPlainText(text);
        return r;
    }
    }
    return nullptr;
}

} // namespace

std::vector<QWidget*> BuildControls(QWidget* parent, std::span<const ControlTemplate> table,
                                    const DialogUnits& units, const ControlMaker& make)
{
    std::vector<QWidget*> built;
    built.reserve(table.size());
    for (const ControlTemplate& t : table) {
        QWidget* w = make ? make(t, parent) : nullptr;
        if (!w)
            w = makeControl(parent, t);
        w->setObjectName(QString::fromLatin1(t.name));
        w->setGeometry(units.toPixels(t.rect));
        const Settings& s = t.settings;
        if (s.font)
            w->setFont(FontFromDescription(QString::fromLatin1(s.font)));
        setTextColour(w, ColourOf(s.colour, s.customColour));
        if (s.toolTip)
            w->setToolTip(QString::fromLatin1(s.toolTip));
        if (s.disabled)
            w->setEnabled(false);
        if (t.kind != Kind::GroupBox && t.kind != Kind::Label && t.kind != Kind::PictureBox)
            w->setFocusPolicy(s.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        else
            w->setFocusPolicy(Qt::NoFocus);
        built.push_back(w);
    }
    // Frames lie under everything they frame.
    for (QWidget* w : built)
        if (qobject_cast<QGroupBox*>(w))
            w->lower();
    for (std::size_t i = 1; i < built.size(); ++i)
        QWidget::setTabOrder(built[i - 1], built[i]);
    return built;
}

} // namespace flarenwood::ui
