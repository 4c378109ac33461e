// SPDX-License-Identifier: MIT
#pragma once

#include "common/ThemeBundles.h"
#include "core/HbHelpers.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"
#include "gui/framework/detail/HbThemeHelper.h"

#include <QApplication>
#include <QColor>
#include <QTemporaryDir>

#include <memory>

namespace test {

// The test theme that gives every variable of the built-in style sheet a value of its own (the
// bundle of tests/gui/framework/data/complete), in force while the object lives: widgets then
// look as the built-in sheet says. Header-only: link qm_gui_framework.
class CompleteTheme
{
public:
    explicit CompleteTheme(const QString &bundle)
    {
        if (!installThemeBundle(bundle, m_themes.path(), QStringLiteral("light.hbt")))
            return;
        m_manager = std::make_unique<HbThemeManager_>(m_themes.path(), m_overrides.path());
        m_loaded = m_manager->setTheme(HbTheme::LIGHT);
        m_helper = std::make_unique<detail::HbThemeHelper>(readTextFile(QStringLiteral(":/theme.qss")),
                                                           detail::ThemeType::NON_HIGH_CONTRAST);
    }
    ~CompleteTheme() { qApp->setStyleSheet(QString()); }

    bool isLoaded() const { return m_loaded; }
    // The colour the theme gives the variable.
    QColor colour(const QString &variable) const
    {
        return m_helper ? QColor(m_helper->resolveVariable(variable)) : QColor();
    }

private:
    QTemporaryDir m_themes;
    QTemporaryDir m_overrides;
    std::unique_ptr<HbThemeManager_> m_manager;
    std::unique_ptr<detail::HbThemeHelper> m_helper;
    bool m_loaded = false;
};

} // namespace test
