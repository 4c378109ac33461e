// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/SaveNewHeight.h"

#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/utility/DeskHelper.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace rvt::gui::dialog {

namespace {
// Asks whether the desk's current height should be kept and passes the answer to DeskHelper_.
// m_standing holds which height is meant: Yes sends it and closes at once, while No and the close
// button ask the helper to cancel and close only from its callback. Both paths lock the answers
// first.
const QString kStandPicture = QStringLiteral(":/images/icon-sitstand-stand.svg");
const QString kSitPicture = QStringLiteral(":/images/icon-sitstand-sit.svg");
} // namespace

SaveNewHeight::SaveNewHeight(bool standing)
    : HbDialogPopup(QStringLiteral("SitStandDialogSaveNewHeight"), true, nullptr)
    , m_standing(standing)
{
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setTitleTextVisible(false);
    setCloseButtonVisible(true);
    setSpacerHeight(0);
    setMinimumWidth(400);

    m_picture = HbWidgetFactory::createEmptySvgWidget(this);
    m_picture->setFixedSize(30, 60);
    m_label = HbWidgetFactory::createLabelSubTitle(QStringLiteral("SaveHeightLabel"), QString(), this);
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayoutMargins(20, 20, 0, 0);
    row->setSpacing(15);
    row->addWidget(m_picture);
    row->addWidget(m_label, 0, Qt::AlignTop);
    setContentLayout(row);
    // Must follow the creation of the label and the picture, since it writes to both.
    setQuestion(standing);

    m_yes = HbWidgetFactory::createPushButtonUnnamed(tr("Yes"), this);
    m_no = HbWidgetFactory::createPushButtonUnnamed(tr("No"), this);
    addButtonBoxWidget(m_yes);
    addButtonBoxWidget(m_no);
    showButtonBox();
    connect(m_yes, &QPushButton::clicked, this, &SaveNewHeight::onSaveHeight);
    connect(m_no, &QPushButton::clicked, this, &SaveNewHeight::onClose);
}

SaveNewHeight::~SaveNewHeight() = default;

// Changes the looks only; the caller keeps m_standing in step, as Yes sends that field and not the
// text shown.
void SaveNewHeight::setQuestion(bool standing)
{
    m_label->setText(standing ? tr("Save new standing height?") : tr("Save new sitting height?"));
    m_picture->load(standing ? kStandPicture : kSitPicture);
}

// Lets an existing dialog ask again: one built for standing and called with false now asks about,
// and sends, the sitting height.
void SaveNewHeight::showQuestion(bool standing)
{
    show();
    scheduleSizeAndPositionCorrection();
    m_standing = standing;
    setQuestion(standing);
    // show() does not bring forward a window that is already visible.
    raise();
    activateWindow();
}

// Keeps a second answer from being given while the first is being handled.
void SaveNewHeight::lockAnswers()
{
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    setCloseButtonVisible(false);
}

void SaveNewHeight::onSaveHeight()
{
    lockAnswers();
    utility::DeskHelper_::instance()->sendSaveCurrentHeightResponse(m_standing, [] {}, [] {}, [] {});
    close();
}

void SaveNewHeight::onClose()
{
    lockAnswers();
    // The callback may run after the dialog is gone; the guarded pointer is then null and the
    // close is skipped.
    QPointer<SaveNewHeight> self(this);
    utility::DeskHelper_::instance()->cancelSaveHeight([] {}, [self] {
        if (self)
            self->close();
    });
}

void SaveNewHeight::onButtonCloseClicked()
{
    onClose();
}

} // namespace rvt::gui::dialog
