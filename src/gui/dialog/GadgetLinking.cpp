// SPDX-License-Identifier: MIT
#include "gui/dialog/GadgetLinking.h"

#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "tessaron/HbTessaron.h"

#include <QLayout>
#include <QVBoxLayout>

namespace gui::dialog {

namespace {
// Walks the user through linking a gadget by changing one message and the visibility of four
// buttons. The constructor shows either the question with No and Yes or a refusal with Ok. Yes and
// Retry both lead to onButtonLink(), which hides the buttons and starts linking through the
// HbTessaron_ singleton; its status signal then brings back the buttons that fit the result. An
// interrupted status check closes the dialog.
constexpr int kRegistrationCompleted = 1;
constexpr int kRegistrationNotCompleted = 200;
} // namespace

GadgetLinking::GadgetLinking(QWidget *parent, bool canRegister)
    : HbDialog(QStringLiteral("DialogGadgetLinking"), false, parent)
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Ok, No and an interruption just call close(), and this attribute makes that delete the
    // dialog. A caller must not keep a plain pointer to it past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(450, 100);
    showButtonBox();
    setPositionPolicy(HbDialogPositionPolicy::CENTER);

    auto *title = new HbLabelSubTitle(this);
    title->setText(tr("Connecting Quillmaren Tessaron"));
    m_message = new HbLabelText(this);
    m_message->setWordWrap(true);
    m_message->setText(canRegister
                           ? tr("Register this Quillmaren Tessaron against your account?")
                           : tr("This Quillmaren Tessaron cannot be authenticated, please contact Quillmaren support."));
    auto *content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->addWidget(title);
    content->addSpacing(10);
    content->addWidget(m_message);
    setContentLayout(content);

    // The buttons enter the box in the order they are made here, hidden ones included.
    const auto makeButton = [this](const QString &text) {
        auto *button = new HbPushButton(this);
        button->setText(text);
        addButtonBoxWidget(button);
        return button;
    };
    m_retry = makeButton(tr("Retry"));
    m_ok = makeButton(tr("Ok"));
    m_no = makeButton(tr("No"));
    m_yes = makeButton(tr("Yes"));
    connect(m_retry, &QPushButton::clicked, this, &GadgetLinking::onButtonLink);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_no, &QPushButton::clicked, this, &QWidget::close);
    connect(m_yes, &QPushButton::clicked, this, &GadgetLinking::onButtonLink);
    // Retry has no use before a first attempt. With canRegister the dialog starts with No and Yes,
    // without it with Ok alone.
    m_retry->setVisible(false);
    m_ok->setVisible(!canRegister);
    m_no->setVisible(canRegister);
    m_yes->setVisible(canRegister);

    HbTessaron_ *gadgets = HbTessaron_::instance();
    // With this dialog as receiver the connections end when it is deleted, so a status that
    // arrives later reaches no dead object.
    connect(gadgets, &HbTessaron_::gadgetLinkStatus, this, &GadgetLinking::onGadgetLinkStatus);
    connect(gadgets, &HbTessaron_::tessaronLinkingCheckingLinkStatusInterrupted, this,
            &GadgetLinking::onTessaronLinkingCheckingLinkStatusInterrupted);
}

GadgetLinking::~GadgetLinking() = default;

QString GadgetLinking::message() const
{
    return m_message->text();
}

void GadgetLinking::onButtonLink()
{
    // With no button left, linking cannot be requested twice while the user is in the browser.
    for (HbPushButton *button : {m_yes, m_no, m_ok, m_retry})
        button->setVisible(false);
    m_message->setText(tr("Look for a browser tab or window opening.\n\nSwitch to the browser window to complete "
                          "registration."));
    HbTessaron_::instance()->linkGadget();
}

void GadgetLinking::onGadgetLinkStatus(const int status)
{
    // Both results start from the hidden buttons of onButtonLink(), so only those to be shown are
    // named: Ok after success, Ok and Retry after a failure. Other codes leave the waiting text in
    // place.
    if (status == kRegistrationCompleted) {
        m_message->setText(tr("Registration completed."));
        m_ok->setVisible(true);
    } else if (status == kRegistrationNotCompleted) {
        m_message->setText(tr("Registration not completed."));
        m_ok->setVisible(true);
        m_retry->setVisible(true);
    }
}

void GadgetLinking::onTessaronLinkingCheckingLinkStatusInterrupted()
{
    close();
}

} // namespace gui::dialog
