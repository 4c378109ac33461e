// SPDX-License-Identifier: MIT
#include "gui/framework/HbNavigable.h"

// Gives pages do-nothing defaults, with load and save reporting success, so a subclass overrides
// only the steps it needs.
HbNavigable::HbNavigable(const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_title(title)
{
}

HbNavigable::~HbNavigable() = default;

void HbNavigable::activate()
{
}

void HbNavigable::markModified()
{
}

bool HbNavigable::load()
{
    return true;
}

bool HbNavigable::save()
{
    return true;
}

void HbNavigable::reset()
{
}
