#pragma once
// Whole files read and written in one call, for tests that check what lies on disk.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes; empty when it cannot be opened, so a missing file compares unequal to any
// content a test expects.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `data` as the whole file, making its folder first where there is none yet; the calling
// test fails when it cannot.
inline void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(data), data.size()) << path.toStdString();
}

// Named pipes (FIFOs) lie among a folder's files on Linux; Windows has none there, so a test's
// pipe cases are left out on Windows.
#if defined(_WIN32)
inline constexpr bool kFoldersHoldPipes = false;
#else
#include <sys/stat.h>
inline constexpr bool kFoldersHoldPipes = true;
#endif

// Links as Linux makes them (QFile::link): Windows' shortcuts are files of their own, which a
// program opens as any other file, so a test's link cases are left out on Windows.
#if defined(_WIN32)
inline constexpr bool kFoldersHoldLinks = false;
#else
inline constexpr bool kFoldersHoldLinks = true;
#endif

// Makes a named pipe at `path`; true when made. Never made on Windows.
inline bool makePipe(const QString& path, int mode = 0600)
{
#if defined(_WIN32)
    static_cast<void>(path);
    static_cast<void>(mode);
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0;
#endif
}
