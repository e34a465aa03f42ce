// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/wall_length.h"

#include <mutex>

namespace flarenwood {

// The accuracy zones as one value that the ruler sets on one thread and a
// run reads on another, once per centimetre. Both ends are written and read
// together: a run never works with the high end of one setting and the
// medium end of another, a pair the user never set.
class SharedZones {
public:
    void set(AccuracyZones zones)
    {
        const std::lock_guard lock(m_mutex);
        m_zones = zones;
    }
    AccuracyZones get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_zones;
    }

private:
    mutable std::mutex m_mutex;
    AccuracyZones m_zones;
};

} // namespace flarenwood
