// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class HbSignal;

QT_BEGIN_NAMESPACE
class QStackedLayout;
QT_END_NAMESPACE

namespace gui::widget {

// The account's sign-in state: signed in (a button to the service's web site), not signed
// in (a button to try again) or signing in (what to look for meanwhile).
class Profile : public QFrame
{
    Q_OBJECT
public:
    enum Page { AUTHENTICATED = 0, NOT_AUTHENTICATED = 1, AUTHENTICATING = 2 };

    explicit Profile(QWidget *parent = nullptr);
    ~Profile() override;

    int currentPage() const;

public slots:
    void onButtonProfileClicked();
    void onButtonAuthenticateClicked();
    void onAuthenticateTimeout();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStackedLayout *m_pages = nullptr;
    HbSignal *m_authenticateTimer = nullptr;   // gives up waiting for the sign-in
};

} // namespace gui::widget
