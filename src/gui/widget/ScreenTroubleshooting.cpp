// SPDX-License-Identifier: MIT
#include "gui/widget/ScreenTroubleshooting.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbEnvironment.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbComboBox.h"
#include "gui/framework/HbMessageBox.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "core/HbLogAttachmentType.h"
#include "network/HbSyncController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Shows the log file as plain text and keeps the view current by comparing file sizes on a timer.
// showEvent() records the sizes, loads the text and starts the timer; onUpdateLogsDisplay() then
// reloads through onComboLogsCurrentIndexChanged() when the size differs. Paths come from
// logFilePath(), which flushes the logger first, so sizes, display and copies include buffered
// lines. The buttons follow the text in the view, and the synchronize button follows the sync
// controller. Opening works on a temporary copy with a fixed name, which several handlers remove
// before doing anything else.
constexpr int kPollInterval = 1000;   // ms
} // namespace

ScreenTroubleshooting::ScreenTroubleshooting(QWidget *parent)
    : Screen(QStringLiteral("ScreenTroubleShooting"), QString(), true, true, parent)
{
    setTitle(tr("Application logs"));
    QFrame *frame = HbWidgetFactory::createFrame(QStringLiteral("FrameTroubleshooting"), content());
    m_frame = frame;

    QLabel *introduction = HbWidgetFactory::createLabelUnnamed(
        tr("If you have any issues with the product click the 'Send logs to support' button to email a copy of the "
           "application logs to Quillmaren technical support to assist with troubleshooting."),
        frame);
    introduction->setWordWrap(true);

    m_comboLogs = HbWidgetFactory::createComboBox(
        QStringLiteral("ComboTroubleshootingLogs"),
        {tr("System"), tr("Stretch-break errors"), tr("Stretch-break advanced")}, frame);
    // Hidden on index 0, the kind for which the debug box is enabled and clearing is carried out.
    m_comboLogs->setEnabledCustom(false);
    m_comboLogs->setCurrentIndex(0);
    m_comboLogs->hide();

    m_archiveButton = HbWidgetFactory::createActionButtonUnnamed(frame);
    m_archiveButton->setText(tr("Archive user file"));
    m_archiveButton->hide();
    m_diagnosticsButton = HbWidgetFactory::createActionButton(QStringLiteral("ButtonTroubleshootingDiagnosticsTrace"),
                                                              HbAction::DIAGNOSTICS_TRACE, frame);
    m_synchronizeButton = HbWidgetFactory::createPushButton(QStringLiteral("ButtonTroubleshootingSynchronize"),
                                                            tr("Synchronize now"), frame);
    m_sendButton = HbWidgetFactory::createActionButton(QStringLiteral("ButtonTroubleshootingSend"),
                                                       HbAction::SEND_SUPPORT_EMAIL, frame);
    // Turned off first, so the button carries the caption set below instead of the action's text.
    m_sendButton->setUseActionText(false);
    m_sendButton->setText(tr("Send logs to support"));

    m_textLogs = HbWidgetFactory::createTextEdit(QStringLiteral("TextTroubleshootingLogs"), frame);
    m_textLogs->setReadOnly(true);
    m_textLogs->setAcceptRichText(false);
    m_textLogs->setWordWrapMode(QTextOption::WordWrap);

    m_checkDebug = HbWidgetFactory::createCheckBox(QStringLiteral("CheckTroubleshootDebug"),
                                                   tr("Enable debug logging"), frame);
    m_openButton = HbWidgetFactory::createPushButton(QStringLiteral("ButtonThroubleshootingOpen"), tr("Open"), frame);
    m_clearButton = HbWidgetFactory::createPushButton(QStringLiteral("ButtonTroubleshootingClear"), tr("Clear"), frame);

    QHBoxLayout *top = HbWidgetFactory::createHBoxLayout(0);
    top->setSpacing(10);
    top->addWidget(m_comboLogs);
    // An empty widget with the stretch pushes the buttons to the right edge.
    top->addWidget(HbWidgetFactory::createWidgetUnnamed(frame), 1);
    top->addWidget(m_archiveButton);
    top->addWidget(m_diagnosticsButton);
    top->addWidget(m_synchronizeButton);
    top->addWidget(m_sendButton);
    QHBoxLayout *bottom = HbWidgetFactory::createHBoxLayout(0);
    bottom->setSpacing(10);
    bottom->addWidget(m_checkDebug);
    bottom->addStretch(1);
    bottom->addWidget(m_openButton);
    bottom->addWidget(m_clearButton);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->setSpacing(10);
    column->addWidget(introduction);
    column->addLayout(top);
    column->addWidget(m_textLogs, 1);
    column->addLayout(bottom);
    frame->setLayout(column);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(frame);
    setContentLayout(layout);

    m_pollTimer = new HbSignal(this);
    m_pollTimer->setInterval(kPollInterval);
    m_pollTimer->callOnTimeout(this, [this] { onUpdateLogsDisplay(); });

    // Connected after the combo got its index, so building the screen does not already read the
    // log.
    connect(m_comboLogs, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ScreenTroubleshooting::onComboLogsCurrentIndexChanged);
    connect(m_archiveButton, &QPushButton::clicked, this, &ScreenTroubleshooting::onArchiveButtonClicked);
    connect(m_synchronizeButton, &QPushButton::clicked, this, &ScreenTroubleshooting::onButtonSynchronizeClick);
    connect(m_textLogs, &QTextEdit::textChanged, this, &ScreenTroubleshooting::onTextLogsTextChanged);
    connect(m_checkDebug, &QCheckBox::stateChanged, this, &ScreenTroubleshooting::onCheckDebugStateChanged);
    connect(m_openButton, &QPushButton::clicked, this, &ScreenTroubleshooting::onButtonOpenClick);
    connect(m_clearButton, &QPushButton::clicked, this, &ScreenTroubleshooting::onButtonClearClick);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")), this), &QShortcut::activated, this,
            &ScreenTroubleshooting::onArchiveShortcutActivated);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), this), &QShortcut::activated, this,
            &ScreenTroubleshooting::onDiagnosticsShortcutActivated);

    HbSyncController_ *sync = HbSyncController_::instance();
    connect(sync, &HbSyncController_::synchronizeStart, this, &ScreenTroubleshooting::onSyncStarted);
    connect(sync, &HbSyncController_::synchronizeComplete, this, &ScreenTroubleshooting::onSyncCompleted);
    // Made while a run goes on (the main window makes its screens when first shown).
    m_synchronizeButton->setEnabled(!sync->isSynchronizing());
    // The new view is empty and has not emitted textChanged, so the first state of Open and Clear
    // is set by hand.
    onTextLogsTextChanged();
}

ScreenTroubleshooting::~ScreenTroubleshooting() = default;

QString ScreenTroubleshooting::copyPath()
{
    // The environment's temporary folder, where the support e-mail also removes it.
    return HbEnvironment_::instance()->tempLocation() + QStringLiteral("hblogs.txt");
}

QString ScreenTroubleshooting::logFilePath(int kind)
{
    Q_UNUSED(kind)
    HbLogger_ *logger = HbLogger_::instance();
    logger->flush();
    return logger->logFilePath();
}

// A missing file counts as size 0, so its removal or creation shows up as a change in the poll.
qint64 ScreenTroubleshooting::logFileSize(int kind)
{
    return QFileInfo(logFilePath(kind)).size();
}

void ScreenTroubleshooting::removeCopy()
{
    const QString path = copyPath();
    // exists() follows links and is false for a link whose target is gone. The isSymLink() test
    // catches that case, so the name is free before a new copy is written.
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path))
        QFile::remove(path);
}

void ScreenTroubleshooting::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Sizes are taken before the text is read. Lines logged in between make the next poll see a
    // different size and reload, instead of going unnoticed.
    for (int kind = 0; kind < m_sizes.size(); ++kind)
        m_sizes[kind] = logFileSize(kind);
    onComboLogsCurrentIndexChanged(m_comboLogs->currentIndex());
    m_pollTimer->start();
    // Both extras are hidden again on each show, so their shortcuts have to be pressed anew.
    m_archiveButton->hide();
    hideAction(HbAction::DIAGNOSTICS_TRACE);
}

bool ScreenTroubleshooting::loadData()
{
    onComboLogsCurrentIndexChanged(m_comboLogs->currentIndex());
    return true;
}

// The screen has no values of its own to store; saving just removes the temporary copy.
bool ScreenTroubleshooting::saveData()
{
    removeCopy();
    return true;
}

void ScreenTroubleshooting::onComboLogsCurrentIndexChanged(int index)
{
    removeCopy();
    const QString path = logFilePath(index);
    m_textLogs->clear();
    // Override cursors are stacked, so this call needs the restoreOverrideCursor() at the end. An
    // early return in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A file of exactly 200000 bytes is still shown, one of 200001 gets the notice. The notice
        // counts as text in the view, so Open stays enabled for large logs. A file that cannot be
        // opened leaves the view empty and both buttons disabled.
        if (file.size() <= kDisplayLimit) {
            QTextStream stream(&file);
            QString line;
            // Every line gets a newline, the last one too, even if the file ends without it.
            while (stream.readLineInto(&line))
                text += line + QLatin1Char('\n');
            // After a read error the view stays empty rather than showing part of the log.
            if (stream.status() != QTextStream::Ok)
                text.clear();
        } else {
            text = tr("The log file is too large to display. Click 'Open' to display the log file in your default "
                      "text editor.");
        }
        file.close();
    }
    // Log lines carry whatever was logged: never read as markup.
    m_textLogs->setPlainText(text);
    // Scrolls to the end, where the newest lines are; this has to follow setPlainText(), which
    // sets the new length.
    m_textLogs->verticalScrollBar()->setValue(m_textLogs->verticalScrollBar()->maximum());

    m_checkDebug->setEnabled(index == 0);
    // Without the blocker, showing the current level in the box would run
    // onCheckDebugStateChanged() and set the level again.
    const QSignalBlocker blocker(m_checkDebug);
    m_checkDebug->setChecked(HbLogger_::instance()->level() > HbLogLevel::INFO);
    QApplication::restoreOverrideCursor();
}

void ScreenTroubleshooting::onUpdateLogsDisplay()
{
    // A hidden page is not read. The start() at the end is skipped as well; showEvent() calls it
    // on the next show.
    if (!m_frame->isVisible())
        return;
    const int kind = m_comboLogs->currentIndex();
    if (kind == 0 && HbLogger_::instance()->bufferedCount() > 0)
        HbLogger_::instance()->flush();
    const qint64 size = logFileSize(kind);
    // The index is -1 when nothing is selected, so the range is tested before at(). Comparing with
    // != also catches a log that shrank.
    if (kind >= 0 && kind < m_sizes.size() && size != m_sizes.at(kind)) {
        onComboLogsCurrentIndexChanged(kind);
        // Stores the size measured before the reload. If 1000 was stored, 1200 is measured and the
        // file reaches 1250 during the reload, the next poll compares 1250 with 1200 and reloads
        // once more.
        m_sizes[kind] = size;
    }
    m_pollTimer->start();
}

// Hands a copy to the editor, so edits made there do not reach the log. The copy has no size
// limit, unlike the view. Without a temporary folder nothing is opened.
void ScreenTroubleshooting::onButtonOpenClick()
{
    removeCopy();
    if (!HbEnvironment_::instance()->makeTempLocation())
        return;
    const QString source = logFilePath(m_comboLogs->currentIndex());
    const QString target = copyPath();
    QFile in(source);
    QFile out(target);
    if (in.open(QIODevice::ReadOnly) && createPrivateFile(out)) {
        char buffer[65536];
        qint64 read = 0;
        // Copies in blocks of 65536 bytes, so the log need not fit in memory: 200000 bytes take
        // three full blocks and one of 3392. A short write ends the loop.
        while ((read = in.read(buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, read) != read)
                break;
        }
        // Closing writes out what is still buffered before another program reads the file.
        out.close();
    }
    HbLinkOpener::openLocalFile(target);
}

// The temporary copy goes before the question is asked, so it is removed on Cancel too.
void ScreenTroubleshooting::onButtonClearClick()
{
    removeCopy();
    const int answer = HbMessageBox::question(this, tr("This will clear all information in the selected log."),
                                              HbMessageBox::Button::OK | HbMessageBox::Button::CANCEL);
    if (answer != HbMessageBox::Button::OK)
        return;
    const int kind = m_comboLogs->currentIndex();
    if (kind != 0)
        return;
    // The view is emptied only if the file was removed; otherwise the text stays. Emptying it
    // emits textChanged, which disables Open and Clear.
    if (QFile::remove(logFilePath(kind)))
        m_textLogs->clear();
}

void ScreenTroubleshooting::onButtonSynchronizeClick()
{
    // Disabled at once because the action is triggered later: until synchronizeStart arrives, a
    // second click could request another run. onSyncCompleted() enables the button again.
    m_synchronizeButton->setEnabled(false);
    triggerActionLater(HbAction::SYNCHRONIZE, 1);
}

void ScreenTroubleshooting::onCheckDebugStateChanged()
{
    HbLogger_ *logger = HbLogger_::instance();
    // A level above DEBUG is left alone. Otherwise ticking sets DEBUG and unticking sets SYSTEM,
    // whatever level was in force before.
    if (logger->level() <= HbLogLevel::DEBUG)
        logger->setLevel(m_checkDebug->isChecked() ? HbLogLevel::DEBUG : HbLogLevel::SYSTEM);
}

void ScreenTroubleshooting::onTextLogsTextChanged()
{
    const bool hasText = !m_textLogs->document()->isEmpty();
    m_openButton->setEnabled(hasText);
    m_clearButton->setEnabled(hasText);
}

// Also covers runs that were not started from this screen's button.
void ScreenTroubleshooting::onSyncStarted()
{
    m_synchronizeButton->setEnabled(false);
}

void ScreenTroubleshooting::onSyncCompleted()
{
    m_synchronizeButton->setEnabled(true);
}

void ScreenTroubleshooting::onArchiveShortcutActivated()
{
    m_archiveButton->show();
}

void ScreenTroubleshooting::onArchiveButtonClicked()
{
    HbDataStore_::instance()->archive();
    m_archiveButton->hide();
}

// Works through the action, not the button, to match the hideAction() call in showEvent().
void ScreenTroubleshooting::onDiagnosticsShortcutActivated()
{
    showAction(HbAction::DIAGNOSTICS_TRACE);
}

} // namespace gui::widget
