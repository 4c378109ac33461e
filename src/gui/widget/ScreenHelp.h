// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

class HbSectionWidget;

namespace gui::widget {

// The help page: the resources (knowledge base, support request, application logs,
// version) and, in US English, short explanations of the client's features with links to
// their settings screens.
class ScreenHelp : public Screen
{
    Q_OBJECT
public:
    explicit ScreenHelp(QWidget *parent = nullptr);
    ~ScreenHelp() override;

    HbSectionWidget *sections() const { return m_sections; }

signals:
    void debugLogButtonClicked();
    void updateAbout();

public slots:
    void onButtonHelpLinkClick();
    void onTabLinkClicked(const QString &link);

protected:
    bool loadData() override;
    bool saveData() override;

private:
    void openHelpSite();
    void addFeatureSections();
    QWidget *featureSection(const QString &description, const QString &settingsLink, const QString &helpLead);

    HbSectionWidget *m_sections = nullptr;
};

} // namespace gui::widget
