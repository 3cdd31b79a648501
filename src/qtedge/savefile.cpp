#include "qtedge/savefile.h"

#include "reports/answerfile.h"

#include <QSaveFile>

bool saveFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error)
{
    QSaveFile file(path);
    // The explicit flush: commit() does not notice a buffered write that fails (a full disk).
    if (file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

bool writeAnswers(QIODevice &device, const PairList &pairs)
{
    const std::string lines = answerLines(pairs);
    return device.write(lines.data(), qint64(lines.size())) == qint64(lines.size());
}
