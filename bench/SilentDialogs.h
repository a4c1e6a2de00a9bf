#pragma once
// Dialogs for the benchmarks that drive the real window: every question is answered "no" at once,
// so nothing waits for a user.

#include "app/Dialogs.h"

#include <functional>
#include <optional>

class SilentDialogs : public Dialogs {
public:
    std::optional<Color> chooseColor(QWidget*, Color) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool confirmReplace(QWidget*, const QString&) override { return false; }
    SaveChanges askSaveChanges(QWidget*, const QString&) override { return SaveChanges::Discard; }
    RestoreAnswer askRestore(QWidget*, const QString&) override { return RestoreAnswer::Later; }
    ChangedOnDisk askChangedOnDisk(QWidget*, const QString&) override { return ChangedOnDisk::Cancel; }
    bool askReload(QWidget*, const QString&, bool) override { return false; }
    void warning(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    void printPreview(QWidget*, const std::function<QSizeF(QPrinter&)>&, const PrintJob&) override {}
    bool runDialog(QDialog&) override { return false; }
};
