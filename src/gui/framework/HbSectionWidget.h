// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

QT_BEGIN_NAMESPACE
class QLayout;
QT_END_NAMESPACE

namespace detail {
class HbSectionWidgetTitle;
}

// A column of collapsible sections, each a "Section" frame holding its title bar
// ("SectionTitle") above its content ("SectionContent", dynamic property "state": true
// while expanded). Sections are addressed by the ids their owner gives them and start
// collapsed.
class HbSectionWidget : public QFrame
{
    Q_OBJECT
public:
    explicit HbSectionWidget(QWidget *parent = nullptr);
    ~HbSectionWidget() override;

    void addSection(int id, const QString &title, QWidget *content);
    void addSectionLayout(int id, const QString &title, QLayout *layout);
    void toggleSection(int id);
    // A section hidden while expanded is collapsed first, so that it shows collapsed again.
    void setSectionVisible(int id, bool visible);

private:
    QMap<int, detail::HbSectionWidgetTitle *> m_titles;   // id -> its title bar
    QMap<int, QFrame *> m_sections;                       // id -> its "Section" frame
};
