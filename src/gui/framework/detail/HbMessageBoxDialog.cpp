// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbMessageBoxDialog.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace detail {

namespace {
constexpr int kMinimumWidth = 400;
constexpr int kMessageMinimumWidth = 320;
const char kValueProperty[] = "value";

QString iconName(int icon)
{
    switch (icon) {
    case 1:
        return QStringLiteral("ImageIconInformation");
    case 2:
        return QStringLiteral("ImageIconWarning");
    case 3:
        return QStringLiteral("ImageIconCritical");
    case 4:
        return QStringLiteral("ImageIconQuestion");
    default:
        return QStringLiteral("ImageIconNone");
    }
}
} // namespace

HbMessageBoxDialog::HbMessageBoxDialog(int icon, const QString &text, int buttons, QWidget *parent)
    : HbDialog(QStringLiteral("HbMessageBox"), parent)
{
    setMinimumWidth(kMinimumWidth);

    QVBoxLayout *iconColumn = HbWidgetFactory::createVBoxLayout(0);
    iconColumn->addWidget(HbWidgetFactory::createImage(iconName(icon), this));
    iconColumn->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);

    // The message may come from outside (server answers, file contents): never rich text.
    QLabel *message = HbWidgetFactory::createLabel(QStringLiteral("LabelMessage"), text, this);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(kMessageMinimumWidth);
    QVBoxLayout *messageColumn = HbWidgetFactory::createVBoxLayout(0);
    messageColumn->addWidget(message);
    messageColumn->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addLayout(iconColumn);
    row->addLayout(messageColumn, 1);

    QFrame *buttonFrame = HbWidgetFactory::createFrame(QStringLiteral("ButtonBox"), this);
    QHBoxLayout *buttonRow = HbWidgetFactory::createHBoxLayout(0);
    buttonRow->addWidget(HbWidgetFactory::createWidgetUnnamed(this), 1);
    const QMap<int, QString> captions = HbMessageBox::buttonCaptions();
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        const int value = it.key();
        const bool wanted = value == HbMessageBox::Button::NO_BUTTON ? buttons == 0
                                                                     : (buttons & value) == value;
        if (!wanted)
            continue;
        QPushButton *button = HbWidgetFactory::createPushButtonUnnamed(it.value(), buttonFrame);
        button->setProperty(kValueProperty, value);
        connect(button, &QPushButton::clicked, this, &HbMessageBoxDialog::onButtonClicked);
        buttonRow->addWidget(button);
    }
    buttonFrame->setLayout(buttonRow);

    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    content->addLayout(row, 1);
    content->addWidget(buttonFrame);
    setContentLayout(content);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);

    setAccessibleName(text);
}

HbMessageBoxDialog::~HbMessageBoxDialog() = default;

void HbMessageBoxDialog::onButtonClicked()
{
    const QObject *button = sender();
    if (!button)
        return;
    const int value = button->property(kValueProperty).toInt();
    // done() hides the window without a close event, so the base does not report it as
    // closed; callers of a non-modal box rely on closed() to let it go. It comes after
    // the button, so a caller deleting the box on closed() still gets the button first.
    QPointer<HbMessageBoxDialog> guard(this);
    bool closedReported = false;
    const QMetaObject::Connection seen = connect(this, &HbDialog::closed, this, [&closedReported] { closedReported = true; });
    done(value);
    if (!guard)
        return;
    emit buttonClicked(static_cast<HbMessageBox::Button::Option>(value));
    if (!guard)
        return;
    disconnect(seen);
    if (!closedReported)
        emit closed();
}

} // namespace detail
