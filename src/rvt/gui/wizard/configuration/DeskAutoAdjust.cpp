// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/DeskAutoAdjust.h"

#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "rvt/gui/widget/RadioButtonOptions.h"
#include "rvt/gui/wizard/Base.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Asks whether the desk may move on by itself and keeps the answer as a setting. The constructor
// preselects the stored value, so the option ids 1 and 0 are also the values written to
// DESK_AUTO_ADJUST and have to stay in step with it. validatePage() stores the chosen id when the
// user moves on, and nextId() picks the page that follows.
DeskAutoAdjust::DeskAutoAdjust(QWidget *wizard)
    : PageBase(wizard)
    , m_answers(new widget::RadioButtonOptions(this))
{
    const QString question = tr("Would you like your workstation to automatically move to the next position without "
                                "having to hold down the control button?");
    const QString how = tr("Just click your mouse, or tap a key, and your workstation will do the rest "
                           "automatically. ");
    const QString note = tr("Note you'll be able to cancel the movement at any time by tapping any key or moving "
                            "your mouse.");
    m_answers->addOption(1, tr("Yes, enable automatic move to new position"));
    m_answers->addOption(0, tr("No, don't enable this"));
    m_answers->setCurrentOption(HbDataStore_::instance()->setting<unsigned>(HbSetting::DESK_AUTO_ADJUST));

    QVBoxLayout *layout = detail::pageLayout();
    layout->addWidget(detail::textLabel(question, this));
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(how, this));
    layout->addSpacing(10);
    layout->addLayout(detail::answersRow(m_answers));
    layout->addSpacing(10);
    layout->addWidget(detail::textLabel(note, this));
    layout->addStretch();
    setLayout(layout);
    // Gives assistive tools the page's three texts as one name; the answers aren't part of it.
    setAccessibleName(detail::joined({question, how, note}));
}

DeskAutoAdjust::~DeskAutoAdjust() = default;

bool DeskAutoAdjust::validatePage()
{
    HbDataStore_::instance()->setSetting(HbSetting::DESK_AUTO_ADJUST, m_answers->currentOption());
    return true;
}

int DeskAutoAdjust::nextId() const
{
    // Reads the radio buttons and not the setting, which is written only in validatePage(). Yes
    // (1) leads to page 21; No (0) leads to 18 in the configuration wizard and to -1, Qt's value
    // for no next page, elsewhere.
    if (m_answers->currentOption() != 0)
        return 21;
    return isWizardType(Base::CONFIGURATION) ? 18 : -1;
}

} // namespace rvt::gui::wizard::configuration
