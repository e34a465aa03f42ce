// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <span>
#include <vector>

#include <QWidget>

namespace flarenwood::ui {

// The kinds of control our windows are made of.
enum class Kind { TextBox, Label, Button, CheckBox, GroupBox, ProgressBar, PictureBox, Header, Grid, RichText };

// A rectangle in dialog units of the window font: x and one horizontal unit
// is a quarter of the font's average character width, one vertical unit an
// eighth of its height.
struct DialogRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class Align { Default, Left, Centre, Right };

// Colours the windows name. Caption follows the desktop's accent colour,
// the nearest thing to a title-bar colour a Qt desktop has.
enum class Colour { Default, Caption, Red, Blue, DarkGreen, Teal, Custom };

struct Settings {
    const char* toolTip = nullptr;
    const char* font = nullptr;      // a font description, "10.MS Sans Serif.Bold"
    Colour colour = Colour::Default;
    QRgb customColour = 0;           // with Colour::Custom
    Align align = Align::Default;
    bool tabStop = false;
    bool readOnly = false;
    bool checked = false;
    bool disabled = false;
    bool sunken = false;             // a thin sunken edge (labels)
    bool defaultButton = false;
};

// One control of a window's table. A window's controls are numbered 101
// on in table order; the order is also their creation and tab order.
struct ControlTemplate {
    const char* name;                // objectName, and the member's name
    Kind kind;
    const char* text;
    DialogRect rect;
    Settings settings = {};
};

// "8.MS Sans Serif", "10.MS Sans Serif.Bold", "8.Times New Roman.Italic":
// size in points, a full stop, the face, optionally a full stop and a style.
// Faces a Linux desktop lacks fall back to the nearest generic family.
QFont FontFromDescription(const QString& description);

// The font every window uses for itself.
inline constexpr const char* kWindowFont = "8.MS Sans Serif";

QColor ColourOf(Colour colour, QRgb custom = 0);

class DialogUnits {
public:
    explicit DialogUnits(const QFont& windowFont);
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const DialogRect& r) const;
    QSize toPixels(int w, int h) const;
    // The same units, but never fewer than the given pixels per unit: for
    // windows whose pictures are drawn for a scale of their own.
    DialogUnits atLeast(double pixelsPerUnit) const;

private:
    double m_baseX;   // pixels per character width
    double m_baseY;   // pixels per character height
};

// Builds the controls of a window in table order as children of parent, with
// their objectName, text, geometry and settings, and chains their tab order
// in the same order. Group boxes and labels let the mouse through to what
// they frame, as dialog frames do. Returns the widgets in table order.
// make, when given, is asked first for each control and may return a
// widget of the window's own kind (a derived table view, say) to be set up
// like the builder's own; nullptr leaves the control to the builder.
using ControlMaker = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;
std::vector<QWidget*> BuildControls(QWidget* parent, std::span<const ControlTemplate> table,
                                    const DialogUnits& units, const ControlMaker& make = {});

} // namespace flarenwood::ui
