// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHeaderView;

namespace flarenwood::ui {

// Makes a header's captions fit a header that is only a little taller than
// a line of its font: the captions use the whole height of their sections
// rather than what the style's margins leave, in the largest size of the
// header's font whose line clears the section borders. Without this the
// descenders of a caption are cut off ("High" loses the tail of its "g").
// Call once the header has its final height.
void FitCaptionsToHeight(QHeaderView* header);

} // namespace flarenwood::ui
