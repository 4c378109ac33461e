// SPDX-License-Identifier: MIT
#include "gui/widget/Tips.h"

#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "dv/tips/Ergonomic.h"
#include "dv/tips/Family.h"
#include "dv/tips/HealthyLiving.h"
#include "dv/tips/HomeWorking.h"
#include "dv/tips/KeyboardShortcuts.h"
#include "dv/tips/MentalVitality.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <memory>

namespace gui::widget {

namespace {
// The categories in the order they are listed for the draw.
std::unique_ptr<dv::TranslationData> createTable(int category)
{
    // Builds just the table asked for. A value without a case gives nullptr.
    switch (category) {
    case HbSettingTip::ERGONOMICS:
        return std::make_unique<dv::tips::Ergonomic>();
    case HbSettingTip::KEYBOARD_SHORTCUTS:
        return std::make_unique<dv::tips::KeyboardShortcuts>();
    case HbSettingTip::HEALTHY_LIVING:
        return std::make_unique<dv::tips::HealthyLiving>();
    case HbSettingTip::MENTAL_VITALITY:
        return std::make_unique<dv::tips::MentalVitality>();
    case HbSettingTip::FAMILY:
        return std::make_unique<dv::tips::Family>();
    case HbSettingTip::HOME_WORKING:
        return std::make_unique<dv::tips::HomeWorking>();
    default:
        return nullptr;
    }
}

// The values are tested as bits against the setting TIPS. Each entry needs its case in
// createTable(), because pick() uses the returned table directly.
const int kCategories[] = {
    HbSettingTip::ERGONOMICS,      HbSettingTip::KEYBOARD_SHORTCUTS, HbSettingTip::HEALTHY_LIVING,
    HbSettingTip::MENTAL_VITALITY, HbSettingTip::FAMILY,             HbSettingTip::HOME_WORKING,
};
} // namespace

Tips::Tips(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Tips"));
    m_title = HbWidgetFactory::createLabelSubTitleUnnamed(tr("Ergonomic tip"), this);
    m_title->setWordWrap(true);
    // Plain text keeps characters such as < in a translated text from being read as markup; the
    // tip and shortcut labels do the same.
    m_title->setTextFormat(Qt::PlainText);
    QWidget *shortcutRow = HbWidgetFactory::createWidget(QStringLiteral("WidgetShortcut"), this);
    m_tip = HbWidgetFactory::createLabelText(QStringLiteral("LabelTip"), QString(), shortcutRow);
    m_tip->setWordWrap(true);
    m_tip->setTextFormat(Qt::PlainText);
    m_shortcut = HbWidgetFactory::createLabelText(QStringLiteral("LabelShortcut"), QString(), shortcutRow);
    m_shortcut->setWordWrap(true);
    m_shortcut->setTextFormat(Qt::PlainText);
    m_shortcut->hide();

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(m_shortcut);
    row->addSpacing(10);
    row->addWidget(m_tip, 1);
    shortcutRow->setLayout(row);

    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    column->addSpacing(5);
    column->addWidget(m_title);
    column->addSpacing(5);
    column->addWidget(shortcutRow);
    column->addStretch();
    setLayout(column);
}

Tips::~Tips() = default;

// Draws a category first and then one of its texts, so a category with many tips is not drawn more
// often than one with few.
QString Tips::pick()
{
    const int enabled = HbDataStore_::instance()->setting<int>(HbSetting::TIPS);
    QList<int> categories;
    for (const int category : kCategories) {
        if (enabled & category)
            categories.append(category);
    }
    // Leaves before the heading is touched, and keeps a bound of 0 away from the random draw.
    if (categories.isEmpty())
        return QString();

    const int category = categories.at(int(HbRandom::bounded(quint64(categories.size()))));
    const std::unique_ptr<dv::TranslationData> table = createTable(category);
    const QStringList texts = table->data().values();   // in key order
    m_title->setText(table->title());
    m_shortcut->hide();
    // The heading already names the drawn category at this point, even though no tip follows.
    if (texts.isEmpty())
        return QString();
    return texts.at(int(HbRandom::bounded(quint64(texts.size()))));
}

// The text is also empty when the drawn category has no tips, and the widget hides then too.
void Tips::refresh()
{
    const QString text = pick();
    if (text.isEmpty()) {
        hide();
        return;
    }
    showTip(text);
}

void Tips::showTip(const QString &tipText)
{
    QString text = tipText;
    // Clears away the keys of the previous tip; the label comes back only if a key group is found.
    m_shortcut->hide();
    if (text.contains(QLatin1Char('['))) {
        // The match is greedy but stops at white space, so "[Ctrl]+[V]" is one group, not two. A
        // bracket with a space inside does not match and stays in the tip.
        static const QRegularExpression keyGroup(QStringLiteral("\\[(\\S)*\\]"));
        QRegularExpressionMatchIterator matches = keyGroup.globalMatch(text);
        QStringList groups;
        while (matches.hasNext())
            groups.append(matches.next().captured(0));
        for (const QString &group : std::as_const(groups)) {
            // Trimming drops the space left in front of a removed group: "Paste [Ctrl]+[V]"
            // becomes "Paste".
            text = text.remove(group, Qt::CaseSensitive).trimmed();
            QString keys = group;
            keys.remove(QLatin1Char('['));
            // The separators are replaced while the closing brackets still mark them: "[Ctrl]+[V]"
            // goes through "Ctrl]+V]" to "Ctrl + V", and "[Alt],[F]" ends as "Alt, F". With the
            // brackets removed first, these replacements would find nothing.
            keys.replace(QStringLiteral("]+"), QStringLiteral(" + "));
            keys.replace(QStringLiteral("],"), QStringLiteral(", "));
            keys.remove(QLatin1Char(']'));
            m_shortcut->setText(keys);
            m_shortcut->show();
        }
    }
    m_tip->setText(text);
}

QString Tips::title() const
{
    return m_title->text();
}

QString Tips::tip() const
{
    return m_tip->text();
}

// Hiding the label does not clear it, so this may still return the keys of an earlier tip;
// isShortcutVisible() tells whether they belong to the current one.
QString Tips::shortcut() const
{
    return m_shortcut->text();
}

bool Tips::isShortcutVisible() const
{
    // isHidden() looks at the label's own state, so the answer is right even while the surrounding
    // dialog is not shown; isVisible() would be false then.
    return !m_shortcut->isHidden();
}

} // namespace gui::widget
