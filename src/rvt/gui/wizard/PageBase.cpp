// SPDX-License-Identifier: MIT
#include "rvt/gui/wizard/PageBase.h"

#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/wizard/Base.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::wizard {

// Lets a page find out which wizard it runs in and gives it layouts with explicit margins.
PageBase::PageBase(QWidget *wizard)
    : QWizardPage(wizard)
{
}

PageBase::~PageBase() = default;

bool PageBase::isWizardType(int type) const
{
    // The parent is the wizard only until setPage() moves the page into a frame inside it; after
    // that wizard() gives the answer. With neither, the result is false for every type.
    const Base *base = qobject_cast<const Base *>(parentWidget());
    if (!base)
        base = qobject_cast<const Base *>(wizard());
    return base && base->wizardType() == type;
}

QHBoxLayout *PageBase::createHBoxLayout(int left, int top, int right, int bottom)
{
    return HbWidgetFactory::createHBoxLayoutMargins(left, top, right, bottom);
}

QVBoxLayout *PageBase::createVBoxLayout(int left, int top, int right, int bottom)
{
    return HbWidgetFactory::createVBoxLayoutMargins(left, top, right, bottom);
}

} // namespace rvt::gui::wizard
