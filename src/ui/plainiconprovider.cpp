#include "ui/plainiconprovider.h"

#include <QCoreApplication>
#include <QFileInfo>

QIcon PlainIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

// The names Qt's provider gives without a file type, in its translations.
QString PlainIconProvider::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isDir())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
    if (info.suffix().isEmpty())
        return QCoreApplication::translate("QAbstractFileIconProvider", "File");
    return QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(info.suffix());
}
