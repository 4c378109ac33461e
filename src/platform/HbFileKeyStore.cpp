// SPDX-License-Identifier: MIT
#include "platform/HbFileKeyStore.h"
#include "core/HbLogger.h"
#include "core/HbOpenSsl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kCategory = QStringLiteral("platform.FileKeyStore");

QString errnoText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

bool fail(HbError *error, const QString &message)
{
    HB_LOG(HbLogLevel::WARNING, kCategory, message);
    if (error)
        *error = HbError(HbErrorCode::INVALID_DATA, message);
    return false;
}

// Reads exactly size bytes unless the file ends or fails first.
bool readAll(int fd, char *buffer, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}

bool writeAll(int fd, const char *buffer, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
}
} // namespace

HbFileKeyStore::HbFileKeyStore(const QString &filePath)
    : m_filePath(filePath)
{
}

HbKeyStore::ReadResult HbFileKeyStore::read(QByteArray *key, HbError *error)
{
    const QByteArray path = QFile::encodeName(m_filePath);
    // O_NOFOLLOW: a link planted in our place is never followed; O_NONBLOCK: nor does a FIFO hang us.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int number = errno;
        if (number == ENOENT)
            return ReadResult::Missing;
        if (number == ELOOP) {
            fail(error, QStringLiteral("Key file %1 is a symbolic link.").arg(m_filePath));
            return ReadResult::Rejected;
        }
        fail(error, QStringLiteral("Key file %1 could not be opened: %2").arg(m_filePath, errnoText(number)));
        return ReadResult::Unavailable;
    }

    struct stat info = {};
    ReadResult result = ReadResult::Found;
    QString problem;
    if (::fstat(fd, &info) != 0) {
        const int number = errno;
        problem = QStringLiteral("Key file %1 could not be examined: %2").arg(m_filePath, errnoText(number));
        result = ReadResult::Unavailable;
    } else if (!S_ISREG(info.st_mode)) {
        problem = QStringLiteral("Key file %1 is not a plain file.").arg(m_filePath);
        result = ReadResult::Rejected;
    } else if (info.st_uid != ::geteuid()) {
        problem = QStringLiteral("Key file %1 belongs to another user (%2).").arg(m_filePath).arg(info.st_uid);
        result = ReadResult::Rejected;
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = QStringLiteral("Key file %1 is open to other users (mode %2).")
                      .arg(m_filePath)
                      .arg(info.st_mode & 0777, 4, 8, QLatin1Char('0'));
        result = ReadResult::Rejected;
    } else if (info.st_size != kKeySize) {
        problem = QStringLiteral("Key file %1 has %2 bytes, not %3.").arg(m_filePath).arg(info.st_size).arg(kKeySize);
        result = ReadResult::Rejected;
    }

    if (result == ReadResult::Found) {
        QByteArray buffer(kKeySize, Qt::Uninitialized);
        if (readAll(fd, buffer.data(), kKeySize)) {
            if (key)
                *key = buffer;
        } else {
            problem = QStringLiteral("Key file %1 could not be read.").arg(m_filePath);
            result = ReadResult::Unavailable;
        }
        HbOpenSsl::cleanse(buffer.data(), size_t(buffer.size()));
    }
    ::close(fd);
    if (result != ReadResult::Found)
        fail(error, problem);
    return result;
}

bool HbFileKeyStore::write(const QByteArray &key, HbError *error)
{
    if (key.size() != kKeySize)
        return fail(error, QStringLiteral("Refused to write a key of %1 bytes.").arg(key.size()));
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("Folder %1 of the key file could not be created.").arg(folder));

    // Written in full under a private temporary name, then linked into place: a reader never
    // sees half a key, and link() refuses to replace a key another instance put there first.
    QByteArray temporary = QFile::encodeName(m_filePath) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int number = errno;
        return fail(error, QStringLiteral("Key file %1 could not be created: %2").arg(m_filePath, errnoText(number)));
    }
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key.constData(), key.size())
                   && ::fsync(fd) == 0;
    const int writeErrno = errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(temporary.constData());
        return fail(error, QStringLiteral("Key file %1 could not be written: %2").arg(m_filePath, errnoText(writeErrno)));
    }
    const QByteArray path = QFile::encodeName(m_filePath);
    const int linked = ::link(temporary.constData(), path.constData());
    const int linkErrno = errno;
    ::unlink(temporary.constData());
    if (linked != 0) {
        if (linkErrno == EEXIST)
            return fail(error, QStringLiteral("Key file %1 already exists.").arg(m_filePath));
        return fail(error, QStringLiteral("Key file %1 could not be put in place: %2").arg(m_filePath, errnoText(linkErrno)));
    }
    HB_LOG(HbLogLevel::INFO, kCategory, QStringLiteral("Created key file %1.").arg(m_filePath));
    return true;
}

bool HbFileKeyStore::remove(HbError *error)
{
    const QByteArray path = QFile::encodeName(m_filePath);
    if (::unlink(path.constData()) == 0)
        return true;
    const int number = errno;
    if (number == ENOENT)
        return true;
    return fail(error, QStringLiteral("Key file %1 could not be removed: %2").arg(m_filePath, errnoText(number)));
}
