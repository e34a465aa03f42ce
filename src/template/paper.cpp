// SPDX-License-Identifier: GPL-3.0-or-later
// The papers: their names, their sizes, and what Qt calls them.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include "geometry/paper_names.h"

#include <QPageSize>

#include <cctype>
#include <iterator>
#include <string>

namespace flarenwood::templ {

namespace {

struct PaperInfo {
    Paper paper;
    double widthMm;     // portrait
    double heightMm;
    QPageSize::PageSizeId qtId;
};

// In the order of the names in kPaperNames.
constexpr PaperInfo kPapers[] = {
    {Paper::A4, 210.0, 297.0, QPageSize::A4},   {Paper::Letter, 215.9, 279.4, QPageSize::Letter},
    {Paper::A3, 297.0, 420.0, QPageSize::A3},   {Paper::A2, 420.0, 594.0, QPageSize::A2},
    {Paper::A1, 594.0, 841.0, QPageSize::A1},   {Paper::A0, 841.0, 1189.0, QPageSize::A0},
};
static_assert(std::size(kPapers) == std::size(kPaperNames));

constexpr bool papersInOrder()
{
    for (std::size_t i = 0; i < std::size(kPapers); ++i)
        if (static_cast<std::size_t>(kPapers[i].paper) != i)
            return false;
    return true;
}
static_assert(papersInOrder());

const PaperInfo& infoOf(Paper paper)
{
    const auto i = static_cast<std::size_t>(paper);
    return kPapers[i < std::size(kPapers) ? i : 0];
}

} // namespace

std::string LowerCase(std::string_view text)
{
    std::string lower;
    for (char c : text)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

std::optional<Paper> PaperFromName(std::string_view name)
{
    const std::string lower = LowerCase(name);
    for (std::size_t i = 0; i < std::size(kPapers); ++i)
        if (lower == kPaperNames[i])
            return kPapers[i].paper;
    return std::nullopt;
}

const char* PaperName(Paper paper)
{
    return kPaperNames[static_cast<std::size_t>(infoOf(paper).paper)].data();
}

QSizeF PaperSizeMm(Paper paper)
{
    const PaperInfo& info = infoOf(paper);
    return {info.widthMm, info.heightMm};
}

QPageSize::PageSizeId PageSizeId(Paper paper)
{
    return infoOf(paper).qtId;
}

} // namespace flarenwood::templ
