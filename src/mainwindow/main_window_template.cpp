// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/main_window_template.h"

#include "geometry/program_info.h"

namespace flarenwood {

using ui::Align;
using ui::Colour;
using ui::Kind;

namespace {
constexpr const char* kBigLabelFont = "10.MS Sans Serif";
constexpr const char* kFlareTip = "Will not influence horn flare!";
} // namespace

// Controls of the main window in creation and tab order (ids 101 to 137).
// Rectangles are dialog units of the window font. Tab reaches the text
// boxes too, so the window can be used without a mouse.
const std::array<ui::ControlTemplate, 37> kMainWindowControls = {{
    {"frequencyBox", Kind::TextBox, "", {69, 27, 30, 12}, {.toolTip = "Influences mouth size", .tabStop = true}},
    {"frequencyLabel", Kind::Label, "Low freq (Hz)", {12, 30, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"calculateButton", Kind::Button, "Calculate", {18, 102, 108, 12}, {.tabStop = true}},
    {"radiusFromXButton", Kind::Button, ">>tractrixa", {102, 195, 57, 9}, {.tabStop = true}},
    {"xBox", Kind::TextBox, "", {27, 180, 60, 12}, {.tabStop = true}},
    {"radiusBox", Kind::TextBox, "", {108, 180, 60, 12}, {.tabStop = true}},
    {"xFromRadiusButton", Kind::Button, "trictraxa<<", {39, 195, 55, 9}, {.tabStop = true}},
    {"xLabel", Kind::Label, "x :", {12, 180, 12, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"radiusLabel", Kind::Label, "r :", {90, 180, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"calculatorGroup", Kind::GroupBox, "Tractrix calculator", {9, 168, 237, 42}, {.colour = Colour::Blue}},
    {"apothemBox", Kind::TextBox, "", {198, 180, 42, 12}, {.tabStop = true, .readOnly = true}},
    {"widthBox", Kind::TextBox, "", {198, 195, 42, 12}, {.tabStop = true, .readOnly = true}},
    {"widthLabel", Kind::Label, "b :", {180, 195, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"apothemLabel", Kind::Label, "h :", {180, 180, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"progressBar", Kind::ProgressBar, "", {18, 87, 219, 3}},
    {"logoPicture", Kind::PictureBox, "", {192, 18, 45, 34}},
    {"stuffGroup", Kind::GroupBox, "Stuff", {9, 120, 237, 45}, {.colour = Colour::DarkGreen}},
    {"metricCheck", Kind::CheckBox, "Metric rulez!", {15, 132, 87, 9}, {.tabStop = true, .checked = true}},
    {"copyButton", Kind::Button, "Copy to clipboard", {111, 129, 72, 12}, {.tabStop = true}},
    {"lengthBox", Kind::TextBox, "", {69, 39, 30, 12}, {.toolTip = kFlareTip, .tabStop = true}},
    {"lengthLabel", Kind::Label, "Length (cm)", {12, 42, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"picturesButton", Kind::Button, "More stuff", {198, 129, 42, 12}, {.tabStop = true}},
    {"infoButton", Kind::Button, "Info", {177, 147, 63, 12}, {.tabStop = true}},
    {"commentsButton", Kind::Button, "Text", {111, 147, 54, 12}, {.tabStop = true}},
    {"showCalculationsCheck", Kind::CheckBox, "Show calculations", {15, 147, 87, 10}, {.tabStop = true}},
    {"inputGroup", Kind::GroupBox, "Input data", {9, 18, 177, 51}, {.colour = Colour::DarkGreen}},
    {"accuracyGroup", Kind::GroupBox, "Calculations and Projected x accuracy", {9, 72, 237, 45}, {.colour = Colour::DarkGreen}},
    {"accuracyRuler", Kind::Header, "", {18, 90, 219, 9}},
    {"versionLabel", Kind::Label, kVersionText, {192, 60, 48, 12}, {.font = "8.Times New Roman.Italic", .align = Align::Centre}},
    {"progressLabel", Kind::Label, "x : ", {183, 78, 54, 9}, {.colour = Colour::Red, .align = Align::Right}},
    {"sidesLabel", Kind::Label, "Number of sides", {12, 54, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"sidesBox", Kind::TextBox, "", {69, 51, 30, 12}, {.toolTip = kFlareTip, .tabStop = true}},
    {"titleLabel", Kind::Label, "Tractrix front horn calculator", {9, 3, 231, 11},
     {.font = "11.Calisto MT.Bold", .colour = Colour::Custom, .customColour = 0xff5e0fd2u, .align = Align::Centre}},
    {"termsButton", Kind::Button, "...help !", {111, 54, 63, 12}, {.tabStop = true}},
    {"minLengthCaption", Kind::Label, "Calculated min length", {105, 27, 75, 9}, {.colour = Colour::Caption, .align = Align::Centre}},
    {"minLengthValue", Kind::Label, "", {111, 39, 63, 12}, {.align = Align::Centre, .sunken = true}},
    {"stopButton", Kind::Button, "Stop", {132, 102, 105, 12}, {.tabStop = true, .disabled = true}},
}};

} // namespace flarenwood
