// SPDX-License-Identifier: GPL-3.0-or-later
// The input is the text of a .flarenwood file. Whatever it holds, reading
// it ends with a design or one line saying why not; a design that was read
// passes the program's own checks, and written and read again it comes back
// the same, to the last bit and the last byte.

#include "fuzz_support.h"

#include "design/design.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace flarenwood;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignReading reading = ReadDesignText(text);
    if (!reading.design) {
        const std::string message = reading.problem.message();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        FUZZ_CHECK(message.find('\r') == std::string::npos);
        // Long numbers and names are cut short in the message.
        FUZZ_CHECK(message.size() < 400);
        return 0;
    }
    const Design& d = *reading.design;
    FUZZ_CHECK(!CheckDesign(d));
    const std::string written = DesignText(d);
    const DesignReading again = ReadDesignText(written);
    FUZZ_CHECK(again.design);
    FUZZ_CHECK(*again.design == d);
    FUZZ_CHECK(DesignText(*again.design) == written);
    return 0;
}
