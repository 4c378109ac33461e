// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbFileKeyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Drives HbFileKeyStore against real files and checks that a key is written once, open to its
// owner alone, and that reading refuses whatever is not such a file. init empties a folder per
// test function and points m_path into it, so each test and each data row starts without a key.
// The rejected rows plant one bad object at m_path and expect Rejected; then, except for the
// directory, they remove it and write a new key in its place.
class tst_HbFileKeyStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFile();
    void writeCreatesOwnerOnlyFile();
    void writeMakesTheFolder();
    void writeRefusesToReplace();
    void writeRefusesWrongSize();
    void removeForgets();
    void rejected_data();
    void rejected();

private:
    // A key of the accepted length made of one repeated character, so two keys differ by their
    // fill and a mix-up shows when they are compared.
    static QByteArray key(char fill) { return QByteArray(HbFileKeyStore::kKeySize, fill); }
    static void writeRaw(const QString &path, const QByteArray &bytes, QFile::Permissions permissions);
    QString m_folder;
    QString m_path;
};

namespace {
// Qt names a file's owner and the current user separately; on Unix both pairs come down to mode
// 0600.
const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
// Masking a file's permissions with these must give nothing if the key is private.
const QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                   | QFile::WriteOther | QFile::ExeOther;
} // namespace

// Plants a file without going through the store. The mode is set after closing, because opening
// creates the file with permissions that depend on the umask. A failed check returns from this
// helper alone: the test is marked failed, but its caller goes on.
void tst_HbFileKeyStore::writeRaw(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(QFile::setPermissions(path, permissions));
}

void tst_HbFileKeyStore::init()
{
    // Rows of one data-driven test share this folder, so the removal also clears the link, pipe or
    // directory the previous row left.
    m_folder = test::TemporaryProfile::current()->filePath(QStringLiteral("keys/%1").arg(QTest::currentTestFunction()));
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
    m_path = m_folder + QStringLiteral("/protection.key");
}

void tst_HbFileKeyStore::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbFileKeyStore::missingFile()
{
    HbFileKeyStore store(m_path);
    // A marker value: without a key, read must leave the caller's buffer as it was.
    QByteArray read("untouched");
    HbError error;
    QCOMPARE(store.read(&read, &error), HbKeyStore::ReadResult::Missing);
    QCOMPARE(read, QByteArray("untouched"));
    // A missing key is an ordinary answer and sets no error, unlike Rejected.
    QVERIFY(!error.isError());
}

void tst_HbFileKeyStore::writeCreatesOwnerOnlyFile()
{
    HbFileKeyStore store(m_path);
    QVERIFY(store.write(key('a')));

    const QFileInfo info(m_path);
    QVERIFY(info.isFile());
    QCOMPARE(info.size(), qint64(HbFileKeyStore::kKeySize));
    QCOMPARE(info.permissions() & kOthers, QFile::Permissions());
    // The User bits stay out of the mask: Qt reports them beside the Owner bits, and the
    // comparison would fail on them.
    QCOMPARE(info.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("protection.key")});

    QByteArray read;
    // A second store object, so the key has to come from the disk and not from the writer's
    // memory.
    QCOMPARE(HbFileKeyStore(m_path).read(&read), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key('a'));
}

void tst_HbFileKeyStore::writeMakesTheFolder()
{
    // init made m_folder only; neither folder below it exists yet.
    const QString path = m_folder + QStringLiteral("/deeper/still/protection.key");
    HbFileKeyStore store(path);
    QVERIFY(store.write(key('b')));
    QByteArray read;
    QCOMPARE(store.read(&read), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key('b'));
}

void tst_HbFileKeyStore::writeRefusesToReplace()
{
    HbFileKeyStore store(m_path);
    QVERIFY(store.write(key('a')));
    HbError error;
    // A different key, so that the read below can tell the surviving first one from a replacement.
    QVERIFY(!store.write(key('b'), &error));
    QVERIFY(error.isError());
    QByteArray read;
    QCOMPARE(store.read(&read), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key('a'));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("protection.key")});
}

void tst_HbFileKeyStore::writeRefusesWrongSize()
{
    HbFileKeyStore store(m_path);
    HbError error;
    QVERIFY(!store.write(QByteArray(16, 'a'), &error));
    QVERIFY(error.isError());
    // A file left by the refused write would make the next, correct one fail as a replacement.
    QVERIFY(!QFile::exists(m_path));
}

void tst_HbFileKeyStore::removeForgets()
{
    HbFileKeyStore store(m_path);
    QVERIFY(store.write(key('a')));
    QVERIFY(store.remove());
    QCOMPARE(store.read(nullptr), HbKeyStore::ReadResult::Missing);
    QVERIFY(store.remove()); // nothing left to remove is no failure
    // Since write refuses to replace, its success shows that the old file is really gone.
    QVERIFY(store.write(key('c')));
}

void tst_HbFileKeyStore::rejected_data()
{
    QTest::addColumn<QString>("kind");

    // Octal digits are a mode put on an otherwise good key; the words further down name cases that
    // rejected builds one by one.
    QTest::newRow("readable by group") << QStringLiteral("0640");
    QTest::newRow("readable by all") << QStringLiteral("0644");
    QTest::newRow("writable by others") << QStringLiteral("0602");
    QTest::newRow("group execute bit") << QStringLiteral("0610");
    QTest::newRow("too short") << QStringLiteral("short");
    QTest::newRow("too long") << QStringLiteral("long");
    QTest::newRow("symbolic link to a good file") << QStringLiteral("link");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("named pipe") << QStringLiteral("fifo");
    QTest::newRow("another owner") << QStringLiteral("owner");
}

void tst_HbFileKeyStore::rejected()
{
    QFETCH(QString, kind);

    bool ok = false;
    // Base 8 sorts modes from words: "0640" parses and sets ok, "short" does not and leaves it
    // false.
    const int mode = kind.toInt(&ok, 8);
    if (ok) {
        writeRaw(m_path, key('a'), kOwnerOnly);
        // Only the bits the rows use are mapped, on top of the owner's: 0644 adds ReadGroup and
        // ReadOther, 0610 adds ExeGroup.
        QFile::Permissions permissions = kOwnerOnly;
        if (mode & 040)
            permissions |= QFile::ReadGroup;
        if (mode & 010)
            permissions |= QFile::ExeGroup;
        if (mode & 004)
            permissions |= QFile::ReadOther;
        if (mode & 002)
            permissions |= QFile::WriteOther;
        QVERIFY(QFile::setPermissions(m_path, permissions));
    } else if (kind == QLatin1String("short")) {
        writeRaw(m_path, QByteArray(16, 'a'), kOwnerOnly);
    } else if (kind == QLatin1String("long")) {
        writeRaw(m_path, QByteArray(33, 'a'), kOwnerOnly);
    } else if (kind == QLatin1String("link")) {
        const QString target = m_folder + QStringLiteral("/elsewhere.key");
        // The target would pass by itself, so the link is the one reason left to reject it.
        writeRaw(target, key('a'), kOwnerOnly);
        QVERIFY(QFile::link(target, m_path));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(m_path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {QStringLiteral("-m"), QStringLiteral("600"), m_path}), 0);
    } else if (kind == QLatin1String("owner")) {
        writeRaw(m_path, key('a'), kOwnerOnly);
        // Giving a file away needs root, and the owner of the file just written tells whether the
        // test runs as root.
        if (QFileInfo(m_path).ownerId() != 0)
            QSKIP("Changing a file's owner needs root.");
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534"), m_path}), 0);
    }

    HbFileKeyStore store(m_path);
    QByteArray read("untouched");
    HbError error;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(store.read(&read, &error), HbKeyStore::ReadResult::Rejected);
    // Opening a pipe for reading normally blocks until somebody opens it for writing; a read that
    // waited would not be back in time.
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(read, QByteArray("untouched"));
    QVERIFY(error.isError());

    if (kind == QLatin1String("directory"))
        return; // removing the key never removes a folder
    // What read rejects can still be removed, which frees the name for a new key.
    QVERIFY(store.remove());
    QVERIFY(store.write(key('n')));
    QCOMPARE(store.read(&read), HbKeyStore::ReadResult::Found);
    QCOMPARE(read, key('n'));
    if (kind == QLatin1String("link")) // the link went, not what it pointed to
        QCOMPARE(QFileInfo(m_folder + QStringLiteral("/elsewhere.key")).size(), qint64(HbFileKeyStore::kKeySize));
}

QM_TEST_GUILESS_MAIN(tst_HbFileKeyStore)
#include "tst_HbFileKeyStore.moc"
