// SPDX-License-Identifier: GPL-3.0-or-later
#include "template/build_book.h"

namespace flarenwood::templ {

WriteResult WriteBuildBook(const std::string&, const BuildBookInputs&)
{
    return {false, "the build book is not written yet"};
}

} // namespace flarenwood::templ
