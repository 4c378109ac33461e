// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

#include <memory>

class HbDoubleProgressBar;
class HbLabelSubTitle;
class HbLabelText;
QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QVariantAnimation;
QT_END_NAMESPACE
namespace dv {
class FeatureUpdates;
}

namespace gui::widget {

// The pages of the what's-new tour: a picture, a title and a text per page, back and next
// buttons and a page tracker. With auto-advance a progress bar runs down ten seconds per
// page and the tour moves on by itself, asking to be closed after the last page.
class FeatureUpdates : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kPageMsecs = 10000;

    FeatureUpdates(QWidget *parent, bool autoAdvance);
    ~FeatureUpdates() override;

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    static QString pageCode(int page);

    void updatePage();
    void setImage(const QString &code);

signals:
    void promptCloseDialog();

public slots:
    void onAnimationFinished();
    void onAnimationValueChanged(const QVariant &value);
    void onBackClick();
    void onNextClick();

private:
    std::unique_ptr<dv::FeatureUpdates> m_table;
    const bool m_autoAdvance;
    int m_page = 1;
    int m_pageCount = 0;
    QLabel *m_image = nullptr;
    HbLabelSubTitle *m_title = nullptr;
    HbLabelText *m_text = nullptr;
    HbLabelText *m_tracker = nullptr;
    HbDoubleProgressBar *m_progress = nullptr;
    QVariantAnimation *m_animation = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
};

} // namespace gui::widget
