#pragma once

#include "ui/dialogs.h"

// The print dialog, the save dialog and a message box.
class SystemDialogs : public Dialogs {
public:
    bool confirmPrint(QPrinter &printer, QWidget *parent) override;
    QString saveFileName(QFileDialog &dialog) override;
    void showError(QWidget *parent, const QString &message) override;
};
