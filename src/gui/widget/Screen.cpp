// SPDX-License-Identifier: MIT
#include "gui/widget/Screen.h"

#include "core/HbSignal.h"
#include "gui/framework/HbCard.h"
#include "gui/framework/HbScrollArea.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace gui::widget {

namespace {
// Gives each page its frame and its load and save cycle. The constructor nests the content in an
// optional card, and that in a scroll area or a plain frame. Showing the page calls load; edits
// reported through markModified start a timer, and its timeout or hiding the page calls save. The
// flags for loaded, loading and saved decide whether saveData runs, so an untouched page or one
// whose load failed writes nothing.
constexpr int kSaveDelay = 1000;   // ms after the last change
}

Screen::Screen(const QString &objectName, const QString &title, bool withCard, QWidget *parent)
    : Screen(objectName, title, withCard, false, parent)
{
}

Screen::Screen(const QString &objectName, const QString &title, bool withCard, bool scrollable, QWidget *parent)
    : HbNavigable(title, parent)
    , m_withCard(withCard)
{
    setObjectName(objectName);
    m_saveTimer = new HbSignal(this);
    m_saveTimer->setInterval(kSaveDelay);
    m_saveTimer->callOnTimeout(this, [this] { onSaveData(); });

    m_content = HbWidgetFactory::createFrameUnnamed(this);

    HbScrollArea *scrollArea = nullptr;
    QWidget *container = nullptr;
    if (scrollable) {
        // The wheel scrolls the page rather than the controls that pass under the pointer.
        scrollArea = new HbScrollArea(this);
        scrollArea->setWidgetResizable(true);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        container = scrollArea;
    } else {
        container = HbWidgetFactory::createFrameUnnamed(this);
    }

    // The outermost widget to place in the container: the card when there is one, otherwise the
    // bare content.
    QWidget *inner = m_content;
    if (withCard) {
        const bool hideBottom = objectName == QLatin1String("ScreenDashboard") || objectName == QLatin1String("ScreenUser");
        m_card = HbWidgetFactory::createCard(QStringLiteral("Card%1").arg(objectName), title, this, hideBottom);
        QVBoxLayout *cardLayout = HbWidgetFactory::createVBoxLayout(0);
        cardLayout->addWidget(m_content);
        m_card->setContentLayout(cardLayout);
        inner = m_card;
        // The card needs the same policy as the content, since it is now the widget that the
        // scroll area resizes.
        if (scrollable)
            m_card->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        connect(m_card, &HbCard::titleButtonClicked, this, &HbNavigable::backClicked);
    }
    if (scrollable) {
        scrollArea->setWidget(inner);
    } else {
        QVBoxLayout *containerLayout = HbWidgetFactory::createVBoxLayout(0);
        containerLayout->addWidget(inner);
        container->setLayout(containerLayout);
    }

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->addWidget(container);
    setLayout(layout);
    update();
}

Screen::~Screen() = default;

QHBoxLayout *Screen::centredRow(QWidget *widget)
{
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

void Screen::setContentLayout(QLayout *layout)
{
    m_content->setLayout(layout);
}

// Changes only the card's heading; without a card it does nothing.
void Screen::setTitle(const QString &title)
{
    if (m_card)
        m_card->setTitle(title);
}

void Screen::markModified()
{
    m_saved = false;
    // A change reported by loadData itself is part of the load, not an edit.
    if (m_loaded && !m_loading)
        m_saveTimer->start();
}

// m_saved is set after loadData because widgets being filled may call markModified, which clears
// it. Setting it earlier would leave a freshly loaded page looking edited.
bool Screen::load()
{
    m_loading = true;
    m_loaded = loadData();
    m_loading = false;
    m_saved = true;
    return m_loaded;
}

// Returns true when there was nothing to save. After saveData has run the page counts as saved
// whatever the result, so a failure shows only in the return value. Stopping the timer drops a
// delayed save that this call has made needless.
bool Screen::save()
{
    bool result = true;
    if (m_loaded && !m_saved) {
        result = saveData();
        m_saved = true;
    }
    m_saveTimer->stop();
    return result;
}

void Screen::setBackButtonVisible(bool visible)
{
    if (m_card)
        m_card->setTitleButtonVisible(visible);
}

void Screen::onSaveData()
{
    save();
}

// Loads before the base class handles the event, so the stored data is read again on each showing.
void Screen::showEvent(QShowEvent *event)
{
    load();
    HbNavigable::showEvent(event);
}

void Screen::hideEvent(QHideEvent *event)
{
    save();
    HbNavigable::hideEvent(event);
}

// The default reports failure, so a screen that does not override it stays unloaded and its
// saveData is not called by save.
bool Screen::loadData()
{
    return false;
}

bool Screen::saveData()
{
    return false;
}

} // namespace gui::widget
