// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindow;

namespace flarenwood {

// Connects the main window's "More stuff", "Info", "Text" and "...help !"
// buttons to open "More stuff...", Info, the comments and the definition of
// terms, each a fresh modal window over the main window.
void ConnectWindowButtons(MainWindow& form);

} // namespace flarenwood
