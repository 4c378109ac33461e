// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

#include <QList>
#include <QString>

class HbLabelLink;
class HbLabelRich;
class HbLabelTextValue;
class HbSvgWidget;
QT_BEGIN_NAMESPACE
class QFrame;
class QLayout;
class QPushButton;
QT_END_NAMESPACE

namespace gui::widget {

// The account place. Before the client holds an access token it follows the sign-in
// ("working": connecting, waiting for the browser, failed, with a retry and a way to send
// the logs to support); afterwards it shows the signed-in user, the site and an About
// section ("account"). The look is keyed on the dynamic property "state".
class ScreenAccount : public Screen
{
    Q_OBJECT
public:
    // Sign-in phases, set from the sync facade's signals.
    enum Phase { CONFIGURATION = 0, CONNECTING = 1, CONNECTION_FAILED = 2, BROWSER = 3, AUTHENTICATION_FAILED = 4 };

    explicit ScreenAccount(QWidget *parent = nullptr);
    ~ScreenAccount() override;

    int phase() const { return m_phase; }

signals:
    void updateAboutSection();

public slots:
    void onButtonAuthenticateClicked();
    void onSynchronizeStart();
    void onSynchronizeAuthenticateComplete();
    void onSynchronizeComplete();
    void onSynchronizeError();
    void onAuthenticateStart();
    void onIssueLinkActivated(const QString &link);

protected:
    bool loadData() override;

private:
    QLayout *createProfileLayout();
    QLayout *createAboutLayout();
    QWidget *createWorkingView();
    void updateWorkingView(bool working);
    void onUpdateAboutSection();
    void repolishContent();

    HbLabelTextValue *m_name = nullptr;
    HbLabelTextValue *m_email = nullptr;
    HbLabelTextValue *m_site = nullptr;          // its value opens the server address
    QFrame *m_linksFrame = nullptr;             // the three legal links
    QList<HbLabelLink *> m_links;               // privacy, agreement, notices
    QWidget *m_workingView = nullptr;
    HbSvgWidget *m_loading = nullptr;
    HbLabelRich *m_message = nullptr;
    QPushButton *m_retry = nullptr;
    QWidget *m_accountView = nullptr;
    bool m_working = false;
    int m_phase = CONFIGURATION;

    // Translated once, when the screen is built.
    QString m_phaseTexts[5];
    QString m_successText;
    QString m_supportPromptText;
};

} // namespace gui::widget
