// SPDX-License-Identifier: MIT
#include "gui/widget/FeatureUpdates.h"

#include "dv/FeatureUpdates.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVariantAnimation>

namespace gui::widget {

namespace {
// Shows the tour one page at a time, with texts from a table and pictures from the resources.
// m_page counts from 1 and drives the display: the click and timer slots change it and then call
// updatePage, which sets the buttons, tracker, texts and picture from it. With auto-advance,
// updatePage also restarts an animation that feeds the progress bar and, at its end, turns the
// page or emits promptCloseDialog on the last one. Without it the animation is created but never
// started.
constexpr int kImageWidth = 800;
constexpr int kImageHeight = 600;
} // namespace

FeatureUpdates::FeatureUpdates(QWidget *parent, bool autoAdvance)
    : QFrame(parent)
    , m_table(std::make_unique<dv::FeatureUpdates>())
    , m_autoAdvance(autoAdvance)
{
    // A page takes two table entries, its title and its text. Integer division drops an unpaired
    // entry: 7 entries give 3 pages.
    m_pageCount = int(m_table->data().size()) / 2;

    m_image = HbWidgetFactory::createLabel(QStringLiteral("WidgetImage"), QString(), this);
    m_title = HbWidgetFactory::createEmptyLabelSubTitle(this);
    m_title->setTextFormat(Qt::PlainText);
    m_text = HbWidgetFactory::createEmptyLabelText(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_tracker = HbWidgetFactory::createLabelText(QStringLiteral("WidgetTracker"), QString(), this);
    m_progress = HbWidgetFactory::createDoubleProgressBarUnnamed(this);
    m_progress->setRange(0, kPageMsecs);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kPageMsecs);
    m_animation->setLoopCount(1);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    // Running linearly from 0 to kPageMsecs over kPageMsecs makes the value the elapsed
    // milliseconds, which fits the progress bar's range without conversion.
    m_animation->setStartValue(0);
    m_animation->setEndValue(kPageMsecs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &FeatureUpdates::onAnimationValueChanged);
    connect(m_animation, &QVariantAnimation::finished, this, &FeatureUpdates::onAnimationFinished);

    m_back = HbWidgetFactory::createPushButton(QStringLiteral("ButtonBack"), QString(), this);
    m_back->setFixedSize(60, 60);
    connect(m_back, &QPushButton::clicked, this, &FeatureUpdates::onBackClick);
    m_next = HbWidgetFactory::createPushButton(QStringLiteral("ButtonNext"), QString(), this);
    m_next->setFixedSize(60, 60);
    connect(m_next, &QPushButton::clicked, this, &FeatureUpdates::onNextClick);

    QVBoxLayout *outer = HbWidgetFactory::createVBoxLayout(0);
    outer->addWidget(m_image);
    outer->addSpacing(2);
    outer->addWidget(m_progress);
    outer->addSpacing(5);
    QHBoxLayout *trackerRow = HbWidgetFactory::createHBoxLayout(0);
    trackerRow->addStretch();
    trackerRow->addWidget(m_tracker);
    trackerRow->addStretch();
    outer->addLayout(trackerRow);
    outer->addStretch();
    QWidget *bottom = HbWidgetFactory::createWidget(QStringLiteral("WidgetBottom"), this);
    QHBoxLayout *bottomLayout = HbWidgetFactory::createHBoxLayout(0);
    QVBoxLayout *backColumn = HbWidgetFactory::createVBoxLayout(0);
    backColumn->addWidget(m_back);
    backColumn->addSpacing(15);
    QVBoxLayout *texts = HbWidgetFactory::createVBoxLayout(0);
    texts->addWidget(m_title);
    texts->addWidget(m_text);
    texts->addStretch();
    QVBoxLayout *nextColumn = HbWidgetFactory::createVBoxLayout(0);
    nextColumn->addWidget(m_next);
    nextColumn->addSpacing(15);
    bottomLayout->addLayout(backColumn);
    bottomLayout->addLayout(texts, 1);
    bottomLayout->addLayout(nextColumn);
    bottom->setLayout(bottomLayout);
    outer->addWidget(bottom);
    outer->addStretch();
    setLayout(outer);

    if (!m_autoAdvance)
        m_progress->hide();
    updatePage();
}

FeatureUpdates::~FeatureUpdates() = default;

// Pads the page to two digits: page 3 gives FEA003 and page 12 gives FEA012. updatePage appends 01
// for the title and 02 for the text, and setImage builds the picture's name from the same code.
QString FeatureUpdates::pageCode(int page)
{
    return QStringLiteral("FEA0%1").arg(page, 2, 10, QLatin1Char('0'));
}

void FeatureUpdates::updatePage()
{
    m_back->setEnabled(m_page != 1);
    m_next->setEnabled(m_page != m_pageCount);
    m_tracker->setText(tr("%1 of %2").arg(m_page).arg(m_pageCount));
    const QString code = pageCode(m_page);
    m_title->setText(m_table->text(code + QStringLiteral("01")));
    m_text->setText(m_table->text(code + QStringLiteral("02")));
    setImage(code);
    if (m_autoAdvance) {
        // Stopping before the end does not emit finished, so a click midway gives the new page its
        // full time without also advancing it.
        m_animation->stop();
        m_animation->start();
    }
}

void FeatureUpdates::setImage(const QString &code)
{
    // QString::arg reads up to two digits after the percent sign, so the marker is %10 and the 03
    // stays literal: FEA001 gives FEA00103.jpg. The picture is stretched to the fixed size
    // whatever its own proportions.
    const QImage picture = QImage(QStringLiteral(":/images/featureupdates/%1003.jpg").arg(code))
                               .scaled(kImageWidth, kImageHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage rounded(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Clearing it keeps the corners outside the clip
    // transparent, and the whole area if the picture cannot be loaded.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kImageWidth, kImageHeight), 5, 5);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, picture);
    painter.end();
    m_image->setPixmap(QPixmap::fromImage(rounded));
}

void FeatureUpdates::onAnimationValueChanged(const QVariant &value)
{
    m_progress->setValue(value.toInt());
}

void FeatureUpdates::onAnimationFinished()
{
    // Never past the last page: a table of one title alone counts no whole page.
    if (m_page >= m_pageCount) {
        emit promptCloseDialog();
        return;
    }
    ++m_page;
    updatePage();
}

// Has no range check of its own: updatePage disables the button on page 1, and other callers must
// make sure m_page is above 1.
void FeatureUpdates::onBackClick()
{
    --m_page;
    updatePage();
}

void FeatureUpdates::onNextClick()
{
    ++m_page;
    updatePage();
}

} // namespace gui::widget
