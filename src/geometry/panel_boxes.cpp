// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel_boxes.h"

#include "geometry/profile.h"

#include <utility>
#include <variant>

namespace flarenwood {

namespace {

using Kind = PanelBoxNote::Kind;
using State = BoxNumber::State;
using Planned = std::variant<PanelPlan, PanelRefusal>;

PanelBoxNote noteOf(PanelBox box, Kind kind, double figureCm = 0.0, std::optional<PanelRefusal> refusal = {})
{
    return PanelBoxNote{box, kind, figureCm, std::move(refusal)};
}

// A bending box: a positive length in cm, nothing, or the note why not.
std::optional<PanelBoxNote> readPositive(const std::string& text, PanelBox box, UnitSystem units,
                                         std::optional<double>& into)
{
    const BoxNumber n = ReadBox(text, kPanelBoxRules);
    if (n.state == State::Empty)
        return std::nullopt;
    if (n.state == State::Bad || !(n.value > 0.0))
        return noteOf(box, Kind::NotAPositiveLength);
    into = CmFromTyped(n.value, units);
    return std::nullopt;
}

// The bending boxes into the request; their notes in the boxes' order.
std::vector<PanelBoxNote> readBending(const PanelBoxes& boxes, PanelRequest& request)
{
    std::optional<PanelBoxNote> bend = readPositive(boxes.minBend, PanelBox::MinBend, boxes.units, request.minBendCm);
    std::optional<PanelBoxNote> width =
        readPositive(boxes.kerfWidth, PanelBox::KerfWidth, boxes.units, request.kerfWidthCm);
    std::optional<PanelBoxNote> skin = readPositive(boxes.kerfSkin, PanelBox::KerfSkin, boxes.units, request.kerfSkinCm);
    // A kerf is one cut: its width and the board left under it go together,
    // in a board thicker than that, where the board cannot bend.
    if (!width && !skin) {
        if (request.kerfWidthCm.has_value() != request.kerfSkinCm.has_value())
            (request.kerfWidthCm ? skin : width) =
                noteOf(request.kerfWidthCm ? PanelBox::KerfSkin : PanelBox::KerfWidth, Kind::KerfsNeedBoth);
        else if (request.kerfSkinCm && !(request.thicknessCm > *request.kerfSkinCm))
            skin = noteOf(PanelBox::KerfSkin, Kind::SkinNotThinner, request.thicknessCm);
        else if (request.kerfWidthCm && !request.minBendCm)
            width = noteOf(PanelBox::KerfWidth, Kind::KerfsNeedBendRadius);
    }
    if (width || skin) {
        request.kerfWidthCm.reset();
        request.kerfSkinCm.reset();
    }

    std::optional<PanelBoxNote> angle;
    const BoxNumber a = ReadBox(boxes.mouthAngle, kPanelBoxRules);
    if (a.state == State::Number && a.value > 0.0 && a.value <= 90.0)
        request.mouthAngleDeg = a.value;
    else if (a.state != State::Empty)
        angle = noteOf(PanelBox::MouthAngle, Kind::AngleOutOfRange);

    std::vector<PanelBoxNote> notes;
    for (auto& n : {bend, width, skin, angle})
        if (n)
            notes.push_back(*n);
    return notes;
}

// Plans the request, setting aside each box the panel refuses, once:
// the throat, the wall angle, the kerfs.
struct Settled {
    PanelRequest request;
    Planned planned;
    std::optional<PanelBoxNote> throatNote;
    std::vector<PanelBoxNote> leftOut;
};

Settled settle(PanelRequest request, std::optional<PanelBoxNote> throatNote)
{
    Settled s{request, PlanPanel(request), std::move(throatNote), {}};
    bool throatAside = false, angleAside = false, kerfsAside = false;
    while (const auto* refusal = std::get_if<PanelRefusal>(&s.planned)) {
        if (refusal->reason == PanelRefusal::Reason::ThroatOutOfRange && !throatAside) {
            throatAside = true;
            s.throatNote = noteOf(PanelBox::Throat, Kind::ThroatRefused, 0.0, *refusal);
            s.request.throatRadiusCm.reset();
        } else if (refusal->reason == PanelRefusal::Reason::MouthAngleOutOfRange && !angleAside) {
            angleAside = true;
            s.leftOut.push_back(noteOf(PanelBox::MouthAngle, Kind::LeftOut, 0.0, *refusal));
            s.request.mouthAngleDeg = 90.0;
        } else if (refusal->reason == PanelRefusal::Reason::UnusableBoardBend && !kerfsAside) {
            kerfsAside = true;
            s.leftOut.push_back(noteOf(PanelBox::KerfWidth, Kind::LeftOut, 0.0, *refusal));
            s.request.kerfWidthCm.reset();
            s.request.kerfSkinCm.reset();
        } else {
            break;
        }
        s.planned = PlanPanel(s.request);
    }
    return s;
}

} // namespace

BoxNumber ReadPanelBox(const PanelBoxText& box, UnitSystem units)
{
    if (box.exactCm)
        return BoxNumber{State::Number, TypedFromCm(*box.exactCm, units), 0};
    return ReadBox(box.text, kPanelBoxRules);
}

const PanelBoxNote* PanelDecision::noteOn(PanelBox box) const
{
    for (auto n = notes.rbegin(); n != notes.rend(); ++n)
        if (n->box == box)
            return &*n;
    return nullptr;
}

PanelDecision DecidePanel(const PanelBoxes& boxes)
{
    PanelRequest request;
    request.frequencyHz = boxes.frequencyHz;
    request.lengthCm = boxes.lengthCm;
    request.sides = boxes.sides;
    request.profile = boxes.profile;
    const auto cmOf = [&](const PanelBoxText& box, const BoxNumber& n) {
        return box.exactCm ? *box.exactCm : CmFromTyped(n.value, boxes.units);
    };

    std::optional<PanelBoxNote> thicknessNote, throatNote;
    std::optional<double> boardCm;      // the board as typed, whatever the horn makes of it
    const BoxNumber thickness = ReadPanelBox(boxes.thickness, boxes.units);
    if (thickness.state == State::Bad || (thickness.state == State::Number && thickness.value < 0.0)) {
        thicknessNote = noteOf(PanelBox::Thickness, Kind::ThicknessNotANumber);
    } else if (thickness.state == State::Number) {
        // A wall as thick as the mouth is wide is no horn wall; the figures
        // would only be as absurd as the board. Without a frequency there
        // is no mouth to hold a board against (the skin under a kerf is
        // still measured against the board typed).
        double mouth = MouthRadius(boxes.frequencyHz);
        if (boxes.profile && boxes.profile->kind != ProfileKind::Tractrix) {
            ProfileInputs in = *boxes.profile;
            in.frequencyHz = boxes.frequencyHz;
            in.lengthCm = boxes.lengthCm;
            const BoxNumber throat = ReadPanelBox(boxes.throat, boxes.units);
            if (throat.state == State::Number)
                in.throatRadiusCm = cmOf(boxes.throat, throat);
            const auto made = MakeHornProfile(in);
            if (const auto* p = std::get_if<HornProfile>(&made))
                mouth = p->mouthRadius();
        }
        boardCm = cmOf(boxes.thickness, thickness);
        if (boxes.frequencyGiven && *boardCm < mouth)
            request.thicknessCm = *boardCm;
        else if (boxes.frequencyGiven)
            thicknessNote = noteOf(PanelBox::Thickness, Kind::ThicknessTooThick, mouth);
    }
    const BoxNumber throat = ReadPanelBox(boxes.throat, boxes.units);
    if (throat.state == State::Bad)
        throatNote = noteOf(PanelBox::Throat, Kind::ThroatNotANumber);
    else if (throat.state == State::Number)
        request.throatRadiusCm = cmOf(boxes.throat, throat);
    // The skin under a kerf is measured against the board as typed, even
    // one this horn cannot take.
    const double usedCm = request.thicknessCm;
    request.thicknessCm = boardCm.value_or(usedCm);
    const std::vector<PanelBoxNote> bendingNotes = readBending(boxes, request);
    request.thicknessCm = usedCm;

    // The horn alone first: when it has no panel at all, the refusal names
    // what is wrong with the horn, and no box of the board is blamed for it.
    // A throat cut may end a horn the length alone would carry beyond reach.
    PanelRequest bare;
    bare.frequencyHz = request.frequencyHz;
    bare.lengthCm = request.lengthCm;
    bare.sides = request.sides;
    bare.throatRadiusCm = request.throatRadiusCm;
    bare.profile = request.profile;
    std::optional<PanelRefusal> hornRefusal;
    if (!boxes.frequencyGiven) {
        hornRefusal = RefusePanel(PanelRefusal::Problem::NoFrequency);
    } else {
        Planned bareHorn = PlanPanel(bare);
        if (const auto* r = std::get_if<PanelRefusal>(&bareHorn); r && r->reason == PanelRefusal::Reason::ThroatOutOfRange) {
            bare.throatRadiusCm.reset();
            bareHorn = PlanPanel(bare);
        }
        if (const auto* r = std::get_if<PanelRefusal>(&bareHorn))
            hornRefusal = *r;
    }

    PanelDecision d;
    std::vector<PanelBoxNote> leftOut;
    if (hornRefusal) {
        d.planned = *hornRefusal;
        if (thicknessNote && thicknessNote->kind == Kind::ThicknessTooThick)
            thicknessNote.reset();
    } else {
        Settled s = settle(request, throatNote);
        // A board too thick to be worked out leaves the panel without it,
        // when that has one.
        if (std::holds_alternative<PanelRefusal>(s.planned)
            && std::get<PanelRefusal>(s.planned).reason == PanelRefusal::Reason::BeyondReach
            && s.request.thicknessCm > 0.0) {
            PanelRequest thin = request;
            thin.thicknessCm = 0.0;
            if (Settled again = settle(thin, throatNote); std::holds_alternative<PanelPlan>(again.planned)) {
                s = std::move(again);
                thicknessNote = noteOf(PanelBox::Thickness, Kind::ThicknessBeyondReach);
            }
        }
        request = s.request;
        throatNote = s.throatNote;
        leftOut = std::move(s.leftOut);
        d.planned = std::move(s.planned);
    }

    d.request = request;
    for (const auto& n : {thicknessNote, throatNote})
        if (n)
            d.notes.push_back(*n);
    d.notes.insert(d.notes.end(), bendingNotes.begin(), bendingNotes.end());
    d.notes.insert(d.notes.end(), leftOut.begin(), leftOut.end());
    return d;
}

} // namespace flarenwood
