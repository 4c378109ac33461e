// SPDX-License-Identifier: MIT
// The cost of loading a theme and of polishing a window full of common widgets under it.
// Set QM_BENCH_GRAB to a PNG path to save the window as the theme draws it.
#include "core/HbHelpers.h"
#include "gui/framework/HbTheme.h"
#include "gui/framework/HbThemeManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {
constexpr int kRows = 20;   // of ten common widgets each

// The layout makes every widget a child of the window, so releasing the returned pointer frees all
// 200 of them. The content depends only on the row number, so each build is the same.
std::unique_ptr<QWidget> commonWidgets()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("GalleryWindow"));
    auto *grid = new QGridLayout(window.get());
    for (int row = 0; row < kRows; ++row) {
        int column = 0;
        grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(row)), row, column++);
        auto *disabled = new QLabel(QStringLiteral("Disabled"));
        disabled->setEnabled(false);
        grid->addWidget(disabled, row, column++);
        grid->addWidget(new QPushButton(QStringLiteral("Button")), row, column++);
        auto *check = new QCheckBox(QStringLiteral("Check"));
        // Even rows are checked and odd ones are not, so both looks of the box get drawn.
        check->setChecked(row % 2 == 0);
        grid->addWidget(check, row, column++);
        grid->addWidget(new QRadioButton(QStringLiteral("Radio")), row, column++);
        auto *slider = new QSlider(Qt::Horizontal);
        // Goes from 0 to 95, which stays inside a slider's default range of 0 to 99.
        slider->setValue(row * 5);
        grid->addWidget(slider, row, column++);
        grid->addWidget(new QLineEdit(QStringLiteral("Line edit")), row, column++);
        auto *combo = new QComboBox();
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        grid->addWidget(combo, row, column++);
        auto *text = new QTextEdit(QStringLiteral("Text"));
        text->setMaximumHeight(40);
        grid->addWidget(text, row, column++);
        grid->addWidget(new QScrollArea(), row, column++);
    }
    // The width is fixed and the height follows the layout, so grab() paints every row.
    window->resize(1100, window->sizeHint().height());
    return window;
}
} // namespace

class bench_HbThemeManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void processVariableBlocks();
    void setTheme();
    void setThemeUnderWindow();
    void polishWindow_data();
    void polishWindow();

private:
    QTemporaryDir m_themes;
    QTemporaryDir m_overrides;
    // Declared after the two directories, so it is destroyed before they are removed from disk.
    std::unique_ptr<HbThemeManager_> m_manager;
};

void bench_HbThemeManager::initTestCase()
{
    // The bundle's path is compiled in through QM_BENCH_BUNDLE. The copy lets the benchmark write
    // its own list next to it.
    QVERIFY(QFile::copy(QStringLiteral(QM_BENCH_BUNDLE), m_themes.filePath(QStringLiteral("light.hbt"))));
    // Listed as the build lists the bundles it makes; an unlisted bundle is not used.
    QFile bundle(m_themes.filePath(QStringLiteral("light.hbt")));
    QVERIFY(bundle.open(QIODevice::ReadOnly));
    QFile list(m_themes.filePath(QStringLiteral("themes.sha256")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // One line per bundle: the digest in hex, two spaces, the file name. The digest is taken from
    // the copy itself, so it matches whatever bundle was built.
    list.write(QCryptographicHash::hash(bundle.readAll(), QCryptographicHash::Sha256).toHex() + "  light.hbt\n");
    // Closing flushes the list to disk. The manager is created only afterwards, when both files
    // are complete.
    list.close();
    m_manager = std::make_unique<HbThemeManager_>(m_themes.path(), m_overrides.path());
    QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
}

void bench_HbThemeManager::cleanupTestCase()
{
    const QString grab = qEnvironmentVariable("QM_BENCH_GRAB");
    if (grab.isEmpty())
        return;
    // The last row of polishWindow() leaves the application without a style sheet, so the theme
    // has to be set again before the picture is taken.
    QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
    const std::unique_ptr<QWidget> window = commonWidgets();
    window->show();
    QVERIFY(window->grab().save(grab));
}

void bench_HbThemeManager::processVariableBlocks()
{
    // Both sheets are read and joined before the measured block, so only the substitution is
    // timed.
    const QString sheet = readTextFile(QStringLiteral(":/styles/quillmaren.qss")) +
                          readTextFile(QStringLiteral(":/theme.qss"));
    QString result;
    QBENCHMARK {
        result = HbThemeManager_::processVariableBlocks(sheet);
    }
    // A leftover var( would mean that some variables were not replaced and the time covers only
    // part of the work.
    QVERIFY(!result.contains(QLatin1String("var(")));
}

void bench_HbThemeManager::setTheme()
{
    QBENCHMARK {
        QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
    }
}

void bench_HbThemeManager::setThemeUnderWindow()
{
    // Built and shown outside the measured block. Compared with setTheme(), the extra time is what
    // the theme change costs with 200 widgets on screen, drawing included.
    const std::unique_ptr<QWidget> window = commonWidgets();
    window->show();
    QBENCHMARK {
        QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
        window->grab();
    }
}

// The second row is the yardstick: the same window without a style sheet, so the difference
// between the rows is the theme's share.
void bench_HbThemeManager::polishWindow_data()
{
    QTest::addColumn<bool>("themed");
    QTest::newRow("theme") << true;
    QTest::newRow("no style sheet") << false;
}

void bench_HbThemeManager::polishWindow()
{
    // Each row sets the state it needs, because the style sheet belongs to the application and
    // outlives the row before.
    QFETCH(bool, themed);
    if (themed)
        QVERIFY(m_manager->setTheme(HbTheme::LIGHT));
    else
        qApp->setStyleSheet(QString());
    // Building the window is timed as well, since new widgets are polished only once. grab() makes
    // it lay out and paint within the block.
    QBENCHMARK {
        const std::unique_ptr<QWidget> window = commonWidgets();
        window->show();
        window->grab();
    }
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(bench_HbThemeManager)
#include "bench_HbThemeManager.moc"
