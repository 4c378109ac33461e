// SPDX-License-Identifier: MIT
#pragma once

#include <QWizardPage>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QVBoxLayout;
QT_END_NAMESPACE

namespace rvt::gui::wizard {

// The base of every sit-stand wizard page: whether the page may be skipped, and which
// wizard it belongs to, so that one page class serves several wizards.
class PageBase : public QWizardPage
{
    Q_OBJECT
public:
    explicit PageBase(QWidget *wizard);
    ~PageBase() override;

    void setSkippable(bool skippable) { m_skippable = skippable; }
    bool isSkippable() const { return m_skippable; }
    void setSkipping(bool skipping) { m_skipping = skipping; }
    bool isSkipping() const { return m_skipping; }

    // Whether the page's wizard is a sit-stand wizard of that type.
    bool isWizardType(int type) const;

protected:
    static QHBoxLayout *createHBoxLayout(int left, int top, int right, int bottom);
    static QVBoxLayout *createVBoxLayout(int left, int top, int right, int bottom);

private:
    bool m_skippable = false;
    bool m_skipping = false;
};

} // namespace rvt::gui::wizard
