// SPDX-License-Identifier: MIT
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/wizard/configuration/SettingsPresets.h"

#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "rvt/gui/widget/SettingsPresets.h"
#include "rvt/gui/wizard/configuration/detail/PageParts.h"

#include <QVBoxLayout>

namespace rvt::gui::wizard::configuration {

// Lets the user pick a starting level of standing and stores it as two durations. The presets
// widget holds the choice while the page is open; validatePage() copies its sitting and standing
// minutes to the settings when the user moves on, and page 24 follows whatever was picked.
SettingsPresets::SettingsPresets(QWidget *wizard)
    : PageBase(wizard)
    , m_presets(new widget::SettingsPresets(this))
{
    const QStringList texts = {
        tr("Experts recommend you stand for 50% of your working time (30 mins an hour). This can take a while to get "
           "used to."),
        tr("If you're new to standing it's best to start lower and gradually increase."),
        tr("Choose what level you'd like to start with."),
        tr("Your standing time will be gradually increased until you achieve the expert level of 30 mins an hour."),
        tr("You'll also be able to stay with a lower standing level if you wish."),
    };
    m_presets->loadSettings(false);
    QVBoxLayout *layout = detail::pageLayout();
    for (int i = 0; i < texts.size(); ++i) {
        // The presets go in before the text at index 3, right after the one asking for a level.
        // Adding or removing a text above that point means changing this index.
        if (i == 3) {
            layout->addWidget(m_presets);
            layout->addSpacing(10);
        }
        layout->addWidget(detail::textLabel(texts.at(i), this));
        layout->addSpacing(10);
    }
    layout->addWidget(detail::filler(this));
    setLayout(layout);
    setAccessibleName(detail::joined(texts));
}

SettingsPresets::~SettingsPresets() = default;

bool SettingsPresets::validatePage()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // The two durations are written together, so the stored pair comes from the same preset
    // choice.
    store->setSetting(HbSetting::SITTING_DURATION, m_presets->sittingMinutes());
    store->setSetting(HbSetting::STANDING_DURATION, m_presets->standingMinutes());
    return true;
}

int SettingsPresets::nextId() const
{
    return 24;
}

} // namespace rvt::gui::wizard::configuration
