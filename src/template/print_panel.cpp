#include "template/template_detail.h"

#include <QPrinter>

namespace flarenwood::templ {

WriteResult PrintPanel(QPrinter&, const PanelPlan&, UnitSystem, Paper)
{
    return WriteResult{false, "printing is not ready yet"};
}

} // namespace flarenwood::templ
