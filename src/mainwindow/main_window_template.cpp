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
    {"textb_2", Kind::TextBox, "", {69, 27, 30, 12}, {.toolTip = "Influences mouth size", .tabStop = true}},
    {"label_2", Kind::Label, "Low freq (Hz)", {12, 30, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"cb_1", Kind::Button, "Calculate", {18, 102, 108, 12}, {.tabStop = true}},
    {"cb_2", Kind::Button, ">>tractrixa", {102, 195, 57, 9}, {.tabStop = true}},
    {"textb_x", Kind::TextBox, "", {27, 180, 60, 12}, {.tabStop = true}},
    {"textb_r", Kind::TextBox, "", {108, 180, 60, 12}, {.tabStop = true}},
    {"cb_3", Kind::Button, "trictraxa<<", {39, 195, 55, 9}, {.tabStop = true}},
    {"label_3", Kind::Label, "x :", {12, 180, 12, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"label_4", Kind::Label, "r :", {90, 180, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"groupb_1", Kind::GroupBox, "Tractrix calculator", {9, 168, 237, 42}, {.colour = Colour::Blue}},
    {"textb_h", Kind::TextBox, "", {198, 180, 42, 12}, {.tabStop = true, .readOnly = true}},
    {"textb_b", Kind::TextBox, "", {198, 195, 42, 12}, {.tabStop = true, .readOnly = true}},
    {"label_5", Kind::Label, "b :", {180, 195, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"label_6", Kind::Label, "h :", {180, 180, 15, 12}, {.font = kBigLabelFont, .colour = Colour::Red, .align = Align::Right}},
    {"progb_1", Kind::ProgressBar, "", {18, 87, 219, 3}},
    {"pictb_1", Kind::PictureBox, "", {192, 18, 45, 34}},
    {"groupb_2", Kind::GroupBox, "Stuff", {9, 120, 237, 45}, {.colour = Colour::DarkGreen}},
    {"checkbox_metric", Kind::CheckBox, "Metric rulez!", {15, 132, 87, 9}, {.tabStop = true, .checked = true}},
    {"cb_4", Kind::Button, "Copy to clipboard", {111, 129, 72, 12}, {.tabStop = true}},
    {"textb_1", Kind::TextBox, "", {69, 39, 30, 12}, {.toolTip = kFlareTip, .tabStop = true}},
    {"label_1", Kind::Label, "Length (cm)", {12, 42, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"cb_info", Kind::Button, "More stuff", {198, 129, 42, 12}, {.tabStop = true}},
    {"cb_5", Kind::Button, "Info", {177, 147, 63, 12}, {.tabStop = true}},
    {"cb_6", Kind::Button, "Text", {111, 147, 54, 12}, {.tabStop = true}},
    {"checkbox_grid", Kind::CheckBox, "Show calculations", {15, 147, 87, 10}, {.tabStop = true}},
    {"groupb_3", Kind::GroupBox, "Input data", {9, 18, 177, 51}, {.colour = Colour::DarkGreen}},
    {"groupb_4", Kind::GroupBox, "Calculations and Projected x accuracy", {9, 72, 237, 45}, {.colour = Colour::DarkGreen}},
    {"heading_1", Kind::Header, "", {18, 90, 219, 9}},
    {"label_7", Kind::Label, kVersionText, {192, 60, 48, 12}, {.font = "8.Times New Roman.Italic", .align = Align::Centre}},
    {"label_x", Kind::Label, "x : ", {183, 78, 54, 9}, {.colour = Colour::Red, .align = Align::Right}},
    {"label_8", Kind::Label, "Number of sides", {12, 54, 54, 9}, {.colour = Colour::Caption, .align = Align::Left}},
    {"textb_3", Kind::TextBox, "", {69, 51, 30, 12}, {.toolTip = kFlareTip, .tabStop = true}},
    {"label_9", Kind::Label, "Tractrix front horn calculator", {9, 3, 231, 11},
     {.font = "11.Calisto MT.Bold", .colour = Colour::Custom, .customColour = 0xff5e0fd2u, .align = Align::Centre}},
    {"cb_7", Kind::Button, "...help !", {111, 54, 63, 12}, {.tabStop = true}},
    {"label_10", Kind::Label, "Calculated min length", {105, 27, 75, 9}, {.colour = Colour::Caption, .align = Align::Centre}},
    {"label_11", Kind::Label, "", {111, 39, 63, 12}, {.align = Align::Centre, .sunken = true}},
    {"cb_8", Kind::Button, "Stop", {132, 102, 105, 12}, {.tabStop = true, .disabled = true}},
}};

} // namespace flarenwood
