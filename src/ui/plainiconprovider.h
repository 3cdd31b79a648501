#pragma once

#include <QFileIconProvider>

// Icons and type names for a file dialog from a file's name and kind alone. Qt's own provider
// reads a file's first bytes to find its type; in /proc or /dev that read can block for good
// (as /proc/kmsg does for root) and the dialog with it.
class PlainIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
