// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbSectionState.h"
#include "gui/framework/HbSectionWidget.h"
#include "gui/framework/detail/HbSectionWidgetTitle.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {
using State = HbSectionState;
using Title = detail::HbSectionWidgetTitle;

// Builds HbSectionWidget objects without showing them and checks how a section is put together,
// expanded, collapsed and hidden. The helpers find the parts of a section through its layout
// position and object names, so the tests depend on those names. For the title's reactions, each
// table row gives a list of the events below, which send() delivers one after the other to a real
// title, and the state, arrow picture, cursor and content are compared once the list is through.
enum class Event { Enter, Leave, Press, Release, Disable };

// Delivers one step to the title before returning. sendEvent() is synchronous, so the event
// objects can live on the stack.
void send(Title *title, Event event)
{
    const QPointF inside(2, 2);
    switch (event) {
    case Event::Enter: {
        QEnterEvent enter(inside, inside, title->mapToGlobal(inside));
        QApplication::sendEvent(title, &enter);
        break;
    }
    case Event::Leave: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(title, &leave);
        break;
    }
    case Event::Press:
    case Event::Release: {
        const bool press = event == Event::Press;
        // The button that caused the event is the left one both times, but the set of buttons held
        // down is empty on release, since the button is already up by then.
        QMouseEvent mouse(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, inside,
                          title->mapToGlobal(inside), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(title, &mouse);
        break;
    }
    case Event::Disable:
        // Not an event but a direct change of state; the rows put it first so that the events
        // after it meet a disabled title.
        title->setState(State::DISABLED);
        break;
    }
}

// The sections in order, as the widget lays them out.
QList<QFrame *> sections(const HbSectionWidget &widget)
{
    QList<QFrame *> found;
    // An item that is not a QFrame would appear as a null entry, so it would still be counted and
    // show up in the size checks.
    for (int i = 0; i < widget.layout()->count(); ++i)
        found.append(qobject_cast<QFrame *>(widget.layout()->itemAt(i)->widget()));
    return found;
}

Title *titleOf(QFrame *section)
{
    // Searches all levels below the section, because the title sits inside the SectionTitle frame
    // and not directly in the section.
    return section->findChild<Title *>(QStringLiteral("WidgetTitle"));
}

QFrame *contentOf(QFrame *section)
{
    // Looks at direct children only, so that nothing inside the content a caller added can be
    // taken for the section's own frame.
    return section->findChild<QFrame *>(QStringLiteral("SectionContent"), Qt::FindDirectChildrenOnly);
}
} // namespace
// Lets QList<Event> be used as a test data column. The macro specializes a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Event)

class tst_HbSectionWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void sectionStructure();
    void sectionLayout();
    void toggleSection();
    void unknownIdChangesNothing();
    void hidingCollapses();
    void notAVerticalLayout();
    void titleEvents_data();
    void titleEvents();
};

void tst_HbSectionWidget::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSectionWidget::sectionStructure()
{
    HbSectionWidget widget;
    auto *content = new QLabel(QStringLiteral("Profile data"));
    widget.addSection(1, QStringLiteral("Profile"), content);

    const QList<QFrame *> found = sections(widget);
    QCOMPARE(found.size(), 1);
    QFrame *section = found.first();
    QCOMPARE(section->objectName(), QStringLiteral("Section"));
    QFrame *sectionTitle = section->findChild<QFrame *>(QStringLiteral("SectionTitle"));
    QFrame *sectionContent = contentOf(section);
    // Title first and content second in the section's layout, so that an expanded section opens
    // below its title.
    QCOMPARE(section->layout()->itemAt(0)->widget(), sectionTitle);
    QCOMPARE(section->layout()->itemAt(1)->widget(), sectionContent);
    QCOMPARE(sectionContent->layout()->itemAt(0)->widget(), content);
    // The frames are only structure; with another focus policy they could take the keyboard focus.
    for (const QWidget *frame : {static_cast<QWidget *>(section), static_cast<QWidget *>(sectionTitle),
                                 static_cast<QWidget *>(sectionContent)})
        QCOMPARE(frame->focusPolicy(), Qt::NoFocus);

    Title *title = titleOf(section);
    QCOMPARE(sectionTitle->layout()->itemAt(0)->widget(), title);
    QCOMPARE(title->findChild<HbLabelSubTitle *>()->text(), QStringLiteral("Profile"));
    auto *row = qobject_cast<QHBoxLayout *>(title->layout());
    QCOMPARE(row->contentsMargins(), QMargins(20, 14, 14, 12));
    // The first item takes all the spare width of the row, which keeps the rest of it at the right
    // edge.
    QCOMPARE(row->stretch(0), 1);
    QWidget *icon = title->findChild<QWidget *>(QStringLiteral("SectionExpandCollapseButton"));
    QCOMPARE(icon->size(), QSize(24, 24));

    // Collapsed at first.
    QVERIFY(sectionContent->isHidden());
    // The content frame carries its expansion as a bool property as well, which has to change
    // together with its visibility and the title's isExpanded().
    QCOMPARE(sectionContent->property("state"), QVariant(false));
    QVERIFY(!title->isExpanded());
    QCOMPARE(title->iconFile(), QStringLiteral(":/images/angle-down.svg"));
}

void tst_HbSectionWidget::sectionLayout()
{
    HbSectionWidget widget;
    auto *layout = new QHBoxLayout;
    layout->addWidget(new QLabel(QStringLiteral("About")));
    widget.addSectionLayout(4, QStringLiteral("About"), layout);
    QFrame *content = contentOf(sections(widget).first());
    // A layout cannot be put into another frame as a widget, so the section makes a plain widget
    // to hold it.
    QWidget *wrapper = content->layout()->itemAt(0)->widget();
    QVERIFY(wrapper->objectName().isEmpty());
    // A default QMargins is all zero: the wrapper must not indent the content a second time.
    QCOMPARE(wrapper->layout()->contentsMargins(), QMargins());
    // The given layout is nested inside the wrapper's own layout and is not that layout itself.
    QCOMPARE(wrapper->layout()->itemAt(0)->layout(), layout);
}

void tst_HbSectionWidget::toggleSection()
{
    HbSectionWidget widget;
    widget.addSection(1, QStringLiteral("One"), new QLabel);
    widget.addSection(2, QStringLiteral("Two"), new QLabel);
    QFrame *second = sections(widget).at(1);

    widget.toggleSection(2);
    // isHidden() reads the widget's own flag. isVisible() would be false throughout, because the
    // HbSectionWidget is never shown here.
    QVERIFY(!contentOf(second)->isHidden());
    QCOMPARE(contentOf(second)->property("state"), QVariant(true));
    QVERIFY(titleOf(second)->isExpanded());
    QCOMPARE(titleOf(second)->iconFile(), QStringLiteral(":/images/angle-up.svg"));
    // A toggle acts on the section with the given id alone; the first one stays as it was.
    QVERIFY(contentOf(sections(widget).at(0))->isHidden());

    widget.toggleSection(2);
    QVERIFY(contentOf(second)->isHidden());
    QCOMPARE(contentOf(second)->property("state"), QVariant(false));
    QCOMPARE(titleOf(second)->iconFile(), QStringLiteral(":/images/angle-down.svg"));
}

void tst_HbSectionWidget::unknownIdChangesNothing()
{
    HbSectionWidget widget;
    widget.addSection(1, QStringLiteral("One"), new QLabel);
    // No section has the id 9, so both calls must return without touching section 1, the only one
    // there is.
    widget.toggleSection(9);
    widget.setSectionVisible(9, false);
    QFrame *section = sections(widget).first();
    QVERIFY(contentOf(section)->isHidden());
    QVERIFY(!section->isHidden());
}

void tst_HbSectionWidget::hidingCollapses()
{
    HbSectionWidget widget;
    widget.addSection(1, QStringLiteral("One"), new QLabel);
    QFrame *section = sections(widget).first();
    // Expanded first, as otherwise there would be nothing for the hiding to collapse.
    widget.toggleSection(1);

    widget.setSectionVisible(1, false);
    QVERIFY(section->isHidden());
    QVERIFY(titleOf(section)->isHidden());
    widget.setSectionVisible(1, true);
    QVERIFY(!section->isHidden());
    QVERIFY(!titleOf(section)->isHidden());
    // Showing the section again brings back the title alone. The expansion before the hiding is
    // not remembered, and content and title agree on that.
    QVERIFY(contentOf(section)->isHidden());
    QVERIFY(!titleOf(section)->isExpanded());
}

void tst_HbSectionWidget::notAVerticalLayout()
{
    HbSectionWidget widget;
    // The old layout has to go first, since Qt does not install a second layout on a widget that
    // already has one. The new one installs itself through its parent argument.
    delete widget.layout();
    new QHBoxLayout(&widget);
    auto *content = new QLabel;
    widget.addSection(1, QStringLiteral("One"), content);
    QCOMPARE(widget.layout()->count(), 0);
    // The refused content was not given a parent, so it still belongs to the caller and the test
    // deletes it.
    QVERIFY(!content->parent());
    delete content;
}

void tst_HbSectionWidget::titleEvents_data()
{
    QTest::addColumn<QList<Event>>("events");
    // The state is kept as an int, so State needs no metatype of its own.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<Qt::CursorShape>("cursor");

    QTest::newRow("hover") << QList<Event>{Event::Enter} << int(State::HOVER) << false
                           << QStringLiteral(":/images/angle-down-hover.svg") << Qt::PointingHandCursor;
    QTest::newRow("leave") << QList<Event>{Event::Enter, Event::Leave} << int(State::DEFAULT) << false
                           << QStringLiteral(":/images/angle-down.svg") << Qt::ArrowCursor;
    // Pressing changes only the look; expanded is still false here, because the toggle comes with
    // the release.
    QTest::newRow("press") << QList<Event>{Event::Enter, Event::Press} << int(State::DOWN) << false
                           << QStringLiteral(":/images/angle-down-pressed.svg") << Qt::PointingHandCursor;
    // After the click the pressed arrow of the new direction stays until the pointer leaves.
    QTest::newRow("click") << QList<Event>{Event::Enter, Event::Press, Event::Release} << int(State::DOWN) << true
                           << QStringLiteral(":/images/angle-up-pressed.svg") << Qt::PointingHandCursor;
    // Leaving drops the pressed look but not the expansion, so the plain arrow now points up.
    QTest::newRow("click, leave") << QList<Event>{Event::Enter, Event::Press, Event::Release, Event::Leave}
                                  << int(State::DEFAULT) << true << QStringLiteral(":/images/angle-up.svg")
                                  << Qt::ArrowCursor;
    // DISABLED has no picture: the last one stays, and hovering does nothing.
    QTest::newRow("disabled") << QList<Event>{Event::Disable, Event::Enter} << int(State::DISABLED) << false
                              << QStringLiteral(":/images/angle-down.svg") << Qt::ArrowCursor;
    // Clicks take effect from DISABLED as well: the press leads to DOWN and the release expands.
    // No Enter is sent in this row, so the cursor is still the arrow, which shows that pressing
    // does not set it.
    QTest::newRow("disabled, clicked") << QList<Event>{Event::Disable, Event::Press, Event::Release}
                                       << int(State::DOWN) << true << QStringLiteral(":/images/angle-up-pressed.svg")
                                       << Qt::ArrowCursor;
}

void tst_HbSectionWidget::titleEvents()
{
    QFETCH(QList<Event>, events);
    QFETCH(int, state);
    QFETCH(bool, expanded);
    QFETCH(QString, icon);
    QFETCH(Qt::CursorShape, cursor);

    HbSectionWidget widget;
    widget.addSection(1, QStringLiteral("One"), new QLabel);
    QFrame *section = sections(widget).first();
    Title *title = titleOf(section);
    for (const Event event : std::as_const(events))
        send(title, event);
    QCOMPARE(title->state(), state);
    QCOMPARE(title->isExpanded(), expanded);
    // The title and the content frame are separate objects, so this checks that the click on the
    // one really reached the other.
    QCOMPARE(contentOf(section)->isHidden(), !expanded);
    QCOMPARE(title->iconFile(), icon);
    QCOMPARE(title->cursor().shape(), cursor);
}

QM_TEST_WIDGETS_MAIN(tst_HbSectionWidget)
#include "tst_HbSectionWidget.moc"
