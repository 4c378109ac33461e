// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderEventFilter.h"

#include "recorder/HbRecorderEventType.h"

#include <cstdlib>

namespace {

// The last mouse values passed on. -10 keeps a first event near the origin from being
// taken for jitter.
struct LastMouse
{
    int x = -10;
    int y = -10;
    int left = HbRecorderEventButtonState::UP;
    int right = HbRecorderEventButtonState::UP;
};

LastMouse &lastMouse()
{
    static LastMouse last;
    return last;
}

} // namespace

HbRecorderEventFilter::HbRecorderEventFilter(QObject *parent)
    : QObject(parent)
    , m_rules({{HbRecorderEventType::MOUSE, &HbRecorderEventFilter::acceptMouse},
               {HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY, &HbRecorderEventFilter::acceptGadgetDiagnosticsDaily}})
{
}

bool HbRecorderEventFilter::accept(const HbRecorderEventPtr &evt) const
{
    if (!evt)
        return false;
    for (const auto &[type, predicate] : m_rules) {
        if (type == evt->type() && !predicate(evt))
            return false;
    }
    return true;
}

bool HbRecorderEventFilter::acceptMouse(const HbRecorderEventPtr &evt)
{
    const auto *mouse = dynamic_cast<const HbRecorderEventMouse *>(evt.data());
    if (!mouse)
        return false;
    LastMouse &last = lastMouse();
    const bool changed = mouse->leftButton() != last.left || mouse->rightButton() != last.right
                         || mouse->wheelDelta() != 0 || std::abs(mouse->x() - last.x) >= 2
                         || std::abs(mouse->y() - last.y) >= 2;
    if (changed)
        last = {mouse->x(), mouse->y(), mouse->leftButton(), mouse->rightButton()};
    return changed;
}

bool HbRecorderEventFilter::acceptGadgetDiagnosticsDaily(const HbRecorderEventPtr &evt)
{
    const auto *gadget = dynamic_cast<const HbRecorderEventGadgetDiagnosticsDaily *>(evt.data());
    // A day the gadget named that does not exist is still its record: kept with the gadget's
    // own text, so that it can be acknowledged and does not hold back the records after it.
    return gadget && !gadget->dateText().isEmpty() && gadget->macAddress().size() >= 10;
}
