// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/sheets.h"

#include "build/nest_core.h"
#include "geometry/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace flarenwood::build {

namespace {

std::string mm(double v) { return FormatCompact(v, 1) + " mm"; }

bool fitsAsItIs(const BuildPart& part, const SheetOptions& o)
{
    const Extent e = ExtentOf(part.outline);
    return e.width() <= o.sheet.width - 2.0 * o.trimMm && e.height() <= o.sheet.height - 2.0 * o.trimMm;
}

// A part without grain may lie across the sheet or aslant: it is turned
// here, once, to the whole degree whose bounding box fits with the least
// area, and the nesting only turns it end for end after that.
bool fits(BuildPart& part, const SheetOptions& o)
{
    if (fitsAsItIs(part, o))
        return true;
    if (part.grainAlong)
        return false;
    double best = -1.0;
    double bestArea = 0.0;
    for (int degrees = 1; degrees < 180; ++degrees) {
        const Extent e = ExtentOf(TurnedBy(part.outline, degrees));
        if (e.width() <= o.sheet.width - 2.0 * o.trimMm && e.height() <= o.sheet.height - 2.0 * o.trimMm
            && (best < 0.0 || e.width() * e.height() < bestArea)) {
            best = degrees;
            bestArea = e.width() * e.height();
        }
    }
    if (best < 0.0)
        return false;
    part = TurnedBy(part, best);
    return true;
}

bool inside(const Path& ring, Pt p)
{
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Pt& a = ring[i];
        const Pt& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Where on the square's edge, walked counter-clockwise from the middle of
// its right edge, a point of the edge lies: 0 to 8 half sides.
double perimeterAt(Pt p, double half)
{
    if (p.x >= half && p.y >= 0.0)
        return p.y / half;
    if (p.y >= half)
        return 1.0 + (half - p.x) / half;
    if (p.x <= -half)
        return 3.0 + (half - p.y) / half;
    if (p.y <= -half)
        return 5.0 + (p.x + half) / half;
    return 7.0 + (p.y + half) / half;
}

} // namespace

std::optional<PanelPair> HeadToTail(const BuildPart& panel, double gap)
{
    // The outline is the lower edge left to right, then the upper edge back:
    // both edges are functions of x.
    const std::size_t n = panel.outline.size() / 2;
    if (n < 2 || panel.outline.size() != 2 * n)
        return std::nullopt;
    const Path lower(panel.outline.begin(), panel.outline.begin() + n);
    const Path upper(panel.outline.rbegin(), panel.outline.rbegin() + n);
    const auto yOn = [](const Path& edge, double x) {
        for (std::size_t i = 1; i < edge.size(); ++i)
            if (x <= edge[i].x) {
                const Pt& a = edge[i - 1];
                const Pt& b = edge[i];
                return b.x > a.x ? a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y) : std::max(a.y, b.y);
            }
        return edge.back().y;
    };
    // Turned about the origin and moved by T, the second copy covers the
    // same length when Tx is the ends' sum; its lower edge at x is
    // Ty - upper(Tx - x), which must clear the first's upper edge by the
    // gap everywhere. Both edges are straight between their points, so
    // the points of either decide.
    const double tx = lower.front().x + lower.back().x;
    double ty = -std::numeric_limits<double>::infinity();
    for (const Path* edge : {&upper, &lower})
        for (const Pt& p : *edge)
            for (double x : {p.x, tx - p.x})
                ty = std::max(ty, yOn(upper, x) - yOn(lower, tx - x) + gap);
    PanelPair pair;
    pair.second = {tx, ty};
    pair.ring = lower;
    for (const Pt& p : lower)
        pair.ring.push_back({tx - p.x, ty - p.y});
    return pair;
}

Pt Place(const PlacedPart& placed, Pt p)
{
    if (placed.turned)
        p = {-p.x, -p.y};
    return {p.x + placed.dx, p.y + placed.dy};
}

std::vector<BuildPart> SplitSquarePlate(const BuildPart& plate, int pieces)
{
    const Path& hole = plate.holes.front();
    const double half = ExtentOf(plate.outline).maxX;
    // The corners the cuts leave from, and the point where each meets the
    // plate's edge, in counter-clockwise order: right, (up,) left, (down).
    auto extreme = [&](auto key) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < hole.size(); ++i)
            if (key(hole[i]) > key(hole[best]) + 1e-9)
                best = i;
        return best;
    };
    struct Cut {
        std::size_t corner;
        Pt edge;
    };
    std::vector<Cut> cuts;
    const std::size_t right = extreme([](Pt p) { return p.x; });
    const std::size_t left = extreme([](Pt p) { return -p.x; });
    cuts.push_back({right, {half, hole[right].y}});
    if (pieces == 4) {
        const std::size_t top = extreme([](Pt p) { return p.y; });
        cuts.push_back({top, {hole[top].x, half}});
    }
    cuts.push_back({left, {-half, hole[left].y}});
    if (pieces == 4) {
        const std::size_t bottom = extreme([](Pt p) { return -p.y; });
        cuts.push_back({bottom, {hole[bottom].x, -half}});
    }
    const Path square = SquareRing(half);

    std::vector<BuildPart> out;
    const int n = static_cast<int>(cuts.size());
    for (int k = 0; k < n; ++k) {
        const Cut& a = cuts[k];
        const Cut& b = cuts[(k + 1) % n];
        BuildPart piece = plate;
        piece.holes.clear();
        piece.marks.clear();
        piece.texts.clear();
        piece.name = plate.name + " " + std::to_string(k + 1) + "/" + std::to_string(n);
        piece.note = "one of " + std::to_string(n) + " pieces, joined at the hole's corners";
        Path ring;
        ring.push_back(a.edge);
        // The square's corners (lower left, lower right, upper right, upper
        // left) lie at 5, 7, 1 and 3 on the perimeter.
        const double corners[4] = {5.0, 7.0, 1.0, 3.0};
        double from = perimeterAt(a.edge, half);
        double to = perimeterAt(b.edge, half);
        if (to <= from)
            to += 8.0;
        std::vector<std::pair<double, Pt>> passed;
        for (int c = 0; c < 4; ++c)
            for (double t : {corners[c], corners[c] + 8.0})
                if (t > from && t < to)
                    passed.push_back({t, square[c]});
        std::sort(passed.begin(), passed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        for (const auto& [t, p] : passed)
            ring.push_back(p);
        ring.push_back(b.edge);
        // Back along the hole, clockwise, from b's corner to a's.
        const std::size_t m = hole.size();
        for (std::size_t i = b.corner;; i = (i + m - 1) % m) {
            ring.push_back(hole[i]);
            if (i == a.corner)
                break;
        }
        piece.outline = ring;
        for (const Path& mark : plate.marks)
            for (std::size_t i = 0; i < mark.size(); ++i) {
                const Pt p = mark[i];
                const Pt q = mark[(i + 1) % mark.size()];
                if (inside(ring, {0.5 * (p.x + q.x), 0.5 * (p.y + q.y)}))
                    piece.marks.push_back({p, q});
            }
        const Extent e = ExtentOf(ring);
        const double height = std::clamp(std::min(e.width(), e.height()) / 25.0, 4.0, 12.0);
        // Beside the edge point the piece starts from, inside the margin.
        Pt at{std::clamp(a.edge.x, e.minX + height, e.maxX - 12.0 * height),
              std::clamp(a.edge.y, e.minY + height, e.maxY - 2.0 * height)};
        if (!inside(ring, at))
            at = {0.5 * (e.minX + e.maxX), 0.5 * (e.minY + e.maxY)};
        piece.texts.push_back({at, height, piece.name});
        out.push_back(std::move(piece));
    }
    return out;
}

std::vector<BuildPart> SplitPanel(const PanelPlan& plan, const BuildPart& panel, const std::vector<double>& joints)
{
    // The outline is the lower edge left to right, then the upper edge back.
    const std::size_t n = panel.outline.size() / 2;
    Path lower(panel.outline.begin(), panel.outline.begin() + n);
    Path upper(panel.outline.rbegin(), panel.outline.rbegin() + n);
    auto at = [](const Path& edge, double x) {
        for (std::size_t i = 1; i < edge.size(); ++i)
            if (x <= edge[i].x) {
                const Pt& a = edge[i - 1];
                const Pt& b = edge[i];
                const double t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0;
                return Pt{x, a.y + t * (b.y - a.y)};
            }
        return edge.back();
    };
    std::vector<double> cuts{lower.front().x};
    cuts.insert(cuts.end(), joints.begin(), joints.end());
    cuts.push_back(lower.back().x);

    std::vector<BuildPart> out;
    const int pieces = static_cast<int>(cuts.size()) - 1;
    for (int k = 0; k < pieces; ++k) {
        const double from = cuts[k];
        const double to = cuts[k + 1];
        BuildPart piece = panel;
        piece.name = "panel " + std::to_string(k + 1) + "/" + std::to_string(pieces);
        piece.note = "one of " + std::to_string(pieces) + " lengths, spliced";
        piece.outline.clear();
        piece.marks.clear();
        piece.kerfs.clear();
        piece.texts.clear();
        Path top;
        piece.outline.push_back(at(lower, from));
        top.push_back(at(upper, from));
        for (std::size_t i = 0; i < n; ++i) {
            if (lower[i].x > from && lower[i].x < to)
                piece.outline.push_back(lower[i]);
            if (upper[i].x > from && upper[i].x < to)
                top.push_back(upper[i]);
        }
        piece.outline.push_back(at(lower, to));
        top.push_back(at(upper, to));
        piece.outline.insert(piece.outline.end(), top.rbegin(), top.rend());
        auto within = [&](const Path& line) {
            for (const Pt& p : line)
                if (p.x < from - 1e-9 || p.x > to + 1e-9)
                    return false;
            return true;
        };
        for (const Path& m : panel.marks) {
            if (within(m))
                piece.marks.push_back(m);
            else if (m.size() == 2 && m[0].y == m[1].y)       // the middle line
                piece.marks.push_back({{std::max(from, m[0].x), m[0].y}, {std::min(to, m[1].x), m[1].y}});
        }
        for (const Path& kf : panel.kerfs)
            if (within(kf))
                piece.kerfs.push_back(kf);
        const double h = panel.texts.empty() ? 6.0 : panel.texts.front().heightMm;
        piece.texts.push_back({{from + 20.0, 0.5 * h}, h, piece.name});
        out.push_back(std::move(piece));
    }

    // A splice plate across each joint on the outer face, 100 mm either
    // side of it, as wide as the outer face less 10 mm at each mitred edge.
    const std::vector<PanelStation> stations = PanelStations(plan);
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const double s = joints[j];
        double bOut = 0.0;
        for (const PanelStation& st : stations)
            if (std::abs(st.s * 10.0 - s) < 100.0)
                bOut = bOut == 0.0 ? st.bOut * 10.0 : std::min(bOut, st.bOut * 10.0);
        const double half = std::max(10.0, 0.5 * bOut - 10.0);
        BuildPart splice;
        splice.kind = PartKind::SplicePlate;
        splice.name = "splice plate " + std::to_string(j + 1);
        splice.count = panel.count;
        splice.thicknessMm = panel.thicknessMm;
        splice.grainAlong = true;
        splice.outline = {{-100.0, -half}, {100.0, -half}, {100.0, half}, {-100.0, half}};
        splice.marks.push_back({{0.0, -half}, {0.0, half}});
        splice.note = "glued across the panel's joint at s = " + FormatFixed(s / 10.0, 1) + " cm, outer face";
        splice.texts.push_back({{-90.0, 0.3 * half}, std::clamp(half / 4.0, 3.0, 8.0), splice.name});
        out.push_back(std::move(splice));
    }
    return out;
}

std::variant<SheetLayout, BuildRefusal> LayOutSheets(const PanelPlan& plan, std::vector<BuildPart> parts,
                                                     const SheetOptions& options)
{
    SheetLayout layout;
    layout.options = options;
    const double usableW = options.sheet.width - 2.0 * options.trimMm;
    const double usableH = options.sheet.height - 2.0 * options.trimMm;
    if (!(options.kerfMm >= 0.0) || !(options.trimMm >= 0.0) || !(usableW > 0.0) || !(usableH > 0.0))
        return BuildRefusal{"the sheet less its trim has no room"};
    const std::string sheetText = mm(options.sheet.width) + " x " + mm(options.sheet.height);
    auto tooSmall = [&](const BuildPart& part) {
        const Extent e = ExtentOf(part.outline);
        return BuildRefusal{"the " + sheetText + " sheet is smaller than the " + part.name + " (" + mm(e.width())
                            + " x " + mm(e.height()) + ") even after splitting"};
    };

    for (BuildPart& part : parts) {
        if (fits(part, options)) {
            layout.parts.push_back(std::move(part));
            continue;
        }
        const Extent e = ExtentOf(part.outline);
        std::vector<BuildPart> pieces;
        if (part.kind == PartKind::Panel) {
            if (e.height() > usableH)
                return tooSmall(part);
            // Joints at whole centimetres of the middle line, so each lies
            // on a station the template marks.
            const int count = static_cast<int>(std::ceil(e.width() / (usableW - 20.0)));
            std::vector<double> joints;
            for (int j = 1; j < count; ++j)
                joints.push_back(10.0 * std::round((e.minX + e.width() * j / count) / 10.0));
            pieces = SplitPanel(plan, part, joints);
        } else if ((part.kind == PartKind::MouthFlange || part.kind == PartKind::Former) && !part.holes.empty()) {
            for (int n : {2, 4}) {
                pieces = SplitSquarePlate(part, n);
                if (std::all_of(pieces.begin(), pieces.end(), [&](BuildPart& p) { return fits(p, options); }))
                    break;
            }
        }
        if (pieces.empty()
            || !std::all_of(pieces.begin(), pieces.end(), [&](BuildPart& p) { return fits(p, options); }))
            return tooSmall(part);
        layout.splits.push_back("the " + part.name + " is cut in " + std::to_string(
                                    std::count_if(pieces.begin(), pieces.end(),
                                                  [&](const BuildPart& p) { return p.kind == part.kind; }))
                                + " to fit the sheet");
        for (BuildPart& p : pieces)
            layout.parts.push_back(std::move(p));
    }

    // What the nesting library is given: each copy of each part, except
    // that two copies of a panel go as one pair, the second turned end for
    // end beside the first, wide end by narrow end. The library places
    // tapered panels one to a sheet on its own (it takes a part's convex
    // hull against another's), where two fit head to tail.
    struct Item {
        int part = 0;
        int copy = 0;
        std::optional<Pt> pairedAt;     // the second copy's offset, turned, in the pair's frame
    };
    std::vector<std::vector<NestPoint>> rings;
    std::vector<Item> items;
    const auto ringOf = [](const Path& path) {
        std::vector<NestPoint> ring;
        for (const Pt& p : path)
            ring.push_back({p.x, p.y});
        return ring;
    };
    for (std::size_t i = 0; i < layout.parts.size(); ++i) {
        const BuildPart& part = layout.parts[i];
        layout.partArea += part.count * (RingArea(part.outline));
        for (const Path& hole : part.holes)
            layout.partArea -= part.count * std::abs(RingArea(hole));
        int c = 0;
        if (part.kind == PartKind::Panel && part.count >= 2) {
            if (const auto pair = HeadToTail(part, options.kerfMm + kNestSlackMm);
                pair && ExtentOf(pair->ring).height() <= usableH && ExtentOf(pair->ring).width() <= usableW) {
                for (; c + 1 < part.count; c += 2) {
                    rings.push_back(ringOf(pair->ring));
                    items.push_back({static_cast<int>(i), c, pair->second});
                }
            }
        }
        for (; c < part.count; ++c) {
            rings.push_back(ringOf(part.outline));
            items.push_back({static_cast<int>(i), c, std::nullopt});
        }
    }
    const std::vector<NestPlacement> placed = NestRings(rings, options.sheet.width, options.sheet.height,
                                                        options.kerfMm + kNestSlackMm, options.trimMm);
    layout.sheetOfPart.assign(layout.parts.size(), -1);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const NestPlacement& p = placed[k];
        const Item& item = items[k];
        if (p.sheet < 0)
            return tooSmall(layout.parts[item.part]);
        if (static_cast<std::size_t>(p.sheet) >= layout.sheets.size())
            layout.sheets.resize(p.sheet + 1);
        layout.sheets[p.sheet].push_back({item.part, item.copy, p.turned, p.dx, p.dy});
        if (item.pairedAt) {
            // The second copy is turned within the pair: p -> -p + T, then
            // the pair's own placement.
            const Pt t = *item.pairedAt;
            layout.sheets[p.sheet].push_back({item.part, item.copy + 1, !p.turned,
                                              p.dx + (p.turned ? -t.x : t.x), p.dy + (p.turned ? -t.y : t.y)});
        }
        int& first = layout.sheetOfPart[item.part];
        if (first < 0 || p.sheet < first)
            first = p.sheet;
    }
    return layout;
}

} // namespace flarenwood::build
